// The geometric side of the public art handle: each operation converts its public values and
// forwards to the implementation art.
#include <cmath>
#include <memory>

#include "core/art/Art.h"
#include "core/art/Artboard.h"
#include "core/art/aipArt.h"
#include "core/art/aipArtboard.h"
#include "core/art/aipDocumentState.h"
#include "core/host/IllustratorApp.h"
#include "core/plugin/EnumConverters.h"
#include "core/plugin/HandleFactories.h"
#include "core/plugin/RegisteredHandle.h"

namespace qen {
namespace core {

namespace {

// One translation step: a public option bit and the host bit it becomes.
struct BitMapping {
  int32_t from;
  int32_t to;
};

// The host bits of the public bits listed in `table`; every other bit is dropped.
template <size_t N>
int32_t mapBits(int32_t options, const BitMapping (&table)[N]) {
  // Each table entry whose public bit is present ORs in its host bit. For example, options 0x6
  // against kBoundsOptions give 0x1 | 0x2 = 0x3. A public bit with no entry adds nothing.
  int32_t host = 0;
  for (const BitMapping& bit : table)
    if (options & bit.from) host |= bit.to;
  return host;
}

// Each public bounds bit from 0x2 to 0x80 moves one place lower. Public 0x1 has no entry, so it
// never reaches the host.
constexpr BitMapping kBoundsOptions[] = {{0x2, 0x1},   {0x4, 0x2},   {0x8, 0x4},  {0x10, 0x8},
                                         {0x20, 0x10}, {0x40, 0x20}, {0x80, 0x40}};
// Transform bits keep their value, except that public 0x8 becomes host 0x400 and public 0x10
// becomes host 0x8. No public bit produces host 0x10.
constexpr BitMapping kTransformOptions[] = {{0x1, 0x1},  {0x2, 0x2},   {0x4, 0x4},   {0x8, 0x400},
                                            {0x10, 0x8}, {0x20, 0x20}, {0x40, 0x40}, {0x80, 0x80}};
// Expansion bits 0x1 to 0x40 keep their value. Bits 0x80, 0x100 and 0x200 jump to host 0x4000,
// 0x8000 and 0x10000.
constexpr BitMapping kExpansionOptions[] = {{0x1, 0x1},      {0x2, 0x2},      {0x4, 0x4},   {0x8, 0x8},
                                            {0x10, 0x10},    {0x20, 0x20},    {0x40, 0x40}, {0x80, 0x4000},
                                            {0x100, 0x8000}, {0x200, 0x10000}};

// The placement goes through placementToHost and is narrowed to the 16-bit paint order that
// duplicate and reorder hand to the implementation.
int16_t paintOrderOf(int32_t placement) { return static_cast<int16_t>(placementToHost(placement)); }

using Registered = RegisteredHandle<__IntArtData, HostArtHandle, &__IntCoreGlobals::artRegistry>;

}  // namespace

int32_t boundsOptionsToHost(int32_t options) {
  int32_t host = mapBits(options, kBoundsOptions);
  // Public 0x10 maps to host 0x8, so this drops it whenever public 0x4 is also set. For example,
  // 0x14 maps to 0x2 | 0x8 = 0xA, and clearing 0x8 leaves 0x2.
  if (options & 0x4) host &= ~0x8;  // 0x10 counts only without 0x4
  return host;
}

int32_t transformOptionsToHost(int32_t options) { return mapBits(options, kTransformOptions); }
int32_t expansionOptionsToHost(int32_t options) { return mapBits(options, kExpansionOptions); }

// An empty handle yields the conversion of a default implementation rect rather than failing.
ArtboardRect Art::bounds() const {
  aip::Art* art = impl();
  return makeArtboardRect(art ? art->bounds() : aip::ArtboardRect());
}

ArtboardRect Art::altBounds() const {
  aip::Art* art = impl();
  return makeArtboardRect(art ? art->altBounds() : aip::ArtboardRect());
}

ArtboardRect Art::boundsWithOptions(int32_t options) const {
  aip::Art* art = impl();
  // The options are translated by boundsOptionsToHost before reaching the implementation. The same
  // holds in transformedBounds.
  return makeArtboardRect(art ? art->boundsWithOptions(boundsOptionsToHost(options)) : aip::ArtboardRect());
}

ArtboardRect Art::transformedBounds(const TransformMatrix& matrix, int32_t options) const {
  aip::ArtboardRect out;
  // `out` stays a default rect when the handle is empty; otherwise the implementation fills it in.
  if (aip::Art* art = impl()) art->transformedBounds(out, syncMatrixImpl(matrix), boundsOptionsToHost(options));
  return makeArtboardRect(out);
}

// Each of these four calls bounds() afresh, so reading all four asks the implementation four
// times.
double Art::left() const { return bounds().origin.x; }
double Art::top() const { return bounds().origin.y; }
double Art::width() const { return bounds().size.width; }
double Art::height() const { return bounds().size.height; }

double Art::area() const {
  aip::Art* art = impl();
  // The absolute value keeps the result non-negative whatever sign the implementation's measure
  // has. An empty handle gives 0.
  return art ? std::fabs(art->measureArea()) : 0.0;
}

double Art::length() const {
  aip::Art* art = impl();
  return art ? art->length() : 0.0;
}

// Collects the current document's artboards whose bounds overlap the art's bounds. The result is
// empty when there is no app, no current document, or the handle is empty.
std::vector<std::shared_ptr<Artboard>> Art::artboards() const {
  std::vector<std::shared_ptr<Artboard>> found;
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  aip::DocumentState* document = app ? app->currentDocument() : nullptr;
  if (isEmpty() || !document) return found;
  const ArtboardRect box = bounds();
  const int32_t count = document->artboardCount();
  for (int32_t i = 0; i < count; ++i) {
    aip::Artboard* made = document->artboardAt(i);
    // A slot with no artboard is skipped rather than ending the scan.
    if (!made) continue;
    const Artboard artboard = makeArtboard(made);
    if (artboard.bounds().overlaps(box)) found.push_back(std::make_shared<Artboard>(artboard));
  }
  return found;
}

// Picks the overlapping artboard with the largest intersection area. Because of `>=`, ties go to
// the later artboard in document order: with areas 10 and 10, the second wins. The caller owns the
// new Artboard in `out`, which is null when nothing qualifies.
void Art::bestArtboard(Artboard*& out) const {
  out = nullptr;
  const std::vector<std::shared_ptr<Artboard>> candidates = artboards();
  const ArtboardRect box = bounds();
  double bestArea = 0;
  const Artboard* best = nullptr;
  for (const std::shared_ptr<Artboard>& artboard : candidates) {
    ArtboardRect common;
    // Empty artboards, and those whose bounds yield no intersection, are never chosen.
    if (artboard->isEmpty() || !artboard->bounds().intersection(box, common)) continue;
    const double area = common.area();
    if (area >= bestArea) {
      bestArea = area;
      best = artboard.get();
    }
  }
  // A copy is made because `best` points into `candidates`, whose shared pointers go away on
  // return.
  if (best) out = new Artboard(*best);
}

void Art::duplicate(int32_t placement, const Art* relative, Art*& out) const {
  aip::Art* art = impl();
  // `out` is null for an empty handle. A null `relative` passes a null relative art to the
  // implementation.
  out = art ? newArt(art->duplicate(paintOrderOf(placement), relative ? relative->impl() : nullptr)) : nullptr;
}

// Returns false for an empty handle without touching `relative`.
bool Art::reorder(int32_t placement, const Art* relative) {
  aip::Art* art = impl();
  return art && art->reorder(paintOrderOf(placement), relative ? relative->impl() : nullptr);
}

// The record moves to the expanded art's handle, so that a handle made for the expanded art shares
// it and a later art under the old handle gets a record of its own. Should a record of the expanded
// art exist already, this one stays unregistered.
void Art::expand(int32_t options, int32_t steps) {
  aip::Art* art = impl();
  if (!art) return;
  const HostArtHandle before = art->hostHandle();
  // A failed expansion or an unchanged host handle leaves the record registered under its old key.
  if (!art->expand(expansionOptionsToHost(options), steps) || art->hostHandle() == before) return;
  // The record must leave the registry and lose its old key before it can be registered under the
  // new handle.
  Registered::remove(data);
  data->key = nullptr;
  Registered::Registry_* records = Registered::registry();
  __IntArtData* existing = nullptr;
  // When the registry is unavailable, the record stays unregistered with a null key.
  if (records && !records->get(art->hostHandle(), existing)) Registered::add(data, art->hostHandle());
}

void Art::rotateAbout(const Angle& angle, const ArtboardPoint& point, bool flag) {
  if (aip::Art* art = impl()) art->rotateAbout(*accessImpl(angle), *syncXYImpl(point), flag);
}

// Reference code 0 does nothing. Other codes are converted with rectPointTypeToHost.
void Art::rotateAboutReference(const Angle& angle, int32_t code, bool flag) {
  aip::Art* art = impl();
  if (art && code != 0)
    art->rotateAboutReference(*accessImpl(angle), static_cast<uint32_t>(rectPointTypeToHost(code)), flag);
}

void Art::rotate(const Angle& angle, bool flag) {
  if (aip::Art* art = impl()) art->rotate(*accessImpl(angle), flag);
}

void Art::scaleAbout(double sx, double sy, const ArtboardPoint& point, bool flag) {
  if (aip::Art* art = impl()) art->scaleAbout(sx, sy, *syncXYImpl(point), flag);
}

void Art::scaleAboutReference(double sx, double sy, int32_t code, bool flag) {
  aip::Art* art = impl();
  // As with rotation, reference code 0 is ignored and other codes are converted before the call.
  if (art && code != 0) art->scaleAboutReference(sx, sy, static_cast<uint32_t>(rectPointTypeToHost(code)), flag);
}

void Art::scale(double sx, double sy, bool flag) {
  if (aip::Art* art = impl()) art->scale(sx, sy, flag);
}

// The uniform variants pass one factor for both axes, so they share the empty-handle and zero-code
// behaviour of the two-factor methods.
void Art::scaleUniformAbout(double s, const ArtboardPoint& point, bool flag) { scaleAbout(s, s, point, flag); }
void Art::scaleUniformAboutReference(double s, int32_t code, bool flag) { scaleAboutReference(s, s, code, flag); }
void Art::scaleUniform(double s, bool flag) { scale(s, s, flag); }

void Art::translate(double dx, double dy, bool flag) {
  if (aip::Art* art = impl()) art->translate(dx, dy, flag);
}

void Art::moveByPoints(const ArtboardPoint& target, const ArtboardPoint& source, bool flag) {
  // Target comes first and source second, in the same order the implementation receives them.
  if (aip::Art* art = impl()) art->moveByPoints(*syncXYImpl(target), *syncXYImpl(source), flag);
}

// A code of 0 leaves the art where it is.
void Art::moveReferenceTo(const ArtboardPoint& point, int32_t code, bool flag) {
  aip::Art* art = impl();
  if (art && code != 0)
    art->moveReferenceTo(*syncXYImpl(point), static_cast<uint32_t>(rectPointTypeToHost(code)), flag);
}

void Art::transform(const TransformMatrix& matrix, bool flag) {
  if (aip::Art* art = impl()) art->transform(*syncMatrixImpl(matrix), flag);
}

// Through the implementation, which skips a disposed art instead of calling the host with its
// handle.
void Art::transformWithOptions(const TransformMatrix& matrix, int32_t options) {
  // The options go through kTransformOptions, so public 0x8 arrives as host 0x400.
  if (aip::Art* art = impl()) art->transformWithFlags(*syncMatrixImpl(matrix), transformOptionsToHost(options));
}

// Scales stroke weights by `factor`; an empty handle does nothing.
void Art::scaleStrokes(double factor, bool flag) {
  if (aip::Art* art = impl()) art->scaleStrokes(factor, flag);
}

}  // namespace core
}  // namespace qen
