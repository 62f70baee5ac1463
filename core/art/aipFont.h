// One shared, counted holder per host font key, registered in the framework globals' `fontsByKey`.
#pragma once

#include <cstdint>
#include <string>

#include "core/plugin/Containers.h"
#include "core/plugin/Counted.h"
#include "platform/host/AIFontSuite.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class Font {
 public:
  // The one holder of the key with one more reference, made on first use; null for a null key or
  // when the framework globals are gone.
  static Font* getShared(HostFontKey key);
  // One more reference of the font; null stays null.
  static Font* retainShared(Font* font);
  // The shared font of a text-engine font; null for none or when the host knows no font for it.
  static Font* fromTextFont(ATE::_Font* textFont);
  // The shared font of the host's default font, or null.
  static Font* defaultFont();
  // The framework globals' `fontsByKey`.
  static utils::Map<__AIFontKey*, Font*>& registry();

  void retain() { count.retain(); }
  // Drops one reference; the last one unregisters and deletes the font, as every counted holder of
  // a host reference goes (aipHolderScheme.h). The host does not count font keys.
  void release();

  HostFontKey fontKey() const { return key_; }
  int32_t refCount() const { return count; }
  // The host's name of the font in UTF-8; empty when the host has none.
  std::string name() const;
  // The text-engine font of the font; null when the host has none.
  ATE::_Font* textFontRef() const;
  // Fills `info` from the host; false (with `info` left as it was) when the host fails.
  bool fontInfo(HostFontInfo& info) const;

 private:
  template <class Holder, class GiveBack>
  friend void releaseHostHolder(Holder* holder, GiveBack giveBack);
  friend HostFontKey hostReference(const Font& font) { return font.key_; }

  explicit Font(HostFontKey key) : key_(key) {}
  ~Font() = default;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The count under the name the holder scheme reads; the key is the font's host reference.
  utils::RefCount count;
  HostFontKey key_;
};

}  // namespace aip
}  // namespace qen
