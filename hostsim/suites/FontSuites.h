// Model state of the host's font list and typefaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/AIFontSuite.h"
#include "platform/host/HostTypes.h"

namespace hostsim {

struct HostFont {
  std::string name;        // UTF-8, the font's Unicode name
  bool nullKey = false;    // the host answers a null key for this index
  HostErr keyError = 0;    // the host fails the key query of this index with this code
  std::string secondName;  // UTF-8
  std::string thirdName;   // UTF-8
  std::string plainName;   // bytes as the host gives them
  std::string faceName;    // UTF-8
  HostFontInfo info{};
  uint8_t flag = 0;
  int32_t typeface = -1;  // index into the typefaces; -1 answers a null typeface key
  int16_t style = 0;      // the font's index among its typeface's styles
  char textFont = 0;      // its address is the font's text-engine font reference
};

struct HostTypeface {
  std::string name;            // UTF-8
  std::vector<size_t> styles;  // font indices
};

struct FontState : EntryLog {
  // The font list in index order; a font's key is the address of its element.
  std::deque<HostFont> fonts;
  // A typeface's key is the address of its element.
  std::deque<HostTypeface> typefaces;
  // Index of the host's default font; -1 for none.
  int32_t defaultFont = -1;

  HostFont& add(const std::string& name) {
    fonts.emplace_back();
    HostFont& font = fonts.back();
    font.name = name;
    indexByName_.emplace(name, fonts.size() - 1);
    byKey_.emplace(&font, &font);
    byTextFont_.emplace(&font.textFont, &font);
    return font;
  }
  // The index of the first font of the name; SIZE_MAX for none.
  size_t indexOf(const std::string& name) const {
    const auto found = indexByName_.find(name);
    return found == indexByName_.end() ? SIZE_MAX : found->second;
  }
  // Adds a typeface over the fonts at `styles`, which learn their typeface and style index.
  HostTypefaceKey addTypeface(const std::string& name, const std::vector<size_t>& styles);
  HostFontKey keyOf(size_t index) { return reinterpret_cast<HostFontKey>(&fonts.at(index)); }
  ATE::_Font* textFontOf(size_t index) { return reinterpret_cast<ATE::_Font*>(&fonts.at(index).textFont); }
  // The font of a key or text-engine font, null for one the host does not know (a look-up each,
  // however many fonts there are).
  HostFont* find(HostFontKey key);
  HostFont* findText(ATE::_Font* font);
  HostTypeface* findTypeface(HostTypefaceKey key);
  HostTypefaceKey typefaceKeyOf(size_t index) { return reinterpret_cast<HostTypefaceKey>(&typefaces.at(index)); }

 private:
  std::unordered_map<std::string, size_t> indexByName_;
  // The fonts and typefaces by the addresses their keys and text-engine fonts are.
  std::unordered_map<const void*, HostFont*> byKey_;
  std::unordered_map<const void*, HostFont*> byTextFont_;
  std::unordered_map<const void*, HostTypeface*> typefacesByKey_;
};

}  // namespace hostsim
