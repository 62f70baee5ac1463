// "AI Pattern Suite" and "AI Symbol Suite" over the patterns and symbols documents define.
#include "hostsim/suites/PatternSuite.h"

#include <nlohmann/json.hpp>

#include "hostsim/Host.h"
#include "hostsim/suites/ArtGeometry.h"
#include "hostsim/suites/ArtSuites.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/AIPatternSuite.h"
#include "platform/host/AISymbolSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

// positions_ maps a handle's address to its index in patterns, so an unknown handle gives null.
// kNoPattern accepts any kind, while another kind filters: an ordinary pattern asked for as
// kSymbolPattern gives null.
PatternState::Pattern* PatternState::find(HostPatternHandle handle, int32_t kind) {
  const auto found = positions_.find(reinterpret_cast<const Pattern*>(handle));
  if (found == positions_.end()) return nullptr;
  Pattern* pattern = patterns[found->second].get();
  // A closed document's patterns went with its art.
  const bool gone = pattern->deleted || pattern->artwork->buried();
  return gone || (kind != kNoPattern && pattern->kind != kind) ? nullptr : pattern;
}

HostPatternHandle PatternState::findByName(const HostArtwork& artwork, const std::string& name) const {
  // Names are keyed per document, so equal names in two documents stay distinct; removed patterns
  // are no longer in byName_.
  const size_t position = byName_.first({&artwork, name});
  return position == byName_.kNone ? nullptr : handleOf(patterns[position].get());
}

HostPatternHandle PatternState::define(HostArtwork& artwork, int32_t kind, const std::string& name, HostArt& art) {
  // patterns only grows and remove only marks an entry deleted, so positions are never reused;
  // each unique_ptr keeps the address that serves as the handle stable.
  patterns.push_back(std::make_unique<Pattern>());
  Pattern& made = *patterns.back();
  made.kind = kind;
  made.name = name;
  made.artwork = &artwork;
  made.art = &art;
  const size_t position = patterns.size() - 1;
  positions_[&made] = position;
  byName_.add({&artwork, name}, position);
  // symbols_ ties a definition art to its position, which lets symbolOf hand out one handle per
  // definition.
  if (kind == kSymbolPattern) symbols_.emplace(&art, position);
  return handleOf(&made);
}

// Defines a symbol the first time a definition is asked for, under the definition art's name.
HostPatternHandle PatternState::symbolOf(HostArtwork& artwork, HostArt& definition) {
  const auto found = symbols_.find(&definition);
  if (found != symbols_.end()) return handleOf(patterns[found->second].get());
  return define(artwork, kSymbolPattern, definition.name, definition);
}

void PatternState::rename(Pattern& pattern, const std::string& name) {
  const size_t position = positions_.at(&pattern);
  // Deleted patterns are not in byName_, so renaming one changes only its stored name.
  if (!pattern.deleted) byName_.remove({pattern.artwork, pattern.name}, position);
  pattern.name = name;
  if (!pattern.deleted) byName_.add({pattern.artwork, pattern.name}, position);
}

void PatternState::remove(Pattern& pattern) {
  // The Pattern stays in patterns and positions_, so its handle still resolves in find, which then
  // answers null because deleted is set.
  byName_.remove({pattern.artwork, pattern.name}, positions_.at(&pattern));
  pattern.deleted = true;
}

// Gives kNoPattern for an unknown, deleted or buried handle.
int32_t patternKindOf(HostPatternHandle handle) {
  const PatternState::Pattern* pattern = Host::current().state<PatternState>().find(handle);
  return pattern ? pattern->kind : kNoPattern;
}

namespace {

constexpr const char* kPatternSuite = kHostSuiteName<AIPatternSuite>;
constexpr const char* kSymbolSuite = kHostSuiteName<AISymbolSuite>;

using Pattern = PatternState::Pattern;

// Runs act on a live pattern of any kind and logs to PatternState; onSymbol accepts only symbols
// and logs to SymbolLog.
template <class Act>
HostErr onPattern(int entry, HostPatternHandle handle, Act act) {
  Host& host = Host::current();
  PatternState& state = host.state<PatternState>();
  return enterEntry(host, state, kPatternSuite, entry, state.find(handle), act);
}

template <class Act>
HostErr onSymbol(int entry, HostPatternHandle handle, Act act) {
  Host& host = Host::current();
  return enterEntry(host, host.state<SymbolLog>(), kSymbolSuite, entry,
                    host.state<PatternState>().find(handle, kSymbolPattern), act);
}

// Both record an invalid call on their suite's log and return its result.
HostErr invalidPattern() { return invalidCall(Host::current().state<PatternState>()); }
HostErr invalidSymbol() { return invalidCall(Host::current().state<SymbolLog>()); }

// The live art of the pattern's own document, which must be current.
HostArt* artOfCurrent(const Pattern& pattern, HostArtHandle handle) {
  HostArtwork* artwork = currentArtwork();
  // A handle from another document, or any handle when the pattern's document is not current,
  // gives null.
  return artwork == pattern.artwork ? artwork->art(handle) : nullptr;
}

// The definition's art becomes a copy of `art`.
void replaceArt(Pattern& pattern, const HostArt& art) {
  HostArtwork& artwork = *pattern.artwork;
  // The children are collected and disposed before the copy is inserted, so the copy ends up as
  // the definition art's only new child.
  for (HostArt* child : HostArtwork::childrenOf(*pattern.art)) artwork.disposeArt(*child);
  artwork.insertArt(artwork.copyArt(art), *pattern.art);
}

bool paints(const std::string& source, const std::string& name) {
  const nlohmann::json description = nlohmann::json::parse(source, nullptr, false);
  // A source that does not parse, or is not an object, paints with nothing.
  if (!description.is_object()) return false;
  for (const char* side : {"fill", "stroke"}) {
    const auto paint = description.find(side);
    if (paint != description.end() && paint->is_object() && paint->value("pattern", std::string()) == name) return true;
  }
  return false;
}

// Art of the pattern's document painted with it, or showing it for a symbol: `inside` and the art
// within it (null: the whole document).
int32_t countUses(const Pattern& pattern, const HostArt* inside = nullptr) {
  // Symbols count art of symbol type whose symbol is this definition art. Patterns count art whose
  // fill or stroke names the pattern: a group holding two instances counts 2, plus 1 if the group
  // itself is an instance.
  int32_t uses = 0;
  std::vector<HostArt*> arts = pattern.artwork->allArt(inside);
  // allArt(inside) does not include inside itself, so it is added to be counted too.
  if (inside) arts.push_back(const_cast<HostArt*>(inside));
  for (const HostArt* art : arts) {
    const bool shows = pattern.kind == kSymbolPattern ? art->type == kHostSymbolArt && art->symbol == pattern.art
                                                      : paints(art->source, pattern.name);
    if (shows) ++uses;
  }
  return uses;
}

HostErr deletePattern(HostPatternHandle handle) {
  return onPattern(1, handle, [](Pattern& pattern) {
    Host::current().state<PatternState>().remove(pattern);
    return kHostNoErr;
  });
}

HostErr getPatternArt(HostPatternHandle handle, HostArtHandle* art) {
  return onPattern(6, handle, [&](Pattern& pattern) {
    if (!art) return invalidPattern();
    *art = HostArtwork::handleOf(pattern.art);
    return kHostNoErr;
  });
}

HostErr setPatternArt(HostPatternHandle handle, HostArtHandle art) {
  return onPattern(7, handle, [&](Pattern& pattern) {
    // The new art must be live art of the pattern's own document, and that document must be
    // current.
    const HostArt* source = artOfCurrent(pattern, art);
    if (!source) return invalidPattern();
    replaceArt(pattern, *source);
    return kHostNoErr;
  });
}

HostErr getPatternName(HostPatternHandle handle, HostUnicodeString name) {
  return onPattern(8, handle, [&](Pattern& pattern) {
    // A failed write to the string is reported as an invalid call.
    return setHostStringText(Host::current(), name, pattern.name) ? kHostNoErr : invalidPattern();
  });
}

HostErr setPatternName(HostPatternHandle handle, HostUnicodeString name) {
  return onPattern(9, handle, [&](Pattern& pattern) {
    Host::current().state<PatternState>().rename(pattern, hostStringText(Host::current(), name));
    return kHostNoErr;
  });
}

HostErr getPatternTileBounds(HostPatternHandle handle, HostRealRect* bounds) {
  return onPattern(13, handle, [&](Pattern& pattern) {
    if (!bounds) return invalidPattern();
    const HostRealRect& tile = pattern.tile;
    // An all-zero tile counts as not given and falls back to the definition art's bounds; a tile
    // of {0, 10, 10, 0} is given.
    const bool given = tile.left != 0 || tile.top != 0 || tile.right != 0 || tile.bottom != 0;
    if (given)
      *bounds = tile;
    else
      artBounds(*pattern.art, nullptr, *bounds);
    return kHostNoErr;
  });
}

uint8_t validatePattern(HostPatternHandle handle) {
  Host& host = Host::current();
  PatternState& state = host.state<PatternState>();
  // The result of enterEntry is not used; the answer depends only on find: 1 for a live pattern of
  // any kind, 0 otherwise.
  enterEntry(host, state, kPatternSuite, 14);
  return state.find(handle) ? 1 : 0;
}

HostErr touchPattern(HostPatternHandle handle) {
  return onPattern(15, handle, [](Pattern& pattern) {
    // Only the touches counter changes.
    ++pattern.touches;
    return kHostNoErr;
  });
}

int32_t countPatternUses(const HostPatternHandle* handle, int32_t) {
  Host& host = Host::current();
  PatternState& state = host.state<PatternState>();
  // The count argument is not read. A failed entry or a null handle pointer gives 0 uses.
  if (enterEntry(host, state, kPatternSuite, 17)) return 0;
  const Pattern* pattern = handle ? state.find(*handle) : nullptr;
  return pattern ? countUses(*pattern) : 0;
}

HostErr deleteSymbolPattern(HostPatternHandle handle) {
  return onSymbol(9, handle, [](Pattern& symbol) {
    Host::current().state<PatternState>().remove(symbol);
    return kHostNoErr;
  });
}

uint8_t validateSymbolPattern(HostPatternHandle handle) {
  Host& host = Host::current();
  // An ordinary pattern's handle answers 0 here, since find filters on kSymbolPattern.
  enterEntry(host, host.state<SymbolLog>(), kSymbolSuite, 10);
  return host.state<PatternState>().find(handle, kSymbolPattern) ? 1 : 0;
}

HostErr getSymbolPatternArt(HostPatternHandle handle, HostArtHandle* art) {
  return onSymbol(11, handle, [&](Pattern& symbol) {
    if (!art) return invalidSymbol();
    *art = HostArtwork::handleOf(symbol.art);
    return kHostNoErr;
  });
}

HostErr setSymbolPatternArt(HostPatternHandle handle, HostArtHandle art, int32_t) {
  // The third argument is not read.
  return onSymbol(14, handle, [&](Pattern& symbol) {
    const HostArt* source = artOfCurrent(symbol, art);
    if (!source) return invalidSymbol();
    replaceArt(symbol, *source);
    return kHostNoErr;
  });
}

// The instance takes the definition's size, centred on (h, v).
HostErr placeSymbolInstance(HostPatternHandle handle, double h, double v, int16_t paintOrder, HostArtHandle prep,
                            HostArtHandle* instance) {
  return onSymbol(21, handle, [&](Pattern& symbol) {
    HostArtwork* artwork = currentArtwork();
    HostArt* relative = prep ? artOfCurrent(symbol, prep) : nullptr;
    // Rejects a null out-pointer, a current document other than the symbol's own, and a prep that
    // is given but not live there; a null prep means no relative art.
    if (!instance || artwork != symbol.artwork || (prep && !relative)) return invalidSymbol();
    HostRealRect box{0.0, 0.0, 0.0, 0.0};
    artBounds(*symbol.art, nullptr, box);
    // Placement example: a definition box of left 0, top 20, right 40, bottom 0 placed at (100,
    // 50) gives half-sizes 20 and 10, so the instance box is {80, 60, 120, 40}, with top above
    // bottom.
    const double halfWidth = (box.right - box.left) / 2;
    const double halfHeight = (box.top - box.bottom) / 2;
    // The instance starts as a detached group named after the symbol and is then retyped; if
    // placing it fails, it is disposed so nothing is left behind.
    HostArt& placed = artwork->addDetachedGroup(symbol.name);
    placed.type = kHostSymbolArt;
    placed.symbol = symbol.art;
    placed.box = HostRealRect{h - halfWidth, v + halfHeight, h + halfWidth, v - halfHeight};
    if (!placeArt(*artwork, placed, paintOrder, relative)) {
      artwork->disposeArt(placed);
      return invalidSymbol();
    }
    *instance = HostArtwork::handleOf(&placed);
    return kHostNoErr;
  });
}

// Runs `act` on a live symbol art of the current document.
template <class Act>
HostErr onSymbolArt(int entry, HostArtHandle handle, Act act) {
  Host& host = Host::current();
  // currentArt filters on kHostSymbolArt, so other art types reach enterEntry as null.
  return enterEntry(host, host.state<SymbolLog>(), kSymbolSuite, entry, currentArt(handle, kHostSymbolArt), act);
}

HostErr getSymbolPatternOfSymbolArt(HostArtHandle handle, HostPatternHandle* symbol) {
  return onSymbolArt(23, handle, [&](HostArt& art) {
    if (!symbol || !art.symbol) return invalidSymbol();
    *symbol = Host::current().state<PatternState>().symbolOf(*currentArtwork(), *art.symbol);
    return kHostNoErr;
  });
}

HostErr setSymbolPatternOfSymbolArt(HostArtHandle handle, HostPatternHandle symbol) {
  return onSymbolArt(24, handle, [&](HostArt& art) {
    const Pattern* found = Host::current().state<PatternState>().find(symbol, kSymbolPattern);
    // The new symbol must be a live symbol of the current document.
    if (!found || found->artwork != currentArtwork()) return invalidSymbol();
    art.symbol = found->art;
    return kHostNoErr;
  });
}

HostErr findSymbolInstance(HostPatternHandle handle, HostArtHandle art) {
  return onSymbol(48, handle, [&](Pattern& symbol) {
    const HostArt* inside = art ? artOfCurrent(symbol, art) : nullptr;
    if (art && !inside) return invalidSymbol();
    // The inside art counts too when it is itself an instance; with no uses, the answer is
    // kNoSymbolInstance.
    return countUses(symbol, inside) > 0 ? kHostNoErr : kNoSymbolInstance;
  });
}

uint8_t isSymbolPatternUsed(HostPatternHandle handle) {
  Host& host = Host::current();
  // A failed entry answers 0, as an unknown or non-symbol handle does.
  if (enterEntry(host, host.state<SymbolLog>(), kSymbolSuite, 52)) return 0;
  const Pattern* symbol = host.state<PatternState>().find(handle, kSymbolPattern);
  return symbol && countUses(*symbol) > 0 ? 1 : 0;
}

void install(Host& host) {
  // Only the entries assigned below are provided; in the symbol suite, several of them share one
  // log.
  AIPatternSuite pattern;
  pattern.DeletePattern = &deletePattern;
  pattern.GetPatternArt = &getPatternArt;
  pattern.SetPatternArt = &setPatternArt;
  pattern.GetPatternName = &getPatternName;
  pattern.SetPatternName = &setPatternName;
  pattern.GetPatternTileBounds = &getPatternTileBounds;
  pattern.ValidatePattern = &validatePattern;
  pattern.TouchPattern = &touchPattern;
  pattern.CountPatternUses = &countPatternUses;
  host.provide(pattern);

  AISymbolSuite symbol;
  symbol.DeleteSymbolPattern = &deleteSymbolPattern;
  symbol.ValidateSymbolPattern = &validateSymbolPattern;
  symbol.GetSymbolPatternArt = &getSymbolPatternArt;
  symbol.SetSymbolPatternArt = &setSymbolPatternArt;
  symbol.PlaceSymbolInstance = &placeSymbolInstance;
  symbol.GetSymbolPatternOfSymbolArt = &getSymbolPatternOfSymbolArt;
  symbol.SetSymbolPatternOfSymbolArt = &setSymbolPatternOfSymbolArt;
  symbol.FindSymbolInstance = &findSymbolInstance;
  symbol.IsSymbolPatternUsed = &isSymbolPatternUsed;
  host.provide(symbol);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
