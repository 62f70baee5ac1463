// The symbol and art style of the public art handle, forwarded to the implementation art.
#include "core/art/Art.h"
#include "core/art/ArtStyle.h"
#include "core/art/Pattern.h"
#include "core/art/aipArt.h"
#include "core/art/aipArtStyle.h"
#include "core/art/aipPattern.h"

namespace qen {
namespace core {

void Art::symbol(Symbol*& out) const {
  aip::Art* art = impl();
  aip::Symbol* found = art ? art->symbol() : nullptr;
  out = found ? new Symbol(makeSymbol(found)) : nullptr;
}

// The host's answer, not the handle's having an implementation.
bool Art::setSymbol(const Symbol& symbol) {
  aip::Art* art = impl();
  const aip::Symbol* implSymbol = symbol.data ? dynamic_cast<const aip::Symbol*>(symbol.data->pattern) : nullptr;
  return art && art->setSymbol(implSymbol);
}

void Art::artStyle(ArtStyle*& out) const {
  aip::Art* art = impl();
  aip::ArtStyle* found = art ? art->artStyle() : nullptr;
  out = found ? new ArtStyle(makeArtStyle(found)) : nullptr;
}

void Art::setArtStyle(const ArtStyle& style) {
  aip::Art* art = impl();
  if (art && style.data) art->setArtStyle(style.data->style);
}

void Art::styleSourceArt(Art*& out) const {
  aip::Art* art = impl();
  const HostArtHandle source = art ? art->styleSourceArt() : nullptr;
  out = source && source != art->hostHandle() ? new Art(source) : nullptr;
}

void Art::assignStyleEntry140Art() {
  aip::Art* art = impl();
  const HostArtHandle target = art ? art->styleTargetArt() : nullptr;
  if (target) *this = Art(target);
}

}  // namespace core
}  // namespace qen
