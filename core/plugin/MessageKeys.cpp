/*
 * Interns each (caller, selector) pair as one lasting MessageKey whose route is fixed when it is
 * made. messageKey tries the most recent key, then the other recent slots, then a content-keyed
 * map, and only then makes a key. Whatever it finds moves to the front of the recent list. Past
 * 1024 keys an unknown pair gets null.
 */
#include "core/plugin/MessageKeys.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/host/HostMessageNames.h"

namespace qen {
namespace core {

namespace {

// Pairs beyond this many are not kept: a host sending ever new strings does not grow the table.
constexpr size_t kMostKeys = 1024;
// The pairs most recently used, checked first.
constexpr size_t kRecent = 8;

using TextPair = std::pair<std::string_view, std::string_view>;

// Mixes the second hash with shifted copies of the first, so order counts: (a, b) and (b, a)
// usually hash apart.
struct TextPairHash {
  size_t operator()(const TextPair& pair) const {
    const size_t first = std::hash<std::string_view>()(pair.first);
    return first ^ (std::hash<std::string_view>()(pair.second) + 0x9e3779b97f4a7c15ULL + (first << 6) + (first >> 2));
  }
};

// The caller decides first: every selector of kHostCallerSPAccess is Ignored, only
// kHostCallerSPInterface looks at the selector, and any caller not named here is Dispatched.
MessageKey::Route routeOf(const std::string& caller, const std::string& selector) {
  if (caller == kHostCallerSPAccess) return MessageKey::Ignored;
  if (caller == kHostCallerSPInterface) {
    if (selector == kHostSelectorStartup) return MessageKey::Startup;
    if (selector == kHostSelectorShutdown) return MessageKey::Shutdown;
    return MessageKey::OtherInterface;
  }
  if (caller == kHostCallerNotifier) return MessageKey::Notification;
  return MessageKey::Dispatched;
}

bool matches(const MessageKey& key, const char* caller, const char* selector) {
  return std::strcmp(key.caller.c_str(), caller) == 0 && std::strcmp(key.selector.c_str(), selector) == 0;
}

class KeyTable {
 public:
  // The most recently used key when it is the pair's, else null.
  MessageKey* findFirst(const char* caller, const char* selector) const {
    MessageKey* first = recent_[0];
    return first && matches(*first, caller, selector) ? first : nullptr;
  }

  // The key of a pair that is not the most recently used one.
  __attribute__((noinline)) MessageKey* findAfterFirst(const char* caller, const char* selector) {
    for (size_t i = 1; i < kRecent && recent_[i]; ++i) {
      if (!matches(*recent_[i], caller, selector)) continue;
      MessageKey* found = recent_[i];
      // Shifts slots 0 to i-1 down one, over slot i; a key found at i = 3 leaves the old slots 0,
      // 1, 2 in 1, 2, 3.
      std::memmove(&recent_[1], &recent_[0], i * sizeof(recent_[0]));
      recent_[0] = found;
      return found;
    }
    MessageKey* found = nullptr;
    // Compared by content: a view pair over the host's pointers matches the views stored over a
    // key's own strings.
    const auto known = byText_.find(TextPair(caller, selector));
    if (known != byText_.end()) {
      found = known->second;
    } else if (keys_.size() < kMostKeys) {
      // Each key has its own allocation that is never freed or moved, so the map's views into its
      // strings stay valid as keys_ grows.
      keys_.push_back(std::make_unique<MessageKey>(caller, selector, true));
      found = keys_.back().get();
      byText_.emplace(TextPair(found->caller, found->selector), found);
    } else {
      return nullptr;
    }
    // A key from the map or a new one pushes every recent slot down, dropping slot 7.
    std::memmove(&recent_[1], &recent_[0], (kRecent - 1) * sizeof(recent_[0]));
    recent_[0] = found;
    return found;
  }

 private:
  std::vector<std::unique_ptr<MessageKey>> keys_;
  std::unordered_map<TextPair, MessageKey*, TextPairHash> byText_;
  MessageKey* recent_[kRecent] = {};
};

KeyTable gTable;

}  // namespace

MessageKey::MessageKey(const char* callerText, const char* selectorText, bool lasting)
    : MessagePair(callerText, selectorText, lasting), route(routeOf(caller, selector)) {}

MessageKey* messageKey(const char* caller, const char* selector) {
  if (MessageKey* first = gTable.findFirst(caller, selector)) return first;
  return gTable.findAfterFirst(caller, selector);
}

}  // namespace core
}  // namespace qen
