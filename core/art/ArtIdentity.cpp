// Isolation mode, identity and host pass-throughs of the public art handle, forwarded to the
// implementation art, which answers neutrally for a disposed art instead of calling the host with
// its handle.
#include <algorithm>

#include "core/art/Art.h"
#include "core/art/Dictionary.h"
#include "core/art/UID.h"
#include "core/art/aipArt.h"
#include "core/art/aipDictionaryHolders.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIDimensionObjectSuite.h"
#include "platform/host/HostArt.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace core {

namespace {

// The host version (major, minor) from which dimension objects are looked for.
constexpr int32_t kDimensionMajor = 28;
constexpr int32_t kDimensionMinor = 1;

bool hostHasDimensionObjects() {
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  if (!app) return false;
  const int32_t major = app->appMajorVersion();
  return major > kDimensionMajor || (major == kDimensionMajor && app->appMinorVersion() >= kDimensionMinor);
}

}  // namespace

bool Art::canIsolate() const {
  aip::Art* art = impl();
  return art && art->canIsolate();
}

bool Art::isolate(bool flag) {
  aip::Art* art = impl();
  return art && art->isolate(flag);
}

bool Art::isInIsolatedArt() const {
  aip::Art* art = impl();
  return art && art->isInIsolatedArt();
}

// `out` becomes a new Dictionary owned by the caller, or null when there is no art or no holder.
// The holder obtained with a retain is released once the wrapper has been made from it.
void Art::dictionary(ai::Dictionary*& out) const {
  out = nullptr;
  aip::Art* art = impl();
  aip::IllustratorDictionary* holder = art ? art->retainedDictionary() : nullptr;
  if (!holder) return;
  out = new ai::Dictionary(ai::makeDictionary(holder));
  holder->release();
}

// Follows the same pattern as dictionary(): a caller-owned UID, or null, with the holder released
// after wrapping.
void Art::uid(UID*& out) const {
  out = nullptr;
  aip::Art* art = impl();
  aip::UID* holder = art ? art->uid() : nullptr;
  if (!holder) return;
  out = new UID(makeUID(holder));
  holder->release();
}

// All zero is what the host's failure leaves; no art has that identifier.
std::string Art::uuidText() const {
  aip::Art* art = impl();
  if (!art) return std::string();
  const std::vector<uint8_t> bytes = art->uuid();
  // An empty byte vector also passes all_of, so it too yields an empty string.
  if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte == 0; })) return std::string();
  return plat::uuidToString(bytes);
}

bool Art::isDimensionObject() const {
  aip::Art* art = impl();
  // The host type and version checks come first, so the dimension suite is looked up only for
  // group art on a new enough host.
  if (!art || art->hostType() != kHostGroupArt || !hostHasDimensionObjects()) return false;
  const AIDimensionObjectSuite* dimensions = aip::hostSuite<AIDimensionObjectSuite>();
  return dimensions && dimensions->IsDimensionObject(art->hostHandle()) != 0;
}

// Defines each query in QEN_ART_HOST_QUERIES. An empty handle gets the listed neutral value, so
// hostEntry300 answers 0 and the others false.
#define QEN_DEFINE_ART_HOST_QUERY(Type, name, neutral) \
  Type Art::name() const { \
    aip::Art* art = impl(); \
    return art ? art->name() : neutral; \
  }
QEN_ART_HOST_QUERIES(QEN_DEFINE_ART_HOST_QUERY)
#undef QEN_DEFINE_ART_HOST_QUERY

void Art::enableHostEntry296() {
  // Enable and disable share one setter and differ only in the flag passed.
  if (aip::Art* art = impl()) art->setHostEntry296(true);
}

void Art::disableHostEntry296() {
  if (aip::Art* art = impl()) art->setHostEntry296(false);
}

void Art::hostEntry56() {
  if (aip::Art* art = impl()) art->hostEntry56();
}

// Returns false for an empty handle.
bool Art::hostEntry72(bool flag) {
  aip::Art* art = impl();
  return art && art->hostEntry72(flag);
}

void Art::setHostEntry64(bool flag) {
  if (aip::Art* art = impl()) art->setHostEntry64(flag);
}

}  // namespace core
}  // namespace qen
