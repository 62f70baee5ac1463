// Blending and clipping of an implementation art.
#include "core/art/aipArt.h"
#include "core/geometry/NumericUtils.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/AIBlendStyleSuite.h"
#include "platform/host/AIGroupSuite.h"
#include "platform/host/HostArt.h"

namespace qen {
namespace aip {

namespace {

// Knockout codes by host value.
constexpr int32_t kKnockoutCodes[] = {10, 20, 100};

// Host modes 0–15 map to codes 10–160 in steps of ten: host 3 gives 40. Any other value gives 0.
int32_t blendModeCode(int32_t host) { return host >= 0 && host <= 15 ? (host + 1) * 10 : 0; }

// Host 0, 1 and 2 give 10, 20 and 100; any other value gives 0.
int32_t knockoutCode(int32_t host) { return host >= 0 && host <= 2 ? kKnockoutCodes[host] : 0; }

// The host value of a knockout code, -1 for none.
int32_t knockoutHost(int32_t code) {
  // Inverse of knockoutCode: 100 gives 2 and 30 gives −1.
  for (int32_t host = 0; host <= 2; ++host)
    if (kKnockoutCodes[host] == code) return host;
  return -1;
}

}  // namespace

int32_t Art::blendMode() const {
  const AIBlendStyleSuite* blend = hostSuite<AIBlendStyleSuite>();
  return valid_ && blend ? blendModeCode(blend->GetBlendingMode(handle_)) : 0;
}

void Art::setBlendMode(int32_t code) {
  const AIBlendStyleSuite* blend = hostSuite<AIBlendStyleSuite>();
  // Only multiples of ten from 10 to 160 pass, undoing blendModeCode: 40 reaches the host as 3.
  // Other codes are ignored without notice.
  if (!valid_ || !blend || code < 10 || code > 160 || code % 10) return;
  QEN_HOST_CALL(blend, SetBlendingMode, handle_, static_cast<uint8_t>(code / 10 - 1));
}

double Art::opacity() const {
  const AIBlendStyleSuite* blend = hostSuite<AIBlendStyleSuite>();
  // 1.0 for invalid art or without the suite.
  return valid_ && blend ? blend->GetOpacity(handle_) : 1.0;
}

void Art::setOpacity(double opacity) {
  const AIBlendStyleSuite* blend = hostSuite<AIBlendStyleSuite>();
  // An opacity outside 0..1 is clamped rather than rejected.
  if (valid_ && blend) QEN_HOST_CALL(blend, SetOpacity, handle_, utils::clampDouble(opacity, 0.0, 1.0));
}

int32_t Art::knockout() const {
  const AIBlendStyleSuite* blend = hostSuite<AIBlendStyleSuite>();
  return valid_ && blend ? knockoutCode(blend->GetKnockout(handle_)) : 0;
}

int32_t Art::inheritedKnockout() const {
  const AIBlendStyleSuite* blend = hostSuite<AIBlendStyleSuite>();
  return valid_ && blend ? knockoutCode(blend->GetInheritedKnockout(handle_)) : 0;
}

void Art::setKnockout(int32_t code) {
  const AIBlendStyleSuite* blend = hostSuite<AIBlendStyleSuite>();
  const int32_t host = knockoutHost(code);
  // Codes other than 10, 20 and 100 change nothing.
  if (valid_ && blend && host >= 0) QEN_HOST_CALL(blend, SetKnockout, handle_, static_cast<uint8_t>(host));
}

bool Art::isClipGroup() const {
  const AIGroupSuite* groups = hostSuite<AIGroupSuite>();
  uint8_t clipped = 0;
  // Anything that is not group art gives false before the host is asked.
  return valid_ && groups && hostType() == kHostGroupArt && QEN_HOST_CALL(groups, GetGroupClipped, handle_, &clipped) &&
         clipped != 0;
}

void Art::setClipGroup(bool clipped) {
  const AIGroupSuite* groups = hostSuite<AIGroupSuite>();
  if (valid_ && groups && hostType() == kHostGroupArt) QEN_HOST_CALL(groups, SetGroupClipped, handle_, clipped ? 1 : 0);
}

namespace {

// One Art Suite entry for the art; `fallback` for invalid art or without the suite.
template <class Result, class... Params, class... Args>
Result callArt(bool valid, HostArtHandle handle, Result (*AIArtSuite::*entry)(HostArtHandle, Params...),
               Result fallback, Args... args) {
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  // Result is deduced from both the entry and the fallback, so the fallback must have the entry's
  // return type, as uint8_t{0} below.
  return valid && arts ? (arts->*entry)(handle, args...) : fallback;
}

// One Art Suite entry answering an error code: false for invalid art, without the suite or on error.
template <class... Params, class... Args>
bool runArt(bool valid, HostArtHandle handle, HostErr (*AIArtSuite::*entry)(HostArtHandle, Params...), Args... args) {
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  // The && chain stops before the host call for invalid art or a missing suite.
  return valid && arts && QEN_HOST_ENTRY_CALL(arts, entry, handle, args...);
}

// An entry answering a byte through its last argument: true when no error and non-zero.
template <class... Params, class... Args>
bool askArt(bool valid, HostArtHandle handle, HostErr (*AIArtSuite::*entry)(HostArtHandle, Params...), Args... args) {
  uint8_t answer = 0;
  // The answer pointer goes after the caller's arguments, so it must be the entry's last
  // parameter: hostEntry72 passes its flag, then &answer.
  return runArt(valid, handle, entry, args..., &answer) && answer != 0;
}

}  // namespace

// askArt entries turn host errors into false; the callArt entries below use the returned byte as
// it is, and 0 when unavailable.
bool Art::hostEntry148() const { return askArt(valid_, handle_, &AIArtSuite::IsArtLayerGroup); }
bool Art::hostEntry60() const { return askArt(valid_, handle_, &AIArtSuite::ArtEntry60); }
bool Art::hostEntry72(bool flag) const { return askArt(valid_, handle_, &AIArtSuite::ArtEntry72, uint8_t{flag}); }
bool Art::hostEntry92() const { return callArt(valid_, handle_, &AIArtSuite::ArtEntry92, uint8_t{0}) != 0; }
bool Art::hostEntry96() const { return callArt(valid_, handle_, &AIArtSuite::ArtEntry96, uint8_t{0}) != 0; }
bool Art::hostEntry160() const { return callArt(valid_, handle_, &AIArtSuite::ArtEntry160, uint8_t{0}) != 0; }

int32_t Art::hostEntry300() const {
  int32_t answer = 0;
  // Host failure and an answer of 0 both give 0.
  return runArt(valid_, handle_, &AIArtSuite::ArtEntry300, &answer) ? answer : 0;
}

// The setters discard runArt's result, so failures pass silently.
void Art::setHostEntry296(bool enable) { runArt(valid_, handle_, &AIArtSuite::ArtEntry296, uint8_t{enable}); }

void Art::setHostEntry64(bool flag) { runArt(valid_, handle_, &AIArtSuite::ArtEntry64, uint8_t{flag}); }
void Art::hostEntry56() { runArt(valid_, handle_, &AIArtSuite::ArtEntry56); }
void Art::hostEntry116() { runArt(valid_, handle_, &AIArtSuite::ArtEntry116); }

}  // namespace aip
}  // namespace qen
