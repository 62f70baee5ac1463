// The plug-in property list through which the host finds a plug-in: kind, interface version, entry
// point name and plug-in name, laid out in the host's property list format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/host/PluginResources.h"

constexpr size_t kPluginPropertyListSize = 2 + 4 + 4 + 4 * 16 + 4 + 4 + 12 + 16;

// The property list of a plug-in named `name` (up to 16 bytes; a longer name is cut) whose entry point
// is PluginMain.
constexpr std::array<uint8_t, kPluginPropertyListSize> makeHostPluginPropertyList(const char* name) {
  std::array<uint8_t, kPluginPropertyListSize> bytes{};
  size_t at = 0;
  auto word16 = [&](uint16_t v) {
    bytes[at++] = uint8_t(v);
    bytes[at++] = uint8_t(v >> 8);
  };
  auto word32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at++] = uint8_t(v >> (8 * i));
  };
  auto text = [&](const char* s, size_t length) {
    size_t i = 0;
    for (; s[i] && i < length; ++i) bytes[at + i] = uint8_t(s[i]);
    at += length;  // the rest stays zero
  };
  auto property = [&](uint32_t key, uint32_t length) {
    word32(kPiplVendor);
    word32(key);
    word32(0);
    word32(length);
  };
  word16(1);
  word32(0);
  word32(4);
  property(kPiplKindKey, 4);
  word32(kPiplPluginKind);
  property(kPiplVersionKey, 4);
  word32(2);
  property(kPiplEntryPointKey, 12);
  text("PluginMain", 12);
  property(kPiplNameKey, 16);
  text(name, 16);
  return bytes;
}
