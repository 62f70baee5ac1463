// Blending and clipping of the public art handle, forwarded to the implementation art, which
// answers neutrally for a disposed art instead of calling the host with its handle.
#include "core/art/Art.h"
#include "core/art/aipArt.h"

namespace qen {
namespace core {

int32_t Art::blendMode() const {
  aip::Art* art = impl();
  return art ? art->blendMode() : 0;
}

void Art::setBlendMode(int32_t mode) {
  if (aip::Art* art = impl()) art->setBlendMode(mode);
}

double Art::opacity() const {
  aip::Art* art = impl();
  return art ? art->opacity() : 1.0;
}

void Art::setOpacity(double opacity) {
  if (aip::Art* art = impl()) art->setOpacity(opacity);
}

int32_t Art::knockout() const {
  aip::Art* art = impl();
  return art ? art->knockout() : 0;
}

int32_t Art::inheritedKnockout() const {
  aip::Art* art = impl();
  return art ? art->inheritedKnockout() : 0;
}

void Art::setKnockout(int32_t knockout) {
  if (aip::Art* art = impl()) art->setKnockout(knockout);
}

bool Art::isClipGroup() const {
  aip::Art* art = impl();
  return art && art->isClipGroup();
}

void Art::setClipGroup(bool clipped) {
  if (aip::Art* art = impl()) art->setClipGroup(clipped);
}

}  // namespace core
}  // namespace qen
