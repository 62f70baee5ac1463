/*
 * Answers version checks against a system version held in atomics that tests may replace. A
 * condition mask packs one 3-bit condition per type bit, and VerifyVersionInfoW compares the named
 * fields in order of significance.
 */
#include "platform/win/WinVersion.h"

#include <atomic>

namespace {
std::atomic<DWORD> gMajor{10}, gMinor{0};
std::atomic<WORD> gServicePack{0};

// Bits of the condition mask: three per field, in the order of the type bits.
int conditionShift(DWORD typeBit) {
  // Three bits per bit position: VER_MINORVERSION (1) sits at 0, VER_MAJORVERSION (2) at 3 and
  // VER_SERVICEPACKMAJOR (0x20) at 15.
  int shift = 0;
  while (typeBit > 1) {
    typeBit >>= 1;
    shift += 3;
  }
  return shift;
}

BYTE conditionOf(DWORDLONG mask, DWORD typeBit) { return static_cast<BYTE>((mask >> conditionShift(typeBit)) & 7); }

bool holds(BYTE condition, int order) {
  switch (condition) {
    case VER_EQUAL: return order == 0;
    case VER_GREATER: return order > 0;
    case VER_GREATER_EQUAL: return order >= 0;
    case VER_LESS: return order < 0;
    case VER_LESS_EQUAL: return order <= 0;
    // Zero and unknown conditions never hold.
    default: return false;
  }
}

int compare(DWORD a, DWORD b) { return a < b ? -1 : a > b ? 1 : 0; }
}  // namespace

ULONGLONG VerSetConditionMask(ULONGLONG conditionMask, DWORD typeMask, BYTE condition) {
  // bit becomes 0 after its last shift, which ends the loop even when typeMask has its top bit
  // set.
  for (DWORD bit = 1; bit && bit <= typeMask; bit <<= 1)
    if (typeMask & bit) conditionMask |= static_cast<ULONGLONG>(condition & 7) << conditionShift(bit);
  return conditionMask;
}

BOOL VerifyVersionInfoW(OSVERSIONINFOEXW* info, DWORD typeMask, DWORDLONG conditionMask) {
  constexpr DWORD kSupported = VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR;
  if (!info || !typeMask || (typeMask & ~kSupported)) return FALSE;
  // The most significant field named decides, unless the versions are equal there.
  const struct {
    DWORD bit;
    int order;
  } fields[] = {{VER_MAJORVERSION, compare(gMajor, info->dwMajorVersion)},
                {VER_MINORVERSION, compare(gMinor, info->dwMinorVersion)},
                {VER_SERVICEPACKMAJOR, compare(gServicePack, info->wServicePackMajor)}};
  int order = 0;
  BYTE condition = 0;
  // For a system of 10.0 against a request of 6.1 with VER_GREATER_EQUAL, major compares as 1, the
  // loop stops and holds(3, 1) is true. If every named field is equal, the last field's condition
  // is tested with order 0.
  for (const auto& field : fields) {
    if (!(typeMask & field.bit)) continue;
    condition = conditionOf(conditionMask, field.bit);
    order = field.order;
    if (order != 0) break;
  }
  return holds(condition, order) ? TRUE : FALSE;
}

namespace winstub {
void setSystemVersion(DWORD major, DWORD minor, WORD servicePackMajor) {
  gMajor = major;
  gMinor = minor;
  gServicePack = servicePackMajor;
}
}  // namespace winstub
