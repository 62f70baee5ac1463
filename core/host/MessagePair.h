// A host (caller, selector) pair with what the host-level message handling needs to know of it: how
// its messages are routed and how their records are copied, worked out once when the pair is made.
#pragma once

#include <cstdint>
#include <string>

namespace qen {
namespace aip {

struct RecordCopyRule;

struct MessagePair {
  enum Route : uint8_t { ToCallback, ToAnnotator, ToTimer, ToNotifier };

  MessagePair() = default;
  // A lasting pair is neither changed nor destroyed while the process runs (the interned pairs), so
  // what is worked out for it may be remembered by its address.
  MessagePair(std::string caller, std::string selector, bool lasting = false);

  std::string caller;
  std::string selector;
  Route route = ToCallback;
  // "AI Tool" messages also refresh the last tool message and follow the tool.
  bool tool = false;
  // Null when the pair's records are not copied.
  const RecordCopyRule* rule = nullptr;
  bool lasting = false;
};

}  // namespace aip
}  // namespace qen
