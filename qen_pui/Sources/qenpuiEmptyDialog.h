// Dialog template 20, which every plug-in carries: the empty dialog every framework dialog, pop-up and the tooltip
// window are made from. A captioned window with its font set, controls of its own as a control parent, 100 × 100 dialog
// units, titled "Dialog", in 9-point "Tahoma", with no controls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qen {
namespace pui {

constexpr int kEmptyDialogId = 20;
constexpr uint32_t kEmptyDialogStyle = 0x00C00000u | 0x00000040u;  // WS_CAPTION | DS_SETFONT
constexpr uint32_t kEmptyDialogExStyle = 0x00010000u;              // WS_EX_CONTROLPARENT
constexpr char16_t kEmptyDialogTitle[] = u"Dialog";
constexpr char16_t kEmptyDialogFace[] = u"Tahoma";
constexpr uint16_t kEmptyDialogPoints = 9;

// Header (18 bytes), no menu, the default class, the title, the point size and the face name.
constexpr size_t kEmptyDialogSize = 18 + 2 + 2 + sizeof kEmptyDialogTitle + 2 + sizeof kEmptyDialogFace;

constexpr std::array<uint8_t, kEmptyDialogSize> makeEmptyDialogTemplate() {
  std::array<uint8_t, kEmptyDialogSize> bytes{};
  size_t at = 0;
  auto word16 = [&](uint16_t v) {
    bytes[at++] = uint8_t(v);
    bytes[at++] = uint8_t(v >> 8);
  };
  auto word32 = [&](uint32_t v) {
    word16(uint16_t(v));
    word16(uint16_t(v >> 16));
  };
  auto text = [&](const char16_t* s) {
    do {
      word16(uint16_t(*s));
    } while (*s++);
  };
  word32(kEmptyDialogStyle);
  word32(kEmptyDialogExStyle);
  word16(0);    // controls
  word16(0);    // x
  word16(0);    // y
  word16(100);  // width
  word16(100);  // height
  word16(0);    // no menu
  word16(0);    // the dialog class
  text(kEmptyDialogTitle);
  word16(kEmptyDialogPoints);
  text(kEmptyDialogFace);
  return bytes;
}

}  // namespace pui
}  // namespace qen
