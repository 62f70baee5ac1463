#include "core/art/Art.h"

#include <memory>

#include "core/art/Layer.h"
#include "core/art/SharedRecord.h"
#include "core/art/aipArt.h"
#include "core/art/aipLayer.h"
#include "core/plugin/EnumConverters.h"
#include "core/plugin/RegisteredHandle.h"
#include "core/text/TextArt.h"
#include "platform/host/AIArtSuite.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntArtData, HostArtHandle, &__IntCoreGlobals::artRegistry>;

// The art attribute bits setAttributes sets or clears, in order; 0x100, 0x200 and 0x800 are left.
constexpr int32_t kSettableAttributes[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x400};
constexpr int32_t kLastArtAttribute = 0x800;

// The record's part in `field`, made on its first request; null without a record or parts.
template <class Part>
Part* partOf(__IntArtData* record, Part* __IntArtData::*field) {
  if (!record || !record->hasParts) return nullptr;
  Part*& part = record->*field;
  if (!part) {
    part = new Part(record);
    record->partsMade = true;
  }
  return part;
}

// The art the host names through `entry` from `art`, as a new handle.
void navigate(const aip::Art* art, aip::Art::Navigation entry, Art*& out) {
  const HostArtHandle found = art ? art->neighbour(entry) : nullptr;
  out = found ? new Art(found) : nullptr;
}

}  // namespace

// --- Record ----------------------------------------------------------------------------------

__IntArtData::__IntArtData(bool withParts) {
  if (withParts) makeParts();
}

void __IntArtData::makeParts() { hasParts = true; }

namespace {

// Deletes what the record owns: the parts and the text view it has made, in the order of its
// fields, then the implementation object. Apart, so that the record's destructor stays small where
// the record owns nothing. The fields stay plain pointers: a record that has made nothing, the
// common case on the art walk, is destroyed without a test per field.
[[gnu::noinline]] void deleteOwned(__IntArtData& record) {
  if (record.partsMade) {
    delete record.pluginGroupPart;  // the record owns its parts
    delete record.maskPart;         // the record owns its parts
    delete record.meshPart;         // the record owns its parts
    delete record.pathPart;         // the record owns its parts
    delete record.placedPart;       // the record owns its parts
    delete record.rasterPart;       // the record owns its parts
    delete record.textArt;          // the record owns its text view
  }
  delete record.art;  // the record owns its implementation object (unless kept in its own block)
}

}  // namespace

__IntArtData::~__IntArtData() {
  if (partsMade || art) deleteOwned(*this);
  key = nullptr;
}

namespace {

// The implementation object of a record that keeps it in its own block.
struct ArtObjectSlot {
  explicit ArtObjectSlot(HostArtHandle handle) : object(handle) {}
  aip::Art object;
};

// A record with parts whose implementation object lives in the same block: `art` points at the
// slot's object, which is destroyed with the block, after the record and its parts, instead of
// being deleted.
struct ArtRecordWithObject final : ArtObjectSlot, __IntArtData {
  explicit ArtRecordWithObject(HostArtHandle handle) : ArtObjectSlot(handle) {
    art = &object;
    makeParts();
  }
  ~ArtRecordWithObject() override { art = nullptr; }
};

}  // namespace

// --- Handle ----------------------------------------------------------------------------------

Art::Art() : data(new __IntArtData(true)) {}

Art::Art(aip::Art*& art) : data(new __IntArtData()) {
  if (adoptImpl<Registered>(data, art, art ? art->hostHandle() : nullptr, &__IntArtData::art)) data->makeParts();
}

Art::Art(HostArtHandle handle) {
  Registered::Registry_* records = handle ? Registered::registry() : nullptr;
  data = records ? Registered::shareOrMake(*records, handle, [handle] { return new ArtRecordWithObject(handle); })
                 : new __IntArtData();
}

QEN_SHARED_HANDLE_LIFETIME(Art, __IntArtData, art)

bool Art::dispose() {
  aip::Art* art = impl();
  return art && art->dispose();
}

bool Art::removeChildren() {
  const int32_t type = artType();
  if (type != GroupArtType && type != CompoundPathArtType) return false;
  Art* firstOut = nullptr;
  firstChild(firstOut);
  const std::unique_ptr<Art> first(firstOut);
  if (first) {
    for (ArtIterator children(*first); !children.atEnd(); children.next()) {
      Art* childOut = nullptr;
      children.current(childOut);
      const std::unique_ptr<Art> child(childOut);
      if (child) child->dispose();
    }
  }
  return true;
}

HostArtHandle Art::hostHandle() const {
  aip::Art* art = impl();
  return art ? art->hostHandle() : nullptr;
}

bool Art::isEmpty() const { return !impl(); }

bool Art::isValid() {
  aip::Art* art = impl();
  return art && art->isValid();
}

bool Art::operator==(const Art& other) const {
  return equalHandles(data, other.data, &__IntArtData::art,
                      [](const aip::Art& art, const aip::Art* another) { return art.equals(another); });
}

bool Art::operator!=(const Art& other) const { return !(*this == other); }

int32_t Art::artType() const {
  aip::Art* art = impl();
  return art ? artTypeFromHost(art->hostType()) : 0;
}

#define QEN_ART_PART_ACCESSOR(Part, field) \
  Part* Art::field() const { return partOf(data, &__IntArtData::field); }
QEN_ART_PART_ACCESSOR(ArtPluginGroupPart, pluginGroupPart)
QEN_ART_PART_ACCESSOR(ArtMaskPart, maskPart)
QEN_ART_PART_ACCESSOR(ArtMeshPart, meshPart)
QEN_ART_PART_ACCESSOR(ArtPathPart, pathPart)
QEN_ART_PART_ACCESSOR(ArtPlacedPart, placedPart)
QEN_ART_PART_ACCESSOR(ArtRasterPart, rasterPart)
QEN_ART_PART_ACCESSOR(TextArt, textArt)
#undef QEN_ART_PART_ACCESSOR

QEN_HANDLE_ACTION(Art, select)
QEN_HANDLE_ACTION(Art, deselect)
QEN_HANDLE_QUERY(Art, isSelected)
QEN_HANDLE_QUERY(Art, isFullySelected)
QEN_HANDLE_SETTER(Art, setSelected)
QEN_HANDLE_QUERY(Art, isUnlocked)
QEN_HANDLE_SETTER(Art, setUnlocked)
QEN_HANDLE_QUERY(Art, isLocked)
QEN_HANDLE_SETTER(Art, setLocked)
QEN_HANDLE_QUERY(Art, isHidden)
QEN_HANDLE_SETTER(Art, setHidden)
QEN_HANDLE_QUERY(Art, hasSelectedAncestor)
QEN_HANDLE_QUERY(Art, hasLockedAncestor)
QEN_HANDLE_QUERY(Art, hasHiddenAncestor)

int32_t Art::attributes() const {
  int32_t attributes = 0;
  for (int32_t bit = 0x1; bit <= kLastArtAttribute; bit <<= 1)
    if (hasAttributes(bit)) attributes |= bit;
  return attributes;
}

void Art::setAttributes(int32_t attributes) {
  for (int32_t bit : kSettableAttributes) setAttribute(bit, (attributes & bit) != 0);
}

bool Art::hasAttributes(int32_t attributes) const {
  aip::Art* art = impl();
  return art && art->hasAttributes(artAttributesToHost(attributes));
}

void Art::setAttribute(int32_t attributes, bool value) {
  if (aip::Art* art = impl()) art->setAttributes(artAttributesToHost(attributes), value);
}

void Art::layer(Layer*& out) const {
  aip::Art* art = impl();
  aip::Layer* layer = art ? art->layer() : nullptr;
  out = layer ? new Layer(makeLayer(layer)) : nullptr;
}

int32_t Art::childCount() const {
  aip::Art* art = impl();
  return art ? art->childCount() : 0;
}

void Art::parent(Art*& out) const { navigate(impl(), &AIArtSuite::GetArtParent, out); }
void Art::firstChild(Art*& out) const { navigate(impl(), &AIArtSuite::GetArtFirstChild, out); }
void Art::lastChild(Art*& out) const { navigate(impl(), &AIArtSuite::GetArtLastChild, out); }
void Art::nextSibling(Art*& out) const { navigate(impl(), &AIArtSuite::GetArtSibling, out); }
void Art::priorSibling(Art*& out) const { navigate(impl(), &AIArtSuite::GetArtPriorSibling, out); }

std::vector<std::shared_ptr<Art>> Art::matchingArt(const std::vector<MatchArtSpec>& specs) const {
  aip::Art* art = impl();
  if (!art) return {};
  return matchArt(specs, [art](const HostMatchingArtSpec* records, uint16_t count, std::vector<HostArtHandle>& found) {
    return art->matchingArtInside(records, count, found);
  });
}

// --- Bridges ---------------------------------------------------------------------------------

Art makeArt(aip::Art*& art) { return Art(art); }

Art* newArt(aip::Art* art) {
  if (!art) return nullptr;
  aip::Art* offered = art;
  Art* handle = new Art(offered);
  // Without registries the record does not take the object; nobody else would delete it.
  deleteUnlessTaken(handle->data, offered, &__IntArtData::art);
  return handle;
}

std::vector<std::shared_ptr<Art>> matchArt(const std::vector<MatchArtSpec>& specs, const ArtMatchQuery& query) {
  std::vector<std::shared_ptr<Art>> arts;
  if (specs.empty()) return arts;
  const std::vector<HostMatchingArtSpec> records = hostMatchSpecs(specs);
  if (records.empty()) return arts;
  std::vector<HostArtHandle> found;
  if (!query(records.data(), static_cast<uint16_t>(records.size()), found)) return arts;
  arts.reserve(found.size());
  // Each match registers a record: the registry grows once for all of them.
  if (Registered::Registry_* records = Registered::registry()) records->reserve(records->size() + found.size());
  // The record registered for the art is shared; a new one holds its own object over the handle.
  for (HostArtHandle match : found) arts.push_back(std::allocate_shared<Art>(aip::RecycledAllocator<Art>(), match));
  return arts;
}

__IntArtData* accessSharedData(const Art& art) { return art.data; }

// --- Iterator --------------------------------------------------------------------------------

__IntArtIterData::~__IntArtIterData() = default;

ArtIterator::ArtIterator(const Art& start) : data(new __IntArtIterData()) {
  __IntArtData* record = accessSharedData(start);
  if (record && record->art) data->walker.reset(new aip::ArtIterator(record->art));
}

ArtIterator::~ArtIterator() = default;

bool ArtIterator::atEnd() const { return !data->walker || data->walker->atEnd(); }

void ArtIterator::current(Art*& out) const {
  aip::Art* current = atEnd() ? nullptr : data->walker->current();
  // The caller may dispose of the art it is handed.
  if (current) data->walker->fetchNext();
  out = current ? newArt(current->clone()) : nullptr;
}

void ArtIterator::next() {
  if (data->walker) data->walker->next();
}

}  // namespace core
}  // namespace qen
