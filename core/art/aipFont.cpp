/*
 * Hands out one shared, counted Font per host font key and answers its queries through the host's
 * font suite. getShared finds the key's holder in the registry kept in the framework globals, or
 * makes one and registers it. fromTextFont and defaultFont first ask the host for a key, then go
 * through getShared. release hands the holder to the common holder scheme, which unregisters and
 * deletes it at the last reference.
 */
#include "core/art/aipFont.h"

#include <vector>

#include "core/art/aipHolderScheme.h"
#include "core/host/FrameworkGlobals.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIFontSuite.h"

namespace qen {
namespace aip {

namespace {
// The host writes at most this many UTF-16 units of a name, then a NUL.
constexpr int32_t kMaxNameLength = 4095;
}  // namespace

Font* Font::getShared(HostFontKey key) {
  // Checked first because the registry that getShared searches lives in the framework globals.
  if (!existingFrameworkGlobals()) return nullptr;
  return getOrCreateHolder<Font>(key, [](HostFontKey made) {
    // The new font's first reference is the caller's.
    auto* font = new Font(made);
    registry().insert(made, font);
    return font;
  });
}

Font* Font::retainShared(Font* font) { return aip::retainShared(font); }

utils::Map<__AIFontKey*, Font*>& Font::registry() { return frameworkGlobals().fontsByKey; }

Font* Font::fromTextFont(ATE::_Font* textFont) {
  const AIFontSuite* fonts = hostSuite<AIFontSuite>();
  if (!textFont || !fonts) return nullptr;
  HostFontKey key = nullptr;
  if (!QEN_HOST_CALL(fonts, FontOfTextFont, textFont, &key)) return nullptr;
  return getShared(key);
}

Font* Font::defaultFont() {
  const AIFontSuite* fonts = hostSuite<AIFontSuite>();
  HostFontKey key = nullptr;
  if (!fonts || !QEN_HOST_CALL(fonts, DefaultFontKey, kHostDefaultFontSelector, &key)) return nullptr;
  return getShared(key);
}

void Font::release() {
  // The give-back does nothing: only the framework's count and registry entry are undone, and no
  // host call frees the key.
  releaseHostHolder(this, [](HostFontKey) {});
}

std::string Font::name() const {
  const AIFontSuite* fonts = hostSuite<AIFontSuite>();
  if (!fonts) return std::string();
  // Room for the host's 4095 units plus a NUL.
  std::vector<char16_t> buffer(kMaxNameLength + 1, u'\0');
  if (!QEN_HOST_CALL(fonts, UnicodeFontName, key_, buffer.data(), kMaxNameLength)) return std::string();
  // The last unit is forced to NUL, so the string built from the buffer stops inside it even when
  // the host fills every unit.
  buffer.back() = u'\0';
  return utf16ToUtf8(std::u16string(buffer.data()));
}

ATE::_Font* Font::textFontRef() const {
  const AIFontSuite* fonts = hostSuite<AIFontSuite>();
  ATE::_Font* textFont = nullptr;
  if (!fonts || !QEN_HOST_CALL(fonts, TextFontOfFont, key_, &textFont)) return nullptr;
  return textFont;
}

bool Font::fontInfo(HostFontInfo& info) const {
  const AIFontSuite* fonts = hostSuite<AIFontSuite>();
  // Filled into a local so that a failing call leaves the caller's info untouched.
  HostFontInfo filled{};
  if (!fonts || !QEN_HOST_CALL(fonts, FontInfo, key_, &filled)) return false;
  info = filled;
  return true;
}

}  // namespace aip
}  // namespace qen
