// Model state of "AI Art Style Suite" and "AI Art Style Parser Suite": the art styles documents
// define, the style each art shows and the parsers the plug-in made.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/EntryLog.h"
#include "hostsim/suites/NameIndex.h"
#include "platform/host/AIArtStyleParserSuite.h"

namespace hostsim {

struct ArtStyleState : EntryLog {
  struct Style {
    // Empty: unnamed.
    std::string name;
    // 1 a style of the document's list, 2 a style of one art only.
    int16_t type = 1;
    // Paint fields in paint order, each {"fill" | "stroke": paint} as the document gave it.
    std::vector<std::string> fills;
    std::vector<std::string> strokes;
    std::vector<std::string> preEffects;
    std::vector<std::string> postEffects;
    int32_t blendMode = 0;
    double opacity = 1.0;
    // False: a parser cannot break the style down.
    bool parseable = true;
    // Host flag bits reported beside those the content gives.
    int32_t extraFlags = 0;
    // The document that defines the style; null for the style of one art.
    const HostArtwork* artwork = nullptr;
  };
  // The handle of a style is its element's address.
  std::vector<std::unique_ptr<Style>> styles;
  // The style of each art that was given or asked for one.
  std::map<const HostArt*, Style*> artStyles;

  Style* find(HostArtStyleHandle handle);
  // The first style (in the order added) of the document with the name.
  HostArtStyleHandle findByName(const HostArtwork& artwork, const std::string& name) const;
  HostArtStyleHandle add(std::unique_ptr<Style> style);
  void rename(Style& style, const std::string& name);
  // The art's style; an art without one gets a new one-art style of its own fill and stroke.
  Style& styleOf(const HostArt& art);
  static HostArtStyleHandle handleOf(const Style* style) {
    return reinterpret_cast<HostArtStyleHandle>(const_cast<Style*>(style));
  }

 private:
  // Positions in `styles`: of each style, and of the styles by document and name.
  std::unordered_map<const Style*, size_t> positions_;
  NameIndex<std::pair<const HostArtwork*, std::string>> byName_;
};

// The host flag bits of a style (GetArtStyleFlags).
int32_t artStyleFlags(const ArtStyleState::Style& style);

struct ArtStyleParserState : EntryLog {
  // One item a parser hands out: an effect, a paint field or the blend field.
  struct Item {
    enum Kind { PreEffect, PostEffect, PaintField, Blend } kind = PaintField;
    size_t index = 0;
  };
  struct Parser {
    ArtStyleState::Style* style = nullptr;
    std::vector<std::unique_ptr<Item>> items;
    bool disposed = false;
    // The item of (kind, index), made on first use.
    HostStyleParserItem item(Item::Kind kind, size_t index);
  };
  std::vector<std::unique_ptr<Parser>> parsers;

  // Null for an unknown or disposed parser.
  Parser* find(HostStyleParser parser);
  // Parsers made and not disposed.
  size_t liveCount() const;
};

}  // namespace hostsim
