// Isolation mode, the dictionary, unique id and universal identifier of an implementation art.
#include <memory>

#include "core/art/aipArt.h"
#include "core/art/aipDictionaryHolders.h"
#include "core/art/aipDocumentState.h"
#include "core/art/aipHolderScheme.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIIsolationModeSuite.h"
#include "platform/host/AIUUIDSuite.h"

namespace qen {
namespace aip {

namespace {

// Length of the byte array the host's UUID call fills.
constexpr size_t kUUIDSize = 16;

// The parent to ask instead of the art: one below the layer's own group; null otherwise.
Art* askableParent(const Art& art) {
  std::unique_ptr<Art> parent(art.parent());
  // release() hands ownership to the caller. A parent for which hostEntry148 is true is freed here
  // and null returned, so the parent recursions in this file stop there.
  return parent && !parent->hostEntry148() ? parent.release() : nullptr;
}

}  // namespace

// Asks the host about this art first, then climbs one parent per recursion until one can be
// isolated or no askable parent is left.
bool Art::canIsolate() const {
  const AIIsolationModeSuite* isolation = hostSuite<AIIsolationModeSuite>();
  if (!valid_ || !isolation) return false;
  if (isolation->CanIsolateArt(handle_)) return true;
  std::unique_ptr<Art> parent(askableParent(*this));
  return parent && parent->canIsolate();
}

bool Art::isolate(bool flag) {
  const AIIsolationModeSuite* isolation = hostSuite<AIIsolationModeSuite>();
  if (!valid_ || !isolation) return false;
  // Isolates the nearest art the host accepts, this one or an ancestor; `flag` reaches the host as
  // 1 or 0.
  if (isolation->CanIsolateArt(handle_)) return QEN_HOST_CALL(isolation, IsolateArt, handle_, flag ? 1 : 0);
  std::unique_ptr<Art> parent(askableParent(*this));
  return parent && parent->isolate(flag);
}

bool Art::isInIsolatedArt() const {
  const AIIsolationModeSuite* isolation = hostSuite<AIIsolationModeSuite>();
  if (!valid_ || !isolation) return false;
  if (isolation->IsIsolatedArt(handle_)) return true;
  // The last test below walks all the way up, not stopping where askableParent does, comparing
  // each ancestor with the document's isolated art.
  std::unique_ptr<Art> parent(askableParent(*this));
  if (parent && parent->isInIsolatedArt()) return true;
  IllustratorApp* app = IllustratorApp::instance();
  DocumentState* document = app ? app->currentDocument() : nullptr;
  // Null when the document is not in isolation mode or the host gives no art.
  const std::unique_ptr<Art> isolated(document ? document->isolatedArt() : nullptr);
  if (!isolated) return false;
  for (std::unique_ptr<Art> up(this->parent()); up; up.reset(up->parent()))
    if (up->equals(isolated.get())) return true;
  return false;
}

Art* DocumentState::isolatedArt() const {
  const AIIsolationModeSuite* isolation = hostSuite<AIIsolationModeSuite>();
  HostArtHandle art = nullptr;
  if (!isolation || !isolation->IsInIsolationMode() || !QEN_HOST_CALL(isolation, GetIsolatedArt, &art, nullptr) || !art)
    return nullptr;
  return new Art(art);
}

IllustratorDictionary* Art::dictionary() {
  // Fetched once and cached; it stays null for invalid art.
  if (!dictionary_ && valid_) dictionary_ = IllustratorDictionary::ofArt(handle_);
  return dictionary_;
}

IllustratorDictionary* Art::retainedDictionary() { return retainShared(dictionary()); }

UID* Art::uid() const { return uidForArt(handle_); }

std::vector<uint8_t> Art::uuid() const {
  std::vector<uint8_t> bytes(kUUIDSize, 0);
  const AIUUIDSuite* uuids = hostSuite<AIUUIDSuite>();
  // On failure a fresh zero-filled vector is returned, so nothing the failed call wrote escapes;
  // both paths give 16 bytes.
  if (!valid_ || !uuids || !QEN_HOST_CALL(uuids, GetArtUUID, handle_, bytes.data()))
    return std::vector<uint8_t>(kUUIDSize, 0);
  return bytes;
}

}  // namespace aip
}  // namespace qen
