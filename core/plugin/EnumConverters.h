// Stateless translations between the framework's codes and the host's and text engine's values,
// and the names of the host's built-in menu groups.
#pragma once

#include <cstdint>
#include <string>

#include "core/plugin/Callback.h"

namespace qen {
namespace core {

// One of the host's built-in menu groups; 10 to 960 in steps of 10, without 880.
enum BuiltinMenuGroup : int32_t {
  AboutMenuGroup = 10,
  PreferencesMenuGroup = 270,
  ObjectUtilitiesMenuGroup = 420,
};

// The host's name of a built-in menu group; "" for any other value.
std::string builtinMenuGroupName(BuiltinMenuGroup group);

// By host type from 0 to 15 (a scan asks once per art); 0 where a type has no code.
inline int32_t artTypeFromHost(int32_t hostType) {
  static constexpr int32_t kCodes[] = {0, 100, 110, 120, 0, 0, 0, 200, 0, 300, 310, 320, 330, 340, 350, 360};
  return hostType >= 0 && hostType < static_cast<int32_t>(sizeof kCodes / sizeof kCodes[0]) ? kCodes[hostType] : 0;
}
int32_t artAttributesToHost(int32_t attributes);
int32_t placementToHost(int32_t placement);
int32_t rectPointTypeToHost(int32_t pointType);
int32_t hitRequestFromHost(int32_t request);
int32_t hitRequestToHost(int32_t request);

// Text-engine enumerations: LineCapType, LineJoinType.
int32_t textCode1xxFromHost(int32_t value);
int32_t textCode1xxToHost(int32_t code);
// ComposerEngine, LeadingType.
int32_t textCode2FromHost(int32_t value);
int32_t textCode2ToHost(int32_t code);
// FontBaselineOption, StrikethroughPosition, UnderlinePosition.
int32_t textCode3FromHost(int32_t value);
int32_t textCode3ToHost(int32_t code);
// FontCapsOption, AutoKernType.
int32_t textCode4FromHost(int32_t value);
int32_t textCode4ToHost(int32_t code);
// FigureStyle, FontOpenTypePositionOption.
int32_t textCode5FromHost(int32_t value);
int32_t textCode5ToHost(int32_t code);
// ParagraphJustification.
int32_t paraCodeFromHost(int32_t value);
int32_t paraCodeToHost(int32_t code);

// A new heap copy of the callback, owned by the caller.
Callback* cloneCallback(const Callback& callback);

}  // namespace core
}  // namespace qen
