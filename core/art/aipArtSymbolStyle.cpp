// The symbol and art style of an implementation art.
#include "core/art/aipArt.h"
#include "core/art/aipArtStyle.h"
#include "core/art/aipPattern.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIArtStyleSuite.h"
#include "platform/host/AISymbolSuite.h"
#include "platform/host/HostArt.h"

namespace qen {
namespace aip {

namespace {

using StyleArtEntry = HostErr (*AIArtStyleSuite::*)(HostArtHandle, HostArtHandle*);

// Shared by the source and target queries, which differ only in the suite member passed. Answers
// null when the art is invalid, the handle is null, the suite is missing or the call fails.
HostArtHandle styleArt(bool valid, HostArtHandle handle, StyleArtEntry entry) {
  const AIArtStyleSuite* styles = hostSuite<AIArtStyleSuite>();
  HostArtHandle answer = nullptr;
  if (!valid || !handle || !styles || !QEN_HOST_ENTRY_CALL(styles, entry, handle, &answer)) return nullptr;
  return answer;
}

}  // namespace

// Only symbol art has a symbol. The returned object is allocated here and held by nothing else, so
// the caller must delete it.
Symbol* Art::symbol() const {
  const AISymbolSuite* symbols = hostSuite<AISymbolSuite>();
  HostPatternHandle found = nullptr;
  if (!valid_ || !symbols || hostType() != kHostSymbolArt ||
      !QEN_HOST_CALL(symbols, GetSymbolPatternOfSymbolArt, handle_, &found) || !found)
    return nullptr;
  return new Symbol(found);
}

// False for non-symbol art, a null symbol, a missing suite or a failing host call.
bool Art::setSymbol(const Symbol* symbol) {
  const AISymbolSuite* symbols = hostSuite<AISymbolSuite>();
  return valid_ && symbols && symbol && hostType() == kHostSymbolArt &&
         QEN_HOST_CALL(symbols, SetSymbolPatternOfSymbolArt, handle_, symbol->hostHandle());
}

// A new wrapper over the found handle; the caller must delete it.
ArtStyle* Art::artStyle() const {
  const AIArtStyleSuite* styles = hostSuite<AIArtStyleSuite>();
  HostArtStyleHandle found = nullptr;
  if (!valid_ || !styles || !QEN_HOST_CALL(styles, GetArtStyle, handle_, &found) || !found) return nullptr;
  return new ArtStyle(found);
}

// Does nothing for a null style; the host's result is discarded.
void Art::setArtStyle(const ArtStyle* style) {
  const AIArtStyleSuite* styles = hostSuite<AIArtStyleSuite>();
  if (valid_ && styles && style) QEN_HOST_CALL(styles, SetArtStyle, handle_, style->hostHandle());
}

// Both queries go through styleArt, which passes this art's handle and validity.
HostArtHandle Art::styleSourceArt() const { return styleArt(valid_, handle_, &AIArtStyleSuite::GetStyleSourceArt); }
HostArtHandle Art::styleTargetArt() const { return styleArt(valid_, handle_, &AIArtStyleSuite::GetStyleTargetArt); }

}  // namespace aip
}  // namespace qen
