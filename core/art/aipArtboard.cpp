/*
 * Addresses each artboard of the current document only by its index. Every read or write opens a
 * fresh ArtboardList, fills an ArtboardProperties for that index, uses it and then lets the
 * destructors dispose of the properties and release the list. readProperties and writeProperties
 * hold the common checks, so each accessor supplies just a lambda. Coordinates are multiplied by
 * currentDocumentScale when read and divided by it when written. valid_ is cleared only by a
 * successful dispose.
 */
#include "core/art/aipArtboard.h"

#include "core/art/aipDocumentState.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIUnicodeStringSuite.h"

namespace qen {
namespace aip {

namespace {

// ArtboardProperties initialises but does not fill its object when given this index.
constexpr int32_t kUnfilled = -1;

// What `read` makes of a valid artboard's properties, or `neutral` when there are none or it fails.
template <class Value, class Read>
Value readProperties(const Artboard& artboard, Value neutral, Read read) {
  // If read fails, its partial output is dropped and neutral is returned instead. A missing suite,
  // an invalid artboard or properties the host could not fill also give neutral.
  const AIArtboardSuite* suite = hostSuite<AIArtboardSuite>();
  if (!suite || !artboard.isValid()) return neutral;
  const ArtboardProperties properties(*suite, artboard.index());
  Value value = neutral;
  if (!properties.filled() || !read(*suite, properties.filled(), value)) return neutral;
  return value;
}

// Runs `write` on a valid artboard's properties.
template <class Write>
void writeProperties(const Artboard& artboard, Write write) {
  // Runs nothing when the properties could not be filled; write gets a non-null object.
  const AIArtboardSuite* suite = hostSuite<AIArtboardSuite>();
  if (!suite || !artboard.isValid()) return;
  const ArtboardProperties properties(*suite, artboard.index());
  if (properties.filled()) write(*suite, properties.filled());
}

}  // namespace

ArtboardList::ArtboardList() {
  const AIArtboardSuite* suite = hostSuite<AIArtboardSuite>();
  // Reset to null on failure so the destructor and the other members never use a list the host did
  // not give.
  if (suite && !QEN_HOST_CALL(suite, GetArtboardList, &list_)) list_ = nullptr;
}

ArtboardList::~ArtboardList() {
  if (list_) QEN_HOST_CALL(hostSuite<AIArtboardSuite>(), ReleaseArtboardList, list_);
}

bool ArtboardList::count(int32_t& out) const {
  int32_t count = 0;
  if (!list_ || !QEN_HOST_CALL(hostSuite<AIArtboardSuite>(), CountArtboards, list_, &count)) return false;
  out = count;
  return true;
}

bool ArtboardList::activeIndex(int32_t& out) const {
  int32_t index = 0;
  if (!list_ || !QEN_HOST_CALL(hostSuite<AIArtboardSuite>(), GetActiveArtboardIndex, list_, &index)) return false;
  out = index;
  return true;
}

ArtboardProperties::ArtboardProperties(const AIArtboardSuite& suite, int32_t index) : suite_(suite) {
  // Nulled when initialisation fails, so the destructor disposes of only an object the host made.
  if (!QEN_HOST_CALL(&suite, InitArtboardProperties, &properties_)) properties_ = nullptr;
  if (!properties_ || index == kUnfilled) return;
  // The list is local and released when the constructor returns; only the filled properties
  // outlive it.
  const ArtboardList list;
  filled_ = list.get() && QEN_HOST_CALL(&suite, GetArtboardProperties, list.get(), index, properties_);
}

ArtboardProperties::~ArtboardProperties() {
  if (properties_) QEN_HOST_CALL(&suite_, DisposeArtboardProperties, properties_);
}

Artboard::Artboard(int32_t index) : index_(index) {
  hostSuite<AIArtboardSuite>();
  hostSuite<AIUnicodeStringSuite>();
}

Artboard::~Artboard() = default;

Artboard* Artboard::clone() const { return new Artboard(index_); }

int32_t Artboard::index() const { return index_; }

std::unique_ptr<ArtboardProperties> Artboard::properties() const {
  const AIArtboardSuite* suite = hostSuite<AIArtboardSuite>();
  if (!suite) return nullptr;
  // An invalid artboard still gets an initialised object, but one left unfilled.
  return std::unique_ptr<ArtboardProperties>(new ArtboardProperties(*suite, valid_ ? index_ : kUnfilled));
}

bool Artboard::dispose() {
  const AIArtboardSuite* suite = hostSuite<AIArtboardSuite>();
  if (!suite || !valid_) return false;
  const ArtboardList list;
  // valid_ is cleared only after the host deletes the artboard, so a failed deletion leaves this
  // object valid and able to try again.
  if (!list.get() || !QEN_HOST_CALL(suite, DeleteArtboard, list.get(), index_)) return false;
  valid_ = false;
  return true;
}

// Compares only indexes: an invalid other at the same index still matches, while an invalid this
// never matches.
bool Artboard::isSameArtboard(const Artboard* other) const { return valid_ && other && other->index() == index_; }

ArtboardRect Artboard::bounds() const {
  return readProperties(
      *this, ArtboardRect(), [](const AIArtboardSuite& suite, HostArtboardProperties properties, ArtboardRect& bounds) {
        HostRealRect position{0.0, 0.0, 0.0, 0.0};
        if (!QEN_HOST_CALL(&suite, GetPosition, properties, &position)) return false;
        const double scale = currentDocumentScale();
        // Example: a host left edge of 10 at scale 2 is reported as 20.
        bounds.setFromHostRealRect(
            HostRealRect{position.left * scale, position.top * scale, position.right * scale, position.bottom * scale});
        return true;
      });
}

void Artboard::setBounds(const ArtboardRect& bounds) {
  writeProperties(*this, [&](const AIArtboardSuite& suite, HostArtboardProperties properties) {
    const double scale = currentDocumentScale();
    // The inverse of bounds: at scale 2, an origin x of 20 and a width of 100 are sent as 10 and
    // 50.
    const ArtboardRect unscaled(ArtboardPoint(bounds.origin.x / scale, bounds.origin.y / scale),
                                Size(bounds.size.width / scale, bounds.size.height / scale));
    QEN_HOST_CALL(&suite, SetPosition, properties, unscaled.toHostRealRect());
  });
}

ArtboardPoint Artboard::rulerOrigin() const {
  return readProperties(*this, ArtboardPoint(),
                        [](const AIArtboardSuite& suite, HostArtboardProperties properties, ArtboardPoint& origin) {
                          HostRealPoint point{0.0, 0.0};
                          if (!QEN_HOST_CALL(&suite, GetRulerOrigin, properties, &point)) return false;
                          const double scale = currentDocumentScale();
                          origin = ArtboardPoint(point.h * scale, point.v * scale);
                          return true;
                        });
}

void Artboard::setRulerOrigin(const ArtboardPoint& origin) {
  writeProperties(*this, [&](const AIArtboardSuite& suite, HostArtboardProperties properties) {
    const double scale = currentDocumentScale();
    QEN_HOST_CALL(&suite, SetRulerOrigin, properties, HostRealPoint{origin.x / scale, origin.y / scale});
  });
}

std::string Artboard::name() const {
  return readProperties(*this, std::string(),
                        [](const AIArtboardSuite& suite, HostArtboardProperties properties, std::string& name) {
                          // An empty host string serves as the output buffer that GetName fills.
                          HostString text = HostString::fromBytes("", 0);
                          if (!QEN_HOST_CALL(&suite, GetName, properties, text.handle())) return false;
                          name = hostStringToUtf8(text);
                          return true;
                        });
}

void Artboard::setName(const std::string& name) {
  writeProperties(*this, [&](const AIArtboardSuite& suite, HostArtboardProperties properties) {
    HostString text = utf8ToHostString(name);
    QEN_HOST_CALL(&suite, SetName, properties, text.handle());
  });
}

bool Artboard::isActive() const {
  if (!valid_) return false;
  // A fresh list is needed because the active index belongs to the list; no list or a failing
  // query gives false.
  const ArtboardList list;
  int32_t active = 0;
  return list.activeIndex(active) && active == index_;
}

}  // namespace aip
}  // namespace qen
