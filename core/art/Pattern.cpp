/*
 * Implements the pattern and symbol handles, which share records in the plug-in's pattern registry
 * keyed by the host pattern handle cast to void*. A handle built from an implementation object
 * either registers that object or joins the record already registered for the same host pattern.
 * Copies retain the shared record, and destruction releases it through the registry. Symbol reuses
 * Pattern's record but reaches the symbol implementation with a dynamic_cast. Its operations
 * therefore answer neutrally when the shared record holds a plain pattern. Art results are wrapped
 * in unique_ptr handles that the caller owns.
 */
#include "core/art/Pattern.h"

#include "core/art/Art.h"
#include "core/art/SharedRecord.h"
#include "core/art/aipArt.h"
#include "core/art/aipPattern.h"
#include "core/plugin/EnumConverters.h"
#include "core/plugin/HandleFactories.h"
#include "core/plugin/RegisteredHandle.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntPatternData, void*, &__IntCoreGlobals::patternRegistry>;

// Reaches the implementation art through the Art handle's shared record. A null art or an art with
// no record gives null.
aip::Art* implOf(const Art* art) {
  __IntArtData* record = art ? accessSharedData(*art) : nullptr;
  return record ? record->art : nullptr;
}

// A null implementation art gives a null pointer; otherwise the new handle takes the art over.
std::unique_ptr<Art> adoptArt(aip::Art* art) { return std::unique_ptr<Art>(art ? newArt(art) : nullptr); }

}  // namespace

__IntPatternData::~__IntPatternData() { delete pattern; }  // the record owns the pattern it took

Pattern::Pattern() : data(new __IntPatternData()) {}

Pattern::Pattern(aip::Pattern*& pattern) : Pattern() { adopt(pattern); }

template <class Impl>
void Pattern::adopt(Impl*& pattern) {
  // The pointer is copied into an aip::Pattern* because adoptOrDeleteImpl needs that type for both
  // patterns and symbols. When adoptOrDeleteImpl clears the copy, the caller's pointer is cleared
  // as well.
  aip::Pattern* object = pattern;
  adoptOrDeleteImpl<Registered>(data, object, object ? static_cast<void*>(object->hostHandle()) : nullptr,
                                &__IntPatternData::pattern);
  if (!object) pattern = nullptr;
}

// Shares the other's record and retains it. A source without a record gets a fresh, unregistered
// record, which is not retained here.
Pattern::Pattern(const Pattern& other) : data(other.data ? other.data : new __IntPatternData()) {
  if (data == other.data) data->count.retain();
}

Pattern::~Pattern() { Registered::release(data); }

Pattern& Pattern::operator=(const Pattern& other) {
  // The flag tells assign when both sides are the same handle.
  Registered::assign(data, other.data, this == &other);
  return *this;
}

aip::Pattern* Pattern::impl() const { return data ? data->pattern : nullptr; }

Pattern makePattern(aip::Pattern*& pattern) { return Pattern(pattern); }

bool Pattern::dispose() {
  aip::Pattern* pattern = impl();
  return pattern && pattern->dispose();
}

HostPatternHandle Pattern::hostHandle() const {
  aip::Pattern* pattern = impl();
  return pattern ? pattern->hostHandle() : nullptr;
}

bool Pattern::isEmpty() const { return !impl(); }

bool Pattern::isValid() {
  aip::Pattern* pattern = impl();
  return pattern && pattern->isValid();
}

int32_t Pattern::patternKind() const {
  aip::Pattern* pattern = impl();
  return pattern ? pattern->patternKind() : NoPatternKind;
}

bool Pattern::operator==(const Pattern& other) const {
  // Compares this handle's current host handle with the key the other record was registered under.
  return equalHandles(data, other.data, &__IntPatternData::pattern, [&](const aip::Pattern& mine, const aip::Pattern*) {
    return static_cast<void*>(mine.hostHandle()) == other.data->key;
  });
}

bool Pattern::operator!=(const Pattern& other) const { return !(*this == other); }

std::unique_ptr<Art> Pattern::art() const {
  aip::Pattern* pattern = impl();
  return adoptArt(pattern ? pattern->art() : nullptr);
}

void Pattern::setArt(const Art& art) {
  if (aip::Pattern* pattern = impl()) pattern->setArt(implOf(&art));
}

std::string Pattern::name() const {
  aip::Pattern* pattern = impl();
  return pattern ? pattern->name() : "";
}

void Pattern::setName(const std::string& name) {
  if (aip::Pattern* pattern = impl()) pattern->setName(name);
}

ArtboardRect Pattern::tileBounds() const {
  aip::Pattern* pattern = impl();
  return pattern ? makeArtboardRect(pattern->tileBounds()) : ArtboardRect();
}

bool Pattern::hostEntry68() const {
  aip::Pattern* pattern = impl();
  return pattern && pattern->hostEntry68();
}

// The argument is ignored, and the host call takes none.
bool Pattern::hostEntry60(int32_t) const {
  aip::Pattern* pattern = impl();
  return pattern && pattern->hostEntry60();
}

// The default Pattern constructor has already made the record that adopt registers or replaces.
Symbol::Symbol(aip::Symbol*& symbol) { adopt(symbol); }

Symbol::~Symbol() = default;

Symbol makeSymbol(aip::Symbol*& symbol) { return Symbol(symbol); }

// Null when the shared record holds a plain pattern, so every Symbol operation below answers
// neutrally in that case.
aip::Symbol* Symbol::symbol() const { return dynamic_cast<aip::Symbol*>(impl()); }

Pattern& Symbol::operator=(const Pattern& other) { return Pattern::operator=(other); }

Symbol& Symbol::operator=(const Symbol& other) {
  Pattern::operator=(other);
  return *this;
}

bool Symbol::dispose() {
  aip::Symbol* symbol = this->symbol();
  return symbol && symbol->dispose();
}

bool Symbol::isValid() {
  aip::Symbol* symbol = this->symbol();
  return symbol && symbol->isValid();
}

std::unique_ptr<Art> Symbol::art() const {
  aip::Symbol* symbol = this->symbol();
  return adoptArt(symbol ? symbol->art() : nullptr);
}

void Symbol::setArt(const Art& art) {
  if (aip::Symbol* symbol = this->symbol()) symbol->setArt(implOf(&art));
}

bool Symbol::hostEntry208() const {
  aip::Symbol* symbol = this->symbol();
  return symbol && symbol->hostEntry208();
}

bool Symbol::hostEntry192(const Art* art) const {
  aip::Symbol* symbol = this->symbol();
  return symbol && symbol->hostEntry192(implOf(art));
}

bool Symbol::operator==(const Symbol& other) const {
  const aip::Symbol* mine = symbol();
  const aip::Symbol* theirs = other.symbol();
  // Two handles without a symbol count as equal, even when one of them holds a plain pattern.
  if (!mine || !theirs) return !mine && !theirs;
  return static_cast<void*>(mine->hostHandle()) == other.data->key;
}

bool Symbol::operator!=(const Symbol& other) const { return !(*this == other); }

std::unique_ptr<Art> Symbol::placeInstance(const ArtboardPoint& point, int32_t placement, const Art* prep) const {
  aip::Symbol* symbol = this->symbol();
  if (!symbol) return nullptr;
  // The placement code is converted to the host's value and narrowed to int16_t. A null `prep`
  // reaches the host as null.
  return adoptArt(
      symbol->placeInstance(*syncXYImpl(point), static_cast<int16_t>(placementToHost(placement)), implOf(prep)));
}

}  // namespace core
}  // namespace qen
