/*
 * Builds the artboard handle over records shared per artboard index and passes each operation to
 * the implementation artboard, answering false, zero or empty when the handle has none. The
 * constructor either joins the record already registered for the index or fills and registers its
 * own, so handles for one index reach the same implementation. touchingArt clones each layer's art
 * and hands the clone to visit, which keeps art whose bounds meet the artboard and searches the
 * children of groups that meet it.
 */
#include "core/art/Artboard.h"

#include <algorithm>
#include <memory>

#include "core/art/Art.h"
#include "core/art/SharedRecord.h"
#include "core/art/aipArt.h"
#include "core/art/aipArtboard.h"
#include "core/art/aipDocumentState.h"
#include "core/art/aipLayer.h"
#include "core/host/IllustratorApp.h"
#include "core/plugin/HandleFactories.h"
#include "core/plugin/RegisteredHandle.h"
#include "platform/host/HostArt.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntArtboardData, int32_t, &__IntCoreGlobals::artboardRegistry>;

// The host's art type of a group.

// Closed extents of both rectangles meet on both axes, whatever the signs of their sizes.
bool overlaps(const aip::ArtboardRect& a, const aip::ArtboardRect& b) {
  // The min and max of each pair order the ends, so a negative size works like a positive one:
  // origin 10, width -10 spans 0 to 10.
  auto meets = [](double a0, double a1, double b0, double b1) {
    return std::max(std::min(a0, a1), std::min(b0, b1)) <= std::min(std::max(a0, a1), std::max(b0, b1));
  };
  // Touching edges count as meeting: x spans 0..10 and 10..20 give max(0, 10) = 10 <= min(10, 20)
  // = 10.
  return meets(a.origin.x, a.origin.x + a.size.width, b.origin.x, b.origin.x + b.size.width) &&
         meets(a.origin.y, a.origin.y + a.size.height, b.origin.y, b.origin.y + b.size.height);
}

// Appends `art` when it meets `bounds`, or what meets them inside a group that does; takes `art`
// over.
void visit(std::unique_ptr<aip::Art> art, const aip::ArtboardRect& bounds, std::vector<std::shared_ptr<Art>>& out) {
  // A group whose bounds miss the artboard is dropped with all its children, so they are never
  // visited.
  if (!overlaps(art->bounds(), bounds)) return;
  if (art->hostType() != kHostGroupArt) {
    // Any art that is not a group is taken whole; release passes the implementation to the new
    // public art.
    out.push_back(std::shared_ptr<Art>(newArt(art.release())));
    return;
  }
  for (std::unique_ptr<aip::Art> child(art->firstChild()); child;) {
    // The next sibling is read before `child` is moved into visit, which may hand it to a public
    // art or delete it.
    std::unique_ptr<aip::Art> next(child->nextSibling());
    visit(std::move(child), bounds, out);
    child = std::move(next);
  }
}

}  // namespace

__IntArtboardData::~__IntArtboardData() { delete artboard; }  // the record owns the artboard it took

Artboard::Artboard(aip::Artboard*& artboard) : data(new __IntArtboardData()) {
  // Without a registry the handle keeps its unregistered record, which stays empty.
  if (artboard && Registered::registry()) {
    if (__IntArtboardData* shared = Registered::share(artboard->index())) {
      delete data;  // the new record nobody shares yet
      data = shared;
    } else {
      data->artboard = artboard;
      Registered::add(data, artboard->index());
    }
  }
  deleteUnlessTaken(data, artboard, &__IntArtboardData::artboard);
}

QEN_SHARED_HANDLE_LIFETIME(Artboard, __IntArtboardData, artboard)

bool Artboard::isEmpty() const { return !impl(); }

bool Artboard::hasProperties() const {
  aip::Artboard* artboard = impl();
  if (!artboard) return false;
  const std::unique_ptr<aip::ArtboardProperties> properties = artboard->properties();
  return properties && properties->get();
}

bool Artboard::dispose() {
  aip::Artboard* artboard = impl();
  return artboard && artboard->dispose();
}

bool Artboard::operator==(const Artboard& other) const {
  // Two handles without records are equal, and a handle with a record never equals one without.
  if (!data || !other.data) return !data && !other.data;
  const aip::Artboard* mine = impl();
  const aip::Artboard* theirs = other.impl();
  if (!mine || !theirs) return !mine && !theirs;
  // Records holding different implementation objects are still equal when their index matches.
  return mine->index() == theirs->index();
}

bool Artboard::operator!=(const Artboard& other) const { return !(*this == other); }

ArtboardRect Artboard::bounds() const {
  aip::Artboard* artboard = impl();
  return artboard ? makeArtboardRect(artboard->bounds()) : ArtboardRect();
}

void Artboard::setBounds(const ArtboardRect& bounds) {
  if (aip::Artboard* artboard = impl()) artboard->setBounds(*syncRectImpl(bounds));
}

ArtboardPoint Artboard::rulerOrigin() const {
  aip::Artboard* artboard = impl();
  return artboard ? makeArtboardPoint(artboard->rulerOrigin()) : ArtboardPoint();
}

void Artboard::setRulerOrigin(const ArtboardPoint& origin) {
  if (aip::Artboard* artboard = impl()) artboard->setRulerOrigin(*syncXYImpl(origin));
}

std::string Artboard::name() const {
  aip::Artboard* artboard = impl();
  return artboard ? artboard->name() : std::string();
}

void Artboard::setName(const std::string& name) {
  if (aip::Artboard* artboard = impl()) artboard->setName(name);
}

bool Artboard::isActive() const {
  aip::Artboard* artboard = impl();
  return artboard && artboard->isActive();
}

std::vector<std::shared_ptr<Art>> Artboard::touchingArt() const {
  std::vector<std::shared_ptr<Art>> touching;
  aip::Artboard* artboard = impl();
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  aip::DocumentState* document = app ? app->currentDocument() : nullptr;
  if (!artboard || !document) return touching;
  const aip::ArtboardRect bounds = artboard->bounds();
  const int32_t layers = document->layerCount();
  for (int32_t i = 0; i < layers; ++i) {
    // The loop keeps `i` non-negative, so the cast to the host's unsigned index never wraps.
    const std::unique_ptr<aip::Layer> layer(document->layer(static_cast<uint32_t>(i)));
    aip::Art* first = layer ? layer->art() : nullptr;
    // The layer's art is cloned so the walk owns what it releases or deletes.
    if (first) visit(std::unique_ptr<aip::Art>(first->clone()), bounds, touching);
  }
  return touching;
}

Artboard makeArtboard(aip::Artboard*& artboard) { return Artboard(artboard); }

}  // namespace core
}  // namespace qen
