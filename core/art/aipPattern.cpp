/*
 * Implements the pattern and symbol objects. Each holds a host pattern handle and a valid flag,
 * and every method checks the flag and its suite before calling the host. Three helpers carry the
 * shared steps, so Pattern and Symbol differ only in the suite and entry they pass. readArt wraps
 * an answered art handle in a new caller-owned Art, disposeWith clears the flag only after a
 * successful delete, and validateWith turns the host's validate answer into the flag. Coordinates
 * move between artboard and host units through the current document scale.
 */
#include "core/art/aipPattern.h"

#include "core/art/aipArt.h"
#include "core/art/aipDocumentState.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/AIEntrySuite.h"
#include "platform/host/AIPatternSuite.h"
#include "platform/host/AISymbolSuite.h"

namespace qen {
namespace aip {

namespace {

// A new art over the handle the host answers through `read`; null on error or a null answer.
template <class Suite, class Read>
Art* readArt(bool valid, const Suite* suite, Read read) {
  HostArtHandle art = nullptr;
  // A call that succeeds but answers a null handle also yields null, so callers need only test the
  // pointer.
  if (!valid || !suite || !read(*suite, &art) || !art) return nullptr;
  return new Art(art);
}

// `remove` asks the host to delete; success clears the flag.
template <class Suite, class Remove>
bool disposeWith(bool& valid, const Suite* suite, Remove remove) {
  // A failed delete leaves the flag set, so the object can still be used or disposed of again.
  if (!valid || !suite || !remove(*suite)) return false;
  valid = false;
  return true;
}

// The host's answer for the handle becomes the flag; an invalid object stays so.
template <class Suite>
bool validateWith(bool& valid, const Suite* suite, uint8_t (*Suite::*validate)(HostPatternHandle),
                  HostPatternHandle handle) {
  // Once invalid, the object stays invalid without asking the host. A missing suite also turns the
  // flag false.
  if (!valid) return false;
  valid = suite && (suite->*validate)(handle) != 0;
  return valid;
}

}  // namespace

Pattern::Pattern(HostPatternHandle handle) : handle_(handle) {
  // Each suite is asked for once here so it is acquired before first use; the answers are
  // discarded.
  hostSuite<AIArtSuite>();
  hostSuite<AIEntrySuite>();
  hostSuite<AIPatternSuite>();
  hostSuite<AIUnicodeStringSuite>();
}

// Only the flag and the handle are copied. Both objects name the same host pattern, but disposing
// of one clears only its own flag.
Pattern::Pattern(const Pattern& other) : valid_(other.valid_), handle_(other.handle_) {}

Pattern::~Pattern() {}

Pattern* Pattern::clone() const { return new Pattern(*this); }

bool Pattern::dispose() {
  return disposeWith(valid_, hostSuite<AIPatternSuite>(),
                     [&](const AIPatternSuite& suite) { return QEN_HOST_CALL(&suite, DeletePattern, handle_); });
}

bool Pattern::isValid() {
  return validateWith(valid_, hostSuite<AIPatternSuite>(), &AIPatternSuite::ValidatePattern, handle_);
}

Art* Pattern::art() const {
  return readArt(valid_, hostSuite<AIPatternSuite>(), [&](const AIPatternSuite& suite, HostArtHandle* out) {
    return QEN_HOST_CALL(&suite, GetPatternArt, handle_, out);
  });
}

void Pattern::setArt(const Art* art) {
  const AIPatternSuite* suite = hostSuite<AIPatternSuite>();
  // Nothing happens for a null art, an invalid object or a missing suite, and the host call's
  // result is dropped.
  if (valid_ && suite && art) QEN_HOST_CALL(suite, SetPatternArt, handle_, art->hostHandle());
}

std::string Pattern::name() const {
  const AIPatternSuite* suite = hostSuite<AIPatternSuite>();
  if (!valid_ || !suite) return "";
  HostString name = HostString::fromBytes("", 0);
  // An empty string answers both an invalid object and a failed host call.
  if (!QEN_HOST_CALL(suite, GetPatternName, handle_, name.handle())) return "";
  return hostStringToUtf8(name);
}

void Pattern::setName(const std::string& name) {
  const AIPatternSuite* suite = hostSuite<AIPatternSuite>();
  // The temporary host string lives until the end of this full expression, so its handle stays
  // usable for the call.
  if (valid_ && suite) QEN_HOST_CALL(suite, SetPatternName, handle_, utf8ToHostString(name).handle());
}

ArtboardRect Pattern::tileBounds() const {
  const AIPatternSuite* suite = hostSuite<AIPatternSuite>();
  HostRealRect bounds{0.0, 0.0, 0.0, 0.0};
  if (!valid_ || !suite || !QEN_HOST_CALL(suite, GetPatternTileBounds, handle_, &bounds)) return ArtboardRect();
  // Each side of the host bounds is multiplied by the document scale: with a scale of 2, a host
  // left of 10 becomes 20. placeInstance goes the other way by dividing.
  const double scale = currentDocumentScale();
  return ArtboardRect(
      HostRealRect{bounds.left * scale, bounds.top * scale, bounds.right * scale, bounds.bottom * scale});
}

bool Pattern::hostEntry68() const {
  const AIPatternSuite* suite = hostSuite<AIPatternSuite>();
  // The entry takes the handle by address, so a local copy is passed rather than the member.
  const HostPatternHandle handle = handle_;
  return valid_ && suite && suite->CountPatternUses(&handle, 0) != 0;
}

bool Pattern::hostEntry60() const {
  const AIPatternSuite* suite = hostSuite<AIPatternSuite>();
  return valid_ && suite && QEN_HOST_CALL(suite, TouchPattern, handle_);
}

// Pattern's constructor has already acquired the other suites; this adds the symbol suite.
Symbol::Symbol(HostPatternHandle handle) : Pattern(handle) { hostSuite<AISymbolSuite>(); }

Symbol::Symbol(const Symbol& other) : Pattern(other) {}

Pattern* Symbol::clone() const { return new Symbol(*this); }

bool Symbol::dispose() {
  // Uses the symbol suite's delete, with the same flag handling as Pattern.
  return disposeWith(valid_, hostSuite<AISymbolSuite>(),
                     [&](const AISymbolSuite& suite) { return QEN_HOST_CALL(&suite, DeleteSymbolPattern, handle_); });
}

bool Symbol::isValid() {
  return validateWith(valid_, hostSuite<AISymbolSuite>(), &AISymbolSuite::ValidateSymbolPattern, handle_);
}

Art* Symbol::art() const {
  return readArt(valid_, hostSuite<AISymbolSuite>(), [&](const AISymbolSuite& suite, HostArtHandle* out) {
    return QEN_HOST_CALL(&suite, GetSymbolPatternArt, handle_, out);
  });
}

void Symbol::setArt(const Art* art) {
  const AISymbolSuite* suite = hostSuite<AISymbolSuite>();
  if (valid_ && suite && art) QEN_HOST_CALL(suite, SetSymbolPatternArt, handle_, art->hostHandle(), 0);
}

Art* Symbol::placeInstance(const ArtboardPoint& point, int16_t paintOrder, const Art* prep) const {
  const double scale = currentDocumentScale();
  // Artboard coordinates are divided by the document scale to reach host units: point (100, 40) at
  // scale 2 becomes (50, 20).
  const HostRealPoint at = ArtboardPoint(point.x / scale, point.y / scale).toHostRealPoint();
  return readArt(valid_, hostSuite<AISymbolSuite>(), [&](const AISymbolSuite& suite, HostArtHandle* out) {
    // A null prep is passed to the host as a null handle.
    return QEN_HOST_CALL(&suite, PlaceSymbolInstance, handle_, at.h, at.v, paintOrder,
                         prep ? prep->hostHandle() : nullptr, out);
  });
}

bool Symbol::hostEntry208() const {
  const AISymbolSuite* suite = hostSuite<AISymbolSuite>();
  // Any non-zero answer counts as true.
  return valid_ && suite && suite->IsSymbolPatternUsed(handle_) != 0;
}

bool Symbol::hostEntry192(const Art* art) const {
  const AISymbolSuite* suite = hostSuite<AISymbolSuite>();
  // A null art is passed as a null handle; the answer is whether the host call succeeded.
  return valid_ && suite && QEN_HOST_CALL(suite, FindSymbolInstance, handle_, art ? art->hostHandle() : nullptr);
}

}  // namespace aip
}  // namespace qen
