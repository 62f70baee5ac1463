/*
 * Translates framework codes to host or text-engine values and back through small pair tables, and
 * names the built-in menu groups. Table lookups scan the pairs in order, so the first match wins,
 * and unmatched input gives each function's fixed fallback.
 */
#include "core/plugin/EnumConverters.h"

#include <initializer_list>
#include <utility>

#include "core/plugin/BuiltinMenuGroupList.h"

namespace qen {
namespace core {

namespace {

using Pairs = std::initializer_list<std::pair<int32_t, int32_t>>;

// The right side of the first pair whose left side is `value`, else `fallback`.
int32_t lookUp(Pairs pairs, int32_t value, int32_t fallback) {
  // For example, textCode1xxToHost(110) finds {110, 1} and gives 1, while 105 matches nothing and
  // gives the fallback 0.
  for (const auto& pair : pairs)
    if (pair.first == value) return pair.second;
  return fallback;
}

// Searches the right sides instead. paraCodeFromHost(3) finds {200, 3} and gives 200, and an
// engine value outside the table, such as 9, gives 100.
int32_t lookUpReverse(Pairs pairs, int32_t value, int32_t fallback) {
  for (const auto& pair : pairs)
    if (pair.second == value) return pair.first;
  return fallback;
}

// (core code, engine value) of each text-engine family.
constexpr Pairs kText1xx = {{100, 0}, {110, 1}, {120, 2}};
constexpr Pairs kText2 = {{10, 0}, {20, 1}};
constexpr Pairs kText3 = {{10, 0}, {20, 1}, {30, 2}};
constexpr Pairs kText4 = {{10, 0}, {20, 1}, {30, 2}, {40, 3}};
constexpr Pairs kText5 = {{10, 0}, {20, 1}, {30, 2}, {40, 3}, {50, 4}};
constexpr Pairs kPara = {{100, 0}, {110, 1}, {120, 2}, {200, 3}, {210, 4}, {220, 5}, {300, 6}};

int32_t hitRequest(int32_t request) {
  // Four request values pass unchanged. Any other keeps only the bits in 0x1001F, so 0x10021
  // becomes 0x10001 and 0x20 becomes 0. Both directions share this function.
  switch (request) {
    case 7:
    case 9:
    case -65537:
    case -1: return request;
    default: return request & 0x1001F;
  }
}

}  // namespace

std::string builtinMenuGroupName(BuiltinMenuGroup group) {
  // One case per group in QEN_BUILTIN_MENU_GROUPS; any other value falls to the empty name.
  switch (static_cast<int32_t>(group)) {
#define QEN_MENU_GROUP_CASE(code, name) \
  case code: return name;
    QEN_BUILTIN_MENU_GROUPS(QEN_MENU_GROUP_CASE)
#undef QEN_MENU_GROUP_CASE
    default: return std::string();
  }
}

int32_t artAttributesToHost(int32_t attributes) {
  static const std::pair<int32_t, int32_t> bits[] = {{0x1, 0x1},     {0x2, 0x8},     {0x4, 0x2},       {0x8, 0x4},
                                                     {0x10, 0x10},   {0x20, 0x20},   {0x40, 0x1000},   {0x80, 0x10000},
                                                     {0x100, 0x200}, {0x200, 0x400}, {0x400, 0x40000}, {0x800, 0x800}};
  // Each attribute bit maps on its own and the results are ORed. For example, 0x3 sets host bits
  // 0x1 and 0x8, giving 0x9, and bits with no pair are dropped.
  int32_t host = 0;
  for (const auto& bit : bits)
    if (attributes & bit.first) host |= bit.second;
  return host;
}

int32_t placementToHost(int32_t placement) {
  // An unlisted placement, such as 140, gives 5.
  return lookUp({{100, 1}, {110, 2}, {120, 3}, {130, 4}, {150, 6}}, placement, 5);
}

// Values 2 to 9 pass through; anything else, such as 0 or 10, becomes 1.
int32_t rectPointTypeToHost(int32_t pointType) { return pointType >= 2 && pointType <= 9 ? pointType : 1; }

int32_t hitRequestFromHost(int32_t request) { return hitRequest(request); }

int32_t hitRequestToHost(int32_t request) { return hitRequest(request); }

int32_t textCode1xxFromHost(int32_t value) { return lookUpReverse(kText1xx, value, 100); }
int32_t textCode1xxToHost(int32_t code) { return lookUp(kText1xx, code, 0); }
int32_t textCode2FromHost(int32_t value) { return lookUpReverse(kText2, value, 0); }
int32_t textCode2ToHost(int32_t code) { return lookUp(kText2, code, 0); }
int32_t textCode3FromHost(int32_t value) { return lookUpReverse(kText3, value, 0); }
int32_t textCode3ToHost(int32_t code) { return lookUp(kText3, code, 0); }
int32_t textCode4FromHost(int32_t value) { return lookUpReverse(kText4, value, 0); }
int32_t textCode4ToHost(int32_t code) { return lookUp(kText4, code, 0); }
int32_t textCode5FromHost(int32_t value) { return lookUpReverse(kText5, value, 0); }
int32_t textCode5ToHost(int32_t code) { return lookUp(kText5, code, 0); }
int32_t paraCodeFromHost(int32_t value) { return lookUpReverse(kPara, value, 100); }
int32_t paraCodeToHost(int32_t code) { return lookUp(kPara, code, 0); }

Callback* cloneCallback(const Callback& callback) { return callback.clone(); }

}  // namespace core
}  // namespace qen
