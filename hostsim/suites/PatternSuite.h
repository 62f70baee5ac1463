// Model state of "AI Pattern Suite" and "AI Symbol Suite": the patterns and symbols documents
// define. Both are pattern handles; a symbol's art is the definition group its instances show
// (HostArt::symbol), and a symbol's handle is made when one is first asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/EntryLog.h"
#include "hostsim/suites/NameIndex.h"
#include "platform/host/HostArtColor.h"
#include "platform/host/HostGeometry.h"

namespace hostsim {

// Kinds of pattern handle.
enum HostPatternKind : int32_t {
  kNoPattern = 0,
  kPlainPattern = 10,
  kSymbolPattern = 20,
  kThirdPattern = 30,
};

// Answer of "AI Symbol Suite" FindSymbolInstance when no instance lies there.
constexpr HostErr kNoSymbolInstance = hostFourCC("NOIN");

struct PatternState : EntryLog {
  struct Pattern {
    int32_t kind = kPlainPattern;
    std::string name;
    // The document the pattern belongs to and the group in no layer that holds its art.
    HostArtwork* artwork = nullptr;
    HostArt* art = nullptr;
    // The tile in host coordinates; all zero: the art's bounds.
    HostRealRect tile{0.0, 0.0, 0.0, 0.0};
    bool deleted = false;
    int touches = 0;
  };
  // The handle of a pattern is its element's address; deleted patterns stay allocated.
  std::vector<std::unique_ptr<Pattern>> patterns;

  // Null for an unknown or deleted handle, one of a closed document, or one of another kind than
  // `kind` (kNoPattern: any).
  Pattern* find(HostPatternHandle handle, int32_t kind = kNoPattern);
  // The first pattern (in the order defined) of the document with the name that is not deleted.
  HostPatternHandle findByName(const HostArtwork& artwork, const std::string& name) const;
  // A new pattern of `kind` over `art`, a group in no layer of `artwork`.
  HostPatternHandle define(HostArtwork& artwork, int32_t kind, const std::string& name, HostArt& art);
  // The symbol handle of a definition group of `artwork`, made on first use.
  HostPatternHandle symbolOf(HostArtwork& artwork, HostArt& definition);
  void rename(Pattern& pattern, const std::string& name);
  void remove(Pattern& pattern);
  static HostPatternHandle handleOf(const Pattern* pattern) {
    return reinterpret_cast<HostPatternHandle>(const_cast<Pattern*>(pattern));
  }

 private:
  // Positions in `patterns`: of each pattern, of the live ones by document and name, and of the
  // first symbol pattern over each definition group.
  std::unordered_map<const Pattern*, size_t> positions_;
  NameIndex<std::pair<const HostArtwork*, std::string>> byName_;
  std::unordered_map<const HostArt*, size_t> symbols_;
};

struct SymbolLog : EntryLog {};

// The kind of a live pattern handle of the current host, kNoPattern for any other; the entry
// model's pattern conversions read it.
int32_t patternKindOf(HostPatternHandle handle);

}  // namespace hostsim
