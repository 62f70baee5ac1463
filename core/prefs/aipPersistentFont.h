// A font stored as its face name and a size. Holds one reference to the shared font of the face,
// found again by name when the stored face changes hands; the host's default font stands in for a
// face no installed font has.
#pragma once

#include <memory>
#include <string>

#include "core/prefs/aipPersistentData.h"

namespace qen {
namespace aip {

class Font;

class PersistentFont : public plat::PersistentData {
 public:
  static constexpr int32_t kTypeCode = plat::PersistentFontType;
  static constexpr double kDefaultSize = 12.0;

  // Takes over the reference.
  explicit PersistentFont(json::Node* node);
  // Stores `font` (the default font for null) and `size` under a new object node.
  PersistentFont(Font* font, double size, const std::string& key);
  ~PersistentFont() override;

  // The held font, borrowed; null when neither the face nor a default font exists.
  virtual Font* font() const;
  // Holds `font` and stores its name; false for null or when the name cannot be stored.
  virtual bool setFont(Font* font);
  // The font of that name (ASCII case ignored), else the default font, through setFont.
  virtual bool setFontByName(const std::string& name);
  virtual double size() const;
  virtual bool setSize(double size);

 private:
  void bind();
  void hold(Font* font);

  Font* font_ = nullptr;
  // The members go before the view they were bound through.
  std::unique_ptr<plat::PersistentDictionary> view_;
  std::unique_ptr<plat::PersistentNumber> size_;
  std::unique_ptr<plat::PersistentString> face_;
};

}  // namespace aip
}  // namespace qen
