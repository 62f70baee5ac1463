/*
 * Builds word holder lists and reads engine text into UTF-8 with chosen line endings.
 */
#include "core/text/aipTextLists.h"

#include <algorithm>

#include "core/host/HostString.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace aip {

utils::Vector<TextWord*>* wordList(const ATE::IWordsIterator& words) {
  HolderList<TextWord> list;
  if (words.isNull()) return list.release();
  while (words.isNotDone()) {
    const ATE::ITextRange item = words.item();
    // The iterator advances before a null item is skipped, so the loop always moves on.
    words.next();
    if (item.isNull()) continue;
    const ATE::ITextRanges single;
    if (single.isNull()) continue;
    single.add(item);
    const ATE::IWordsIterator word(single, 1);
    if (!word.isNull()) list.add(holderFor<TextWord>(word));
  }
  return list.release();
}

std::string readText(int32_t capacity, const std::function<int32_t(char16_t*, int32_t)>& read,
                     const std::string& lineEnding) {
  // A negative capacity becomes 0; the buffer keeps one extra unit for the terminator.
  capacity = std::max(capacity, 0);
  std::vector<char16_t> buffer(static_cast<size_t>(capacity) + 1, u'\0');
  // The engine's count is trusted only within what was offered.
  const int32_t written = std::clamp(read(buffer.data(), capacity), 0, capacity);
  buffer[static_cast<size_t>(written)] = u'\0';
  HostString host = HostString::fromUtf16(buffer.data());
  buffer = {};
  const std::string text = hostStringToUtf8(host);
  // "\r\n" is replaced first so it yields one line ending, not two.
  return utils::replaceAll(utils::replaceAll(text, "\r\n", "\r"), "\r", lineEnding);
}

}  // namespace aip
}  // namespace qen
