// Blending and clipping of an implementation art.
#include "core/art/aipArt.h"
#include "core/geometry/NumericUtils.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIBlendStyleSuite.h"
#include "platform/host/AIGroupSuite.h"

namespace qen {
namespace aip {

namespace {

constexpr int16_t kGroupType = 1;
// Knockout codes by host value.
constexpr int32_t kKnockoutCodes[] = {10, 20, 100};

int32_t blendModeCode(int32_t host) { return host >= 0 && host <= 15 ? (host + 1) * 10 : 0; }

int32_t knockoutCode(int32_t host) { return host >= 0 && host <= 2 ? kKnockoutCodes[host] : 0; }

// The host value of a knockout code, -1 for none.
int32_t knockoutHost(int32_t code) {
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
  if (!valid_ || !blend || code < 10 || code > 160 || code % 10) return;
  blend->SetBlendingMode(handle_, static_cast<uint8_t>(code / 10 - 1));
}

double Art::opacity() const {
  const AIBlendStyleSuite* blend = hostSuite<AIBlendStyleSuite>();
  return valid_ && blend ? blend->GetOpacity(handle_) : 1.0;
}

void Art::setOpacity(double opacity) {
  const AIBlendStyleSuite* blend = hostSuite<AIBlendStyleSuite>();
  if (valid_ && blend) blend->SetOpacity(handle_, utils::clampDouble(opacity, 0.0, 1.0));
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
  if (valid_ && blend && host >= 0) blend->SetKnockout(handle_, static_cast<uint8_t>(host));
}

bool Art::isClipGroup() const {
  const AIGroupSuite* groups = hostSuite<AIGroupSuite>();
  uint8_t clipped = 0;
  return valid_ && groups && hostType() == kGroupType && groups->GetGroupClipped(handle_, &clipped) == kHostNoErr &&
         clipped != 0;
}

void Art::setClipGroup(bool clipped) {
  const AIGroupSuite* groups = hostSuite<AIGroupSuite>();
  if (valid_ && groups && hostType() == kGroupType) groups->SetGroupClipped(handle_, clipped ? 1 : 0);
}

}  // namespace aip
}  // namespace qen
