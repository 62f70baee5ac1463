/*
 * Keeps a font as a JSON object with a "__face" name and a "__size" number, holding one counted
 * reference to the matching font in font_. Each constructor binds the members through a dictionary
 * view before resolving the face, and hold drops the previous reference before taking the next.
 */
#include "core/prefs/aipPersistentFont.h"

#include "core/art/aipFont.h"
#include "core/host/IllustratorApp.h"

namespace qen {
namespace aip {

namespace {

// The shared font of that name with one reference, else the default font's; null without either.
Font* fontNamedOrDefault(const std::string& name) {
  IllustratorApp* app = IllustratorApp::instance();
  // A font found by name comes back with a reference; without an app or a match, the default font
  // is returned instead.
  if (Font* found = app ? app->fontByName(name) : nullptr) return found;
  return Font::defaultFont();
}

}  // namespace

PersistentFont::PersistentFont(json::Node* node) : plat::PersistentData(node, kTypeCode) { bind(); }

PersistentFont::PersistentFont(Font* font, double size, const std::string& key)
    : plat::PersistentData(json::Node::create(json::ObjectType, key), kTypeCode) {
  bind();
  if (font) {
    hold(Font::retainShared(font));
    if (face_->setValue(font->name())) {
      size_->setReal(size);
      return;
    }
  }
  if (Font* fallback = Font::defaultFont()) {
    hold(fallback);
    face_->setValue(fallback->name());
  }
  size_->setReal(size);
}

PersistentFont::~PersistentFont() { hold(nullptr); }

void PersistentFont::bind() {
  hold(Font::defaultFont());
  view_ = std::make_unique<plat::PersistentDictionary>(json::retainNode(node_));
  face_.reset(view_->stringForKeyOrCreate("__face", font_ ? font_->name() : std::string()));
  size_.reset(view_->numberForKeyOrCreate("__size", kDefaultSize));
  const std::string face = face_->value();
  // Swaps the default taken above for the stored face's font when they differ, as when a loaded
  // "__face" names another font.
  if (!font_ || face != font_->name()) hold(fontNamedOrDefault(face));
}

void PersistentFont::hold(Font* font) {
  if (font_) font_->release();
  font_ = font;
}

Font* PersistentFont::font() const { return font_; }

bool PersistentFont::setFont(Font* font) {
  if (!font) return false;
  hold(Font::retainShared(font));
  return face_->setValue(font->name());
}

bool PersistentFont::setFontByName(const std::string& name) {
  Font* font = fontNamedOrDefault(name);
  const bool stored = setFont(font);
  // setFont took its own reference, so the one from the lookup is dropped here.
  if (font) font->release();
  return stored;
}

double PersistentFont::size() const { return size_->realValue(); }

bool PersistentFont::setSize(double size) { return size_->setReal(size); }

}  // namespace aip
}  // namespace qen
