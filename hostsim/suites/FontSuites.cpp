// "AI Font Suite" over the font list model.
#include "hostsim/suites/FontSuites.h"

#include <algorithm>
#include <cstring>

#include "hostsim/Host.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/AIFontSuite.h"
#include "platform/host/SuiteList.h"
#include "platform/win/WinNls.h"

namespace hostsim {

// The typeface deque keeps earlier elements' addresses on push_back, so earlier typeface keys stay
// valid. Each listed font learns the new typeface index and its position in `styles` as its style.
// For example, styles {3, 7} make font 3 style 0 and font 7 style 1. A font listed by a later
// typeface takes that typeface instead.
HostTypefaceKey FontState::addTypeface(const std::string& name, const std::vector<size_t>& styles) {
  typefaces.push_back(HostTypeface{name, styles});
  typefacesByKey_.emplace(&typefaces.back(), &typefaces.back());
  const int32_t index = static_cast<int32_t>(typefaces.size() - 1);
  for (size_t i = 0; i < styles.size(); ++i) {
    // at() throws std::out_of_range for a style index past the font list, after the typeface has
    // already been added.
    fonts.at(styles[i]).typeface = index;
    fonts.at(styles[i]).style = static_cast<int16_t>(i);
  }
  // The same address that was registered in typefacesByKey_ above.
  return typefaceKeyOf(typefaces.size() - 1);
}

namespace {

template <class Record>
Record* indexed(const std::unordered_map<const void*, Record*>& index, const void* address) {
  const auto entry = index.find(address);
  return entry == index.end() ? nullptr : entry->second;
}

}  // namespace

// Keys are matched by address only, so a key from another FontState answers null and the entry
// reports an invalid call.
HostFont* FontState::find(HostFontKey key) { return indexed(byKey_, key); }

HostFont* FontState::findText(ATE::_Font* text) { return indexed(byTextFont_, text); }

HostTypeface* FontState::findTypeface(HostTypefaceKey key) { return indexed(typefacesByKey_, key); }

namespace {

constexpr const char* kFontSuite = kHostSuiteName<AIFontSuite>;

FontState& model() { return Host::current().state<FontState>(); }

// Enters `entry` and runs `act` on the font of `key`.
template <class Act>
HostErr withFont(int entry, HostFontKey key, Act act) {
  // enterEntry checks for an injected failure before the key is looked at, so an injected failure
  // wins even for an unknown key.
  FontState& fonts = model();
  return enterEntry(Host::current(), fonts, kFontSuite, entry, fonts.find(key), act);
}

template <class Act>
HostErr withTypeface(int entry, HostTypefaceKey key, Act act) {
  FontState& fonts = model();
  return enterEntry(Host::current(), fonts, kFontSuite, entry, fonts.findTypeface(key), act);
}

std::u16string utf16Of(const std::string& text) {
  std::u16string wide;
  const int bytes = static_cast<int>(text.size());
  if (bytes > 0) {
    // Two passes: the first, with no buffer, answers the length in UTF-16 units and the second
    // fills it. Empty text skips both calls and gives an empty string.
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, nullptr, 0)));
    MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, &wide[0], static_cast<int>(wide.size()));
  }
  return wide;
}

// Copies at most `maxLength` units of `text` and a terminating NUL.
template <class Unit, class Text>
HostErr writeText(const Text& text, Unit* buffer, int32_t maxLength) {
  // The NUL goes at index `length`, so the buffer must hold maxLength + 1 units. For example,
  // "Arial" with maxLength 3 writes "Ari" and a NUL.
  if (!buffer || maxLength < 0) return invalidCall(model());
  const size_t length = std::min(text.size(), static_cast<size_t>(maxLength));
  std::copy_n(text.begin(), length, buffer);
  buffer[length] = Unit(0);
  return kHostNoErr;
}

// The UTF-16 name entries, one per name of the font.
template <int Entry, std::string HostFont::*Name>
HostErr unicodeName(HostFontKey key, char16_t* buffer, int32_t maxLength) {
  // The template arguments pick the entry number and the HostFont field; the UTF-8 field is
  // converted to UTF-16 before copying.
  return withFont(Entry, key, [&](HostFont& font) { return writeText(utf16Of(font.*Name), buffer, maxLength); });
}

HostErr countFonts(int32_t* count) {
  Host& host = Host::current();
  FontState& fonts = model();
  if (HostErr error = enterEntry(host, fonts, kFontSuite, 0)) return error;
  if (!count) return invalidCall(fonts);
  *count = static_cast<int32_t>(fonts.fonts.size());
  return kHostNoErr;
}

HostErr fontKeyAt(int32_t index, HostFontKey* key) {
  Host& host = Host::current();
  FontState& fonts = model();
  if (HostErr error = enterEntry(host, fonts, kFontSuite, 1)) return error;
  // Indices outside [0, size) are invalid calls. A font's configured keyError is returned after
  // the call is logged, and nullKey answers success with a null key.
  if (!key || index < 0 || static_cast<size_t>(index) >= fonts.fonts.size()) return invalidCall(fonts);
  const HostFont& font = fonts.fonts[static_cast<size_t>(index)];
  if (font.keyError) return font.keyError;
  *key = font.nullKey ? nullptr : fonts.keyOf(static_cast<size_t>(index));
  return kHostNoErr;
}

void install(Host& host) {
  AIFontSuite fonts;
  fonts.CountFonts = &countFonts;
  fonts.FontKeyAt = &fontKeyAt;
  // The unary + turns each captureless lambda into the plain function pointer the suite table
  // holds.
  fonts.CountTypefaceStyles = +[](HostTypefaceKey key, int32_t* count) {
    return withTypeface(4, key, [&](HostTypeface& typeface) {
      if (!count) return invalidCall(model());
      *count = static_cast<int32_t>(typeface.styles.size());
      return kHostNoErr;
    });
  };
  fonts.TypefaceStyleKey = +[](HostTypefaceKey key, int32_t index, HostFontKey* font) {
    return withTypeface(5, key, [&](HostTypeface& typeface) {
      // The style index is checked against this typeface's list; the font index stored there is
      // turned into a key by keyOf.
      if (!font || index < 0 || static_cast<size_t>(index) >= typeface.styles.size()) return invalidCall(model());
      *font = model().keyOf(typeface.styles[static_cast<size_t>(index)]);
      return kHostNoErr;
    });
  };
  fonts.TypefaceOfFont = +[](HostFontKey key, HostTypefaceKey* typeface, int16_t* style) {
    return withFont(6, key, [&](HostFont& font) {
      if (!typeface || !style) return invalidCall(model());
      *typeface = font.typeface < 0 ? nullptr : model().typefaceKeyOf(static_cast<size_t>(font.typeface));
      *style = font.style;
      return kHostNoErr;
    });
  };
  fonts.FaceName = +[](HostFontKey key, char* buffer, int32_t maxLength) {
    // FaceName passes maxLength - 1, so the text and its NUL fit in maxLength bytes. For example,
    // "Helvetica" with maxLength 6 gives "Helve" and a NUL. A maxLength of 0 becomes -1 and is
    // refused.
    return withFont(11, key, [&](HostFont& font) { return writeText(font.faceName, buffer, maxLength - 1); });
  };
  fonts.FontInfo = +[](HostFontKey key, HostFontInfo* info) {
    return withFont(13, key, [&](HostFont& font) {
      if (!info) return invalidCall(model());
      *info = font.info;
      return kHostNoErr;
    });
  };
  fonts.DefaultFontKey = +[](int32_t selector, HostFontKey* key) {
    Host& current = Host::current();
    FontState& state = model();
    if (HostErr error = enterEntry(current, state, kFontSuite, 17)) return error;
    // Only kHostDefaultFontSelector is accepted, and defaultFont must index an existing font; the
    // default -1 is an invalid call.
    if (!key || selector != kHostDefaultFontSelector || state.defaultFont < 0 ||
        static_cast<size_t>(state.defaultFont) >= state.fonts.size())
      return invalidCall(state);
    *key = state.keyOf(static_cast<size_t>(state.defaultFont));
    return kHostNoErr;
  };
  fonts.PlainFontName = +[](HostFontKey key, char* buffer, int32_t maxLength) {
    // PlainFontName passes maxLength itself, so up to maxLength bytes plus the NUL are written.
    return withFont(19, key, [&](HostFont& font) { return writeText(font.plainName, buffer, maxLength); });
  };
  fonts.TextFontOfFont = +[](HostFontKey key, ATE::_Font** text) {
    return withFont(26, key, [&](HostFont& font) {
      if (!text) return invalidCall(model());
      *text = reinterpret_cast<ATE::_Font*>(&font.textFont);
      return kHostNoErr;
    });
  };
  fonts.FontOfTextFont = +[](ATE::_Font* text, HostFontKey* key) {
    FontState& state = model();
    // The font is looked up by its text-engine reference rather than its key. The key written is
    // the font's address, the same value keyOf gives.
    return enterEntry(Host::current(), state, kFontSuite, 27, state.findText(text), [&](HostFont& font) {
      if (!key) return invalidCall(state);
      *key = reinterpret_cast<HostFontKey>(&font);
      return kHostNoErr;
    });
  };
  fonts.FontFlag = +[](HostFontKey key, uint8_t* flag) {
    return withFont(28, key, [&](HostFont& font) {
      if (!flag) return invalidCall(model());
      *flag = font.flag;
      return kHostNoErr;
    });
  };
  // Entries 48 to 51 are each bound to one name field.
  fonts.UnicodeFontName = &unicodeName<48, &HostFont::name>;
  fonts.UnicodeSecondName = &unicodeName<49, &HostFont::secondName>;
  fonts.UnicodeThirdName = &unicodeName<50, &HostFont::thirdName>;
  fonts.UnicodeFaceName = &unicodeName<51, &HostFont::faceName>;
  fonts.TypefaceName = +[](HostTypefaceKey key, HostUnicodeString name) {
    return withTypeface(63, key, [&](HostTypeface& typeface) {
      // `name` must be a live host string; a failed write counts as an invalid call.
      return setHostStringText(Host::current(), name, typeface.name) ? kHostNoErr : invalidCall(model());
    });
  };
  host.provide(fonts);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
