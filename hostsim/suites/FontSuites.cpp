// "AI Font Suite" over the font list model.
#include "hostsim/suites/FontSuites.h"

#include <algorithm>

#include "hostsim/Host.h"
#include "platform/host/AIFontSuite.h"
#include "platform/host/SuiteList.h"
#include "platform/win/WinNls.h"

namespace hostsim {

namespace {

constexpr const char* kFontSuite = kHostSuiteName<AIFontSuite>;

HostErr countFonts(int32_t* count) {
  Host& host = Host::current();
  FontState& fonts = host.state<FontState>();
  if (HostErr error = enterEntry(host, fonts, kFontSuite, 0)) return error;
  if (!count) return invalidCall(fonts);
  *count = static_cast<int32_t>(fonts.fonts.size());
  return kHostNoErr;
}

HostErr fontKeyAt(int32_t index, HostFontKey* key) {
  Host& host = Host::current();
  FontState& fonts = host.state<FontState>();
  if (HostErr error = enterEntry(host, fonts, kFontSuite, 1)) return error;
  if (!key || index < 0 || static_cast<size_t>(index) >= fonts.fonts.size()) return invalidCall(fonts);
  const HostFont& font = fonts.fonts[static_cast<size_t>(index)];
  if (font.keyError) return font.keyError;
  *key = font.nullKey ? nullptr : fonts.keyOf(static_cast<size_t>(index));
  return kHostNoErr;
}

HostErr unicodeFontName(HostFontKey key, char16_t* buffer, int32_t maxLength) {
  Host& host = Host::current();
  FontState& fonts = host.state<FontState>();
  if (HostErr error = enterEntry(host, fonts, kFontSuite, 48)) return error;
  auto found = std::find_if(fonts.fonts.begin(), fonts.fonts.end(),
                            [key](const HostFont& font) { return reinterpret_cast<const void*>(&font) == key; });
  if (found == fonts.fonts.end() || !buffer || maxLength < 0) return invalidCall(fonts);
  std::u16string name;
  const int bytes = static_cast<int>(found->name.size());
  if (bytes > 0) {
    name.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, found->name.data(), bytes, nullptr, 0)));
    MultiByteToWideChar(CP_UTF8, 0, found->name.data(), bytes, &name[0], static_cast<int>(name.size()));
  }
  const size_t length = std::min(name.size(), static_cast<size_t>(maxLength));
  std::copy_n(name.begin(), length, buffer);
  buffer[length] = u'\0';
  return kHostNoErr;
}

void install(Host& host) {
  AIFontSuite fonts;
  fonts.CountFonts = &countFonts;
  fonts.FontKeyAt = &fontKeyAt;
  fonts.UnicodeFontName = &unicodeFontName;
  host.provide(fonts);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
