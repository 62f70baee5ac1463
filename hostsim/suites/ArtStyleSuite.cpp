// "AI Art Style Suite" and "AI Art Style Parser Suite" over the art styles documents define.
#include "hostsim/suites/ArtStyleSuite.h"

#include <nlohmann/json.hpp>

#include "hostsim/Host.h"
#include "hostsim/suites/ArtSuites.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

// A style handle is the Style's address; positions_ maps it to its index in `styles`, and an
// unknown handle gives null.
ArtStyleState::Style* ArtStyleState::find(HostArtStyleHandle handle) {
  const auto found = positions_.find(reinterpret_cast<const Style*>(handle));
  return found == positions_.end() ? nullptr : styles[found->second].get();
}

// Keys pair the artwork with the name, so the same name in two documents finds two different
// styles.
HostArtStyleHandle ArtStyleState::findByName(const HostArtwork& artwork, const std::string& name) const {
  const size_t position = byName_.first({&artwork, name});
  return position == byName_.kNone ? nullptr : handleOf(styles[position].get());
}

// `styles` only grows, so the position recorded here stays valid; both indexes are filled before
// the handle is returned.
HostArtStyleHandle ArtStyleState::add(std::unique_ptr<Style> style) {
  styles.push_back(std::move(style));
  positions_[styles.back().get()] = styles.size() - 1;
  byName_.add({styles.back()->artwork, styles.back()->name}, styles.size() - 1);
  return handleOf(styles.back().get());
}

void ArtStyleState::rename(Style& style, const std::string& name) {
  // The old key must be removed before the name changes; otherwise byName_ would keep an entry
  // under the old name.
  const size_t position = positions_.at(&style);
  byName_.remove({style.artwork, style.name}, position);
  style.name = name;
  byName_.add({style.artwork, style.name}, position);
}

// `style` refers to the map slot itself, so filling it below caches the style for this art. The
// style is built once, copying blend mode and opacity as they stand then; later changes to the art
// are not seen.
ArtStyleState::Style& ArtStyleState::styleOf(const HostArt& art) {
  Style*& style = artStyles[&art];
  if (style) return *style;
  auto own = std::make_unique<Style>();
  own->type = 2;
  own->blendMode = art.blendMode;
  own->opacity = art.opacity;
  // Parsing with exceptions off turns bad text into a discarded value, which is_object rejects, so
  // no paint fields are made.
  const nlohmann::json source = nlohmann::json::parse(art.source.str(), nullptr, false);
  const auto paintOf = [&](const char* side, std::vector<std::string>& fields) {
    // A missing or null side adds nothing: source {"fill":{…},"stroke":null} gives the one fill
    // field {"fill":{…}} and no stroke.
    if (!source.is_object() || !source.contains(side) || source[side].is_null()) return;
    fields.push_back(nlohmann::json{{side, source[side]}}.dump());
  };
  paintOf("fill", own->fills);
  paintOf("stroke", own->strokes);
  // `style` is set before `own` is moved into add, which takes the ownership.
  style = own.get();
  add(std::move(own));
  return *style;
}

namespace {

// True when a paint field of the style paints with a `kind` ("gradient", "pattern").
bool paintsWith(const ArtStyleState::Style& style, const char* kind) {
  // Parses each field and checks both sides in every field: a field {"fill":{"gradient":…}}
  // answers true for "gradient".
  for (const auto* fields : {&style.fills, &style.strokes})
    for (const std::string& field : *fields) {
      const nlohmann::json paint = nlohmann::json::parse(field, nullptr, false);
      for (const char* side : {"fill", "stroke"})
        if (paint.is_object() && paint.contains(side) && paint[side].is_object() && paint[side].contains(kind))
          return true;
    }
  return false;
}

bool blends(const ArtStyleState::Style& style) { return style.blendMode != 0 || style.opacity != 1.0; }

}  // namespace

int32_t artStyleFlags(const ArtStyleState::Style& style) {
  const bool effects = !style.preEffects.empty() || !style.postEffects.empty();
  // Starts from extraFlags, whose bits are always kept; the derived bits are only ORed on top. One
  // fill, one stroke, no effects, mode 0, opacity 1 and no name give HasFill, HasStroke and
  // Simple.
  int32_t flags = style.extraFlags;
  const auto set = [&](bool when, int32_t bit) {
    if (when) flags |= bit;
  };
  set(!style.fills.empty(), kHostStyleHasFill);
  set(!style.strokes.empty(), kHostStyleHasStroke);
  set(effects, kHostStyleHasEffects);
  set(blends(style), kHostStyleHasBlending);
  set(!style.name.empty(), kHostStyleNamed);
  set(style.fills.size() <= 1 && style.strokes.size() <= 1 && !effects, kHostStyleSimple);
  set(!style.preEffects.empty(), kHostStyleHasPreEffects);
  set(!style.postEffects.empty(), kHostStyleHasPostEffects);
  set(paintsWith(style, "gradient"), kHostStyleHasGradient);
  set(paintsWith(style, "pattern"), kHostStyleHasPattern);
  set(style.fills.size() > 1, kHostStyleHasSeveralFills);
  set(style.strokes.size() > 1, kHostStyleHasSeveralStrokes);
  return flags;
}

HostStyleParserItem ArtStyleParserState::Parser::item(Item::Kind kind, size_t index) {
  // Linear search: asking again for the same kind and index returns the same item handle.
  for (const auto& made : items)
    if (made->kind == kind && made->index == index) return reinterpret_cast<HostStyleParserItem>(made.get());
  items.push_back(std::make_unique<Item>());
  items.back()->kind = kind;
  items.back()->index = index;
  return reinterpret_cast<HostStyleParserItem>(items.back().get());
}

// Disposed parsers stay in the list and answer null, so their handles stay distinct from new ones.
ArtStyleParserState::Parser* ArtStyleParserState::find(HostStyleParser handle) {
  for (const auto& parser : parsers)
    if (reinterpret_cast<HostStyleParser>(parser.get()) == handle) return parser->disposed ? nullptr : parser.get();
  return nullptr;
}

size_t ArtStyleParserState::liveCount() const {
  size_t live = 0;
  for (const auto& parser : parsers)
    if (!parser->disposed) ++live;
  return live;
}

namespace {

constexpr const char* kStyleSuite = kHostSuiteName<AIArtStyleSuite>;
constexpr const char* kParserSuite = kHostSuiteName<AIArtStyleParserSuite>;

using Style = ArtStyleState::Style;
using Parser = ArtStyleParserState::Parser;
using Item = ArtStyleParserState::Item;

template <class Act>
HostErr onStyle(int entry, HostArtStyleHandle handle, Act act) {
  Host& host = Host::current();
  ArtStyleState& state = host.state<ArtStyleState>();
  // Hands enterEntry the found style, which is null for an unknown handle, together with `act`.
  return enterEntry(host, state, kStyleSuite, entry, state.find(handle), act);
}

template <class Act>
HostErr onStyledArt(int entry, HostArtHandle handle, Act act) {
  Host& host = Host::current();
  return enterEntry(host, host.state<ArtStyleState>(), kStyleSuite, entry, currentArt(handle), act);
}

HostErr invalidStyle() { return invalidCall(Host::current().state<ArtStyleState>()); }

// The art itself: every art carries its own style in this model.
HostErr styleSourceArt(int entry, HostArtHandle handle, HostArtHandle* out) {
  return onStyledArt(entry, handle, [&](HostArt& art) {
    if (!out) return invalidStyle();
    *out = HostArtwork::handleOf(&art);
    return kHostNoErr;
  });
}

HostErr getStyleSourceArt(HostArtHandle art, HostArtHandle* source) { return styleSourceArt(0, art, source); }
HostErr getStyleTargetArt(HostArtHandle art, HostArtHandle* target) { return styleSourceArt(35, art, target); }

// The first call for an art builds and registers its style, so later calls answer the same handle.
HostErr getArtStyle(HostArtHandle handle, HostArtStyleHandle* style) {
  return onStyledArt(1, handle, [&](HostArt& art) {
    if (!style) return invalidStyle();
    *style = ArtStyleState::handleOf(&Host::current().state<ArtStyleState>().styleOf(art));
    return kHostNoErr;
  });
}

// Only the art's mapping changes; the art's own blend mode and opacity stay as they are. An
// unknown style handle is an invalid call.
HostErr setArtStyle(HostArtHandle handle, HostArtStyleHandle style) {
  return onStyledArt(6, handle, [&](HostArt& art) {
    ArtStyleState& state = Host::current().state<ArtStyleState>();
    Style* found = state.find(style);
    if (!found) return invalidStyle();
    state.artStyles[&art] = found;
    return kHostNoErr;
  });
}

// Answers 1 only for a known style whose derived flags include kHostStyleSimple.
uint8_t isSimpleArtStyle(HostArtStyleHandle handle) {
  Host& host = Host::current();
  ArtStyleState& state = host.state<ArtStyleState>();
  enterEntry(host, state, kStyleSuite, 8);
  const Style* style = state.find(handle);
  return style && (artStyleFlags(*style) & kHostStyleSimple) ? 1 : 0;
}

HostErr getArtStyleName(HostArtStyleHandle handle, HostUnicodeString name, uint8_t* isDefault) {
  return onStyle(9, handle, [&](Style& style) {
    // A failed text copy is an invalid call; a style with an empty name reports itself as the
    // default.
    if (!isDefault || !setHostStringText(Host::current(), name, style.name)) return invalidStyle();
    *isDefault = style.name.empty() ? 1 : 0;
    return kHostNoErr;
  });
}

HostErr setArtStyleName(HostArtStyleHandle handle, HostUnicodeString name) {
  return onStyle(10, handle, [&](Style& style) {
    // Goes through the state so that byName_ follows the new name.
    Host::current().state<ArtStyleState>().rename(style, hostStringText(Host::current(), name));
    return kHostNoErr;
  });
}

uint8_t validateArtStyle(HostArtStyleHandle handle) {
  Host& host = Host::current();
  ArtStyleState& state = host.state<ArtStyleState>();
  enterEntry(host, state, kStyleSuite, 25);
  return state.find(handle) ? 1 : 0;
}

HostErr getArtStyleType(HostArtStyleHandle handle, int16_t* type) {
  return onStyle(27, handle, [&](Style& style) {
    if (!type) return invalidStyle();
    *type = style.type;
    return kHostNoErr;
  });
}

int32_t getArtStyleFlags(HostArtStyleHandle handle, int32_t mask) {
  Host& host = Host::current();
  ArtStyleState& state = host.state<ArtStyleState>();
  // A nonzero entry result answers 0, as an unknown handle does.
  if (enterEntry(host, state, kStyleSuite, 33)) return 0;
  const Style* style = state.find(handle);
  return style ? artStyleFlags(*style) & mask : 0;
}

// --- Parser ------------------------------------------------------------------------------------

template <class Act>
HostErr onParser(int entry, HostStyleParser handle, Act act) {
  Host& host = Host::current();
  ArtStyleParserState& state = host.state<ArtStyleParserState>();
  return enterEntry(host, state, kParserSuite, entry, state.find(handle), act);
}

HostErr invalidParser() { return invalidCall(Host::current().state<ArtStyleParserState>()); }

// The parsed style of a live parser, else null; a failure injected for `entry` also gives null.
const Style* parsedStyle(int entry, HostStyleParser handle) {
  Host& host = Host::current();
  ArtStyleParserState& state = host.state<ArtStyleParserState>();
  if (enterEntry(host, state, kParserSuite, entry)) return nullptr;
  const Parser* parser = state.find(handle);
  if (!parser) invalidParser();
  return parser ? parser->style : nullptr;
}

// The handle is the Parser's address; parsers are never erased, so it stays unique.
HostErr newParser(HostStyleParser* out) {
  Host& host = Host::current();
  ArtStyleParserState& state = host.state<ArtStyleParserState>();
  if (HostErr error = enterEntry(host, state, kParserSuite, 0)) return error;
  if (!out) return invalidParser();
  state.parsers.push_back(std::make_unique<Parser>());
  *out = reinterpret_cast<HostStyleParser>(state.parsers.back().get());
  return kHostNoErr;
}

HostErr disposeParser(HostStyleParser handle) {
  return onParser(1, handle, [](Parser& parser) {
    // Only flags the parser, leaving it in the list for find to reject.
    parser.disposed = true;
    return kHostNoErr;
  });
}

HostErr parseStyle(HostStyleParser handle, HostArtStyleHandle style) {
  return onParser(2, handle, [&](Parser& parser) {
    Style* found = Host::current().state<ArtStyleState>().find(style);
    if (!found) return invalidParser();
    parser.style = found;
    // Drops the items made for the previous style, so item indexes refer to the new style.
    parser.items.clear();
    return kHostNoErr;
  });
}

uint8_t isStyleParseable(HostStyleParser handle) {
  const Style* style = parsedStyle(4, handle);
  return style && style->parseable ? 1 : 0;
}

size_t preEffectCount(const Style& style) { return style.preEffects.size(); }
size_t postEffectCount(const Style& style) { return style.postEffects.size(); }
size_t paintFieldCount(const Style& style) { return style.fills.size() + style.strokes.size(); }
size_t fillCount(const Style& style) { return style.fills.size(); }
size_t one(const Style&) { return 1; }

int32_t countOf(int entry, HostStyleParser handle, size_t (*count)(const Style&)) {
  const Style* style = parsedStyle(entry, handle);
  // -1 when the parser is unknown or has no parsed style.
  return style ? static_cast<int32_t>(count(*style)) : -1;
}

int32_t countPreEffects(HostStyleParser parser) { return countOf(5, parser, &preEffectCount); }
int32_t countPostEffects(HostStyleParser parser) { return countOf(6, parser, &postEffectCount); }
int32_t countPaintFields(HostStyleParser parser) { return countOf(7, parser, &paintFieldCount); }

// Hands out the item (kind, index) when the index lies below the count `limit` gives.
HostErr itemAt(int entry, HostStyleParser handle, Item::Kind kind, int64_t index, size_t (*limit)(const Style&),
               HostStyleParserItem* out) {
  return onParser(entry, handle, [&](Parser& parser) {
    if (!out || !parser.style || index < 0 || static_cast<size_t>(index) >= limit(*parser.style))
      return invalidParser();
    *out = parser.item(kind, static_cast<size_t>(index));
    return kHostNoErr;
  });
}

HostErr getNthPreEffect(HostStyleParser parser, int32_t index, HostStyleParserItem* effect) {
  return itemAt(9, parser, Item::PreEffect, index, &preEffectCount, effect);
}
HostErr getNthPostEffect(HostStyleParser parser, int32_t index, HostStyleParserItem* effect) {
  return itemAt(10, parser, Item::PostEffect, index, &postEffectCount, effect);
}
HostErr getNthPaintField(HostStyleParser parser, int32_t index, HostStyleParserItem* field) {
  return itemAt(11, parser, Item::PaintField, index, &paintFieldCount, field);
}
HostErr getStyleBlendField(HostStyleParser parser, HostStyleParserItem* field) {
  // The style has one blend field, index 0, below the limit of 1.
  return itemAt(13, parser, Item::Blend, 0, &one, field);
}
// Fills come first among the paint fields, strokes after them.
HostErr getFirstFill(HostStyleParser parser, HostStyleParserItem* field) {
  // Index 0 is checked against fillCount, so a style with no fills makes this an invalid call.
  return itemAt(24, parser, Item::PaintField, 0, &fillCount, field);
}
HostErr getFirstStroke(HostStyleParser handle, HostStyleParserItem* field) {
  // This lookup logs no entry of its own; itemAt records entry 25.
  const Parser* parser = Host::current().state<ArtStyleParserState>().find(handle);
  // The first stroke sits just after the fills: 2 fills and 1 stroke give index 2, below 3. With
  // no strokes, -1 makes itemAt fail the call.
  const int64_t first = parser && parser->style && !parser->style->strokes.empty()
                            ? static_cast<int64_t>(parser->style->fills.size())
                            : -1;
  return itemAt(25, handle, Item::PaintField, first, &paintFieldCount, field);
}

uint8_t answer(int entry, HostStyleParser parser, bool (*test)(const Style&)) {
  const Style* style = parsedStyle(entry, parser);
  // 0 for an unknown parser or one with no parsed style, whatever the test would say.
  return style && test(*style) ? 1 : 0;
}

uint8_t hasFill(HostStyleParser parser) {
  return answer(31, parser, [](const Style& style) { return !style.fills.empty(); });
}
uint8_t hasStroke(HostStyleParser parser) {
  return answer(32, parser, [](const Style& style) { return !style.strokes.empty(); });
}
uint8_t hasEffects(HostStyleParser parser) {
  return answer(33, parser, [](const Style& style) { return !style.preEffects.empty() || !style.postEffects.empty(); });
}
uint8_t hasTransparency(HostStyleParser parser) { return answer(34, parser, &blends); }

void install(Host& host) {
  AIArtStyleSuite styles;
  styles.GetStyleSourceArt = &getStyleSourceArt;
  styles.GetArtStyle = &getArtStyle;
  styles.SetArtStyle = &setArtStyle;
  styles.IsSimpleArtStyle = &isSimpleArtStyle;
  styles.GetArtStyleName = &getArtStyleName;
  styles.SetArtStyleName = &setArtStyleName;
  styles.ValidateArtStyle = &validateArtStyle;
  styles.GetArtStyleType = &getArtStyleType;
  styles.GetArtStyleFlags = &getArtStyleFlags;
  // Uses the same lookup as GetStyleSourceArt, under entry 35.
  styles.GetStyleTargetArt = &getStyleTargetArt;
  host.provide(styles);

  AIArtStyleParserSuite parsers;
  parsers.NewParser = &newParser;
  parsers.DisposeParser = &disposeParser;
  parsers.ParseStyle = &parseStyle;
  parsers.IsStyleParseable = &isStyleParseable;
  parsers.CountPreEffects = &countPreEffects;
  parsers.CountPostEffects = &countPostEffects;
  parsers.CountPaintFields = &countPaintFields;
  parsers.GetNthPreEffect = &getNthPreEffect;
  parsers.GetNthPostEffect = &getNthPostEffect;
  parsers.GetNthPaintField = &getNthPaintField;
  parsers.GetStyleBlendField = &getStyleBlendField;
  parsers.GetFirstFill = &getFirstFill;
  parsers.GetFirstStroke = &getFirstStroke;
  parsers.HasFill = &hasFill;
  parsers.HasStroke = &hasStroke;
  parsers.HasEffects = &hasEffects;
  parsers.HasTransparency = &hasTransparency;
  host.provide(parsers);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
