/*
 * Wraps a UTF-8 text in a ClipboardData that carries a kind tag, and places it on the Windows
 * clipboard as CF_UNICODETEXT. The clipboard has to be opened and emptied before the block is
 * handed over, and every path after a successful open closes it again.
 */
#include "qen_plat/Sources/qenplatClipboard.h"

#include <cstring>

#include "core/host/HostString.h"
#include "platform/win/WinClipboard.h"

namespace qen {
namespace core {

namespace {
constexpr int32_t kTextKind = 10;
}

ClipboardData::ClipboardData(const std::string& text)
    : data_(std::make_unique<__IntClipboardData>(__IntClipboardData{kTextKind, text})) {}

ClipboardData::~ClipboardData() = default;

// Data of any other kind yields an empty string.
std::string ClipboardData::text() const { return data_->kind == kTextKind ? data_->text : std::string(); }

bool setClipboardData(const ClipboardData& data) {
  if (!data.data_ || data.data_->kind != kTextKind) return false;
  if (!OpenClipboard(nullptr)) return false;
  if (!EmptyClipboard()) {
    CloseClipboard();
    return false;
  }
  const std::u16string wide = aip::utf8ToHostString(data.data_->text).toWide();
  // The byte count of the UTF-16 units without a terminator; "ab" gives 4, and the block gets 6.
  const size_t bytes = wide.size() * sizeof(char16_t);
  // The zero fill supplies the terminating unit.
  HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_ZEROINIT, bytes + sizeof(char16_t));
  void* target = block ? GlobalLock(block) : nullptr;
  if (!target) {
    if (block) GlobalFree(block);
    CloseClipboard();
    return false;
  }
  std::memcpy(target, wide.data(), bytes);
  GlobalUnlock(block);
  // Once SetClipboardData succeeds, the block belongs to the system, so it is freed only on
  // failure.
  const bool placed = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  if (!placed) GlobalFree(block);  // the clipboard did not take it
  // CloseClipboard is evaluated before placed, so it runs even when placing failed.
  return CloseClipboard() && placed;
}

}  // namespace core
}  // namespace qen
