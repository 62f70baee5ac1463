/*
 * Implements the art object over a host art handle, and a walker over its siblings. An Art keeps a
 * validity flag that dispose and isValid clear, and that attribute, layer, child count and
 * matching queries check first. Navigation answers new Art objects the caller owns. Selection set
 * on a group or compound path is pushed down to every descendant. ArtIterator borrows its start
 * art, owns each neighbour it fetches, and steps through the shared SiblingWalk helpers.
 */
#include "core/art/aipArt.h"

#include <cstring>
#include <memory>
#include <vector>

#include "core/art/SiblingWalk.h"
#include "core/art/aipDictionaryHolders.h"
#include "core/art/aipLayer.h"
#include "core/host/SuitePointers.h"
#include "core/text/aipTextArt.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/AIMatchingArtSuite.h"
#include "platform/host/AIMdMemorySuite.h"
#include "platform/host/HostArt.h"

namespace qen {
namespace aip {

namespace {

// A new object over the art `entry` answers for `art`; null on error or a null answer.
Art* navigate(const Art& art, Art::Navigation entry) {
  // Each call makes a new Art the caller owns, even for the same host art.
  const HostArtHandle found = art.neighbour(entry);
  return found ? new Art(found) : nullptr;
}

// Walks up from the art's parent; true at the first ancestor that passes `test`.
bool anyAncestor(const Art& art, bool (Art::*test)() const) {
  // Each parent() is a new object; reset deletes the previous one only after the next parent has
  // been fetched from it.
  std::unique_ptr<Art> ancestor(art.parent());
  while (ancestor) {
    if (((*ancestor).*test)()) return true;
    ancestor.reset(ancestor->parent());
  }
  return false;
}

}  // namespace

void Art::releaseHolders() {
  delete textArt_;  // the art owns its text view
  textArt_ = nullptr;
  // Giving back the dictionary count and clearing both pointers makes a second call do nothing.
  if (dictionary_) dictionary_->release();
  dictionary_ = nullptr;
}

TextArt* Art::textArt() {
  // The text view is made on first request and kept until releaseHolders deletes it.
  if (!textArt_) textArt_ = new TextArt(this, false);
  return textArt_;
}

Art* Art::clone() const {
  // Only the handle and the validity flag are copied; the text view and dictionary are not shared
  // with the copy.
  Art* copy = new Art(handle_);
  copy->valid_ = valid_;
  return copy;
}

bool Art::dispose() {
  if (!valid_) return false;
  // The flag is cleared before the host call, so even a failed dispose leaves the art invalid.
  valid_ = false;
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  return arts && QEN_HOST_CALL(arts, DisposeArt, handle_);
}

bool Art::isValid() {
  if (!valid_) return false;
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  // Once false, the flag stays false: later calls return before asking the host.
  valid_ = arts && arts->ValidArt(handle_, 1) != 0;
  return valid_;
}

// Compares host handles; this art must be valid, while `other` is not checked for validity.
bool Art::equals(const Art* other) const { return valid_ && other && other->handle_ == handle_; }

void Art::select() { setAttributes(kHostArtSelection, true); }
void Art::deselect() { setAttributes(kHostArtSelection, false); }
bool Art::isSelected() const { return hasAttributes(kHostArtSelected); }

void Art::setSelected(bool selected) {
  if (selected)
    select();
  else
    deselect();
}

bool Art::isFullySelected() const { return hasAttributes(kHostArtFullySelected); }
bool Art::isUnlocked() const { return valid_ && !isLocked(); }
void Art::setUnlocked(bool unlocked) { setLocked(!unlocked); }
bool Art::isLocked() const { return hasAttributes(kHostArtLocked); }
void Art::setLocked(bool locked) { setAttributes(kHostArtLocked, locked); }
bool Art::isHidden() const { return hasAttributes(kHostArtHidden); }
void Art::setHidden(bool hidden) { setAttributes(kHostArtHidden, hidden); }
bool Art::hasSelectedAncestor() const { return anyAncestor(*this, &Art::isSelected); }
bool Art::hasLockedAncestor() const { return anyAncestor(*this, &Art::isLocked); }
bool Art::hasHiddenAncestor() const { return anyAncestor(*this, &Art::isHidden); }

bool Art::hasAttributes(int32_t mask) const {
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  int32_t attributes = 0;
  if (!valid_ || !arts || !QEN_HOST_CALL(arts, GetArtUserAttr, handle_, mask, &attributes)) return false;
  // True when any bit of the mask is set, e.g. mask 0b0110 with attributes 0b0100 answers true.
  return (attributes & mask) != 0;
}

void Art::setAttributes(int32_t mask, bool value) {
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  if (!valid_ || !arts || !QEN_HOST_CALL(arts, SetArtUserAttr, handle_, mask, value ? mask : 0)) return;
  // Only a change touching the selection bit goes on, and only groups and compound paths pass it
  // down.
  if (!(mask & kHostArtSelection)) return;
  const int16_t type = hostType();
  if (type != kHostGroupArt && type != kHostCompoundPathArt) return;
  // Each child repeats this, so the selection reaches every art below.
  std::unique_ptr<Art> first(firstChild());
  for (ArtIterator children(first.get()); !children.atEnd(); children.next())
    children.current()->setAttributes(kHostArtSelection, value);
}

Layer* Art::layer() const {
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  HostLayerHandle layer = nullptr;
  if (!valid_ || !arts || !QEN_HOST_CALL(arts, GetLayerOfArt, handle_, &layer) || !layer) return nullptr;
  return new Layer(layer);
}

// Counts along the host's sibling chain, without an object per child.
int32_t Art::childCount() const {
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  HostArtHandle child = nullptr;
  if (!valid_ || !arts || !QEN_HOST_CALL(arts, GetArtFirstChild, handle_, &child)) return 0;
  int32_t count = 0;
  while (child) {
    ++count;
    HostArtHandle next = nullptr;
    // A failed sibling query ends the count with the children found so far.
    if (!QEN_HOST_CALL(arts, GetArtSibling, child, &next)) break;
    child = next;
  }
  return count;
}

Art* Art::parent() const { return navigate(*this, &AIArtSuite::GetArtParent); }
Art* Art::firstChild() const { return navigate(*this, &AIArtSuite::GetArtFirstChild); }
Art* Art::lastChild() const { return navigate(*this, &AIArtSuite::GetArtLastChild); }
Art* Art::nextSibling() const { return navigate(*this, &AIArtSuite::GetArtSibling); }
Art* Art::priorSibling() const { return navigate(*this, &AIArtSuite::GetArtPriorSibling); }

ArtIterator Art::siblings() { return ArtIterator(this); }

utils::Vector<Art*>* Art::matchingArtInside(const HostMatchingArtSpec* specs, uint16_t count) const {
  std::vector<HostArtHandle> handles;
  // The caller owns the vector and every Art in it; null when the match fails.
  if (!matchingArtInside(specs, count, handles)) return nullptr;
  auto* arts = new utils::Vector<Art*>();
  arts->items().reserve(handles.size());
  for (HostArtHandle handle : handles) arts->pushBack(new Art(handle));
  return arts;
}

bool Art::matchingArtInside(const HostMatchingArtSpec* specs, uint16_t count, std::vector<HostArtHandle>& out) const {
  const AIMatchingArtSuite* matching = hostSuite<AIMatchingArtSuite>();
  if (!valid_ || !matching) return false;
  return matchArt(
      specs, count,
      [&](const HostMatchingArtSpec* records, int16_t n, HostArtMatches* matches, int32_t* found) {
        const HostErr result = matching->GetMatchingArtFromArt(handle_, records, n, matches, found);
        QEN_HOST_RESULT(AIMatchingArtSuite, GetMatchingArtFromArt, result);
        return result;
      },
      out);
}

bool matchArt(const HostMatchingArtSpec* specs, uint16_t count, const MatchQuery& query,
              std::vector<HostArtHandle>& out) {
  std::vector<HostMatchingArtSpec> records(count);
  // The copy is skipped for zero specs, so a null `specs` with count 0 is never read.
  if (count) std::memcpy(records.data(), specs, count * sizeof(HostMatchingArtSpec));
  HostArtMatches matches = nullptr;
  int32_t found = 0;
  // Any host error answers false and leaves `out` untouched.
  if (query(records.data(), static_cast<int16_t>(count), &matches, &found) != kHostNoErr) return false;
  out.clear();
  // The host's handle points at `found` art handles, which are copied out before the handle is
  // disposed below.
  if (matches && found > 0) out.assign(*matches, *matches + found);
  const AIMdMemorySuite* memory = hostSuite<AIMdMemorySuite>();
  if (matches && memory) QEN_HOST_CALL(memory, MdMemoryDisposeHandle, matches);
  return true;
}

// --- Sibling walker ------------------------------------------------------------------------

ArtIterator::ArtIterator(Art* start) : start_(start), current_(start), prior_(nullptr), next_(nullptr) {}

ArtIterator::~ArtIterator() {
  // Each fetched art is deleted; the start is left alone unless ownsStart_ is set.
  drop(current_);
  drop(prior_);
  drop(next_);
  if (ownsStart_) delete start_;  // the walker owns its start only when the flag says so
}

void ArtIterator::drop(Art* art) const {
  if (art != start_) delete art;  // the walker owns the arts it fetched; the start is the caller's
}

void ArtIterator::fetchNext() {
  // Fetches the next sibling only when there is a current art and none is held ahead.
  if (current_ && !next_) next_ = current_->nextSibling();
}

void ArtIterator::next() {
  // After a step, prior_ holds the old current art, current_ the old next one and next_ is null
  // until fetched; the old prior_ is deleted unless it is the start.
  stepLazily(start_, prior_, current_, next_, [](const Art& art) { return art.nextSibling(); });
}

void ArtIterator::previous() {
  // The same step with the roles swapped: next_ is the art behind, so the old next_ is dropped and
  // prior_ is left null.
  stepLazily(start_, next_, current_, prior_, [](const Art& art) { return art.priorSibling(); });
}

}  // namespace aip
}  // namespace qen
