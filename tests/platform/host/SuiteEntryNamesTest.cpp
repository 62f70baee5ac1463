// Every entry of a host suite the plug-in names has its name on record, so a failed call through an
// entry chosen at run time is reported under that name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/host/AIATEPaintSuite.h"
#include "platform/host/AIAnnotatorDrawerSuite.h"
#include "platform/host/AIAnnotatorSuite.h"
#include "platform/host/AIArraySuite.h"
#include "platform/host/AIArtStyleParserSuite.h"
#include "platform/host/AIArtStyleSuite.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/AIArtboardSuite.h"
#include "platform/host/AIBlendStyleSuite.h"
#include "platform/host/AIColorConversionSuite.h"
#include "platform/host/AIContextSuite.h"
#include "platform/host/AICursorSnapSuite.h"
#include "platform/host/AICustomColorSuite.h"
#include "platform/host/AIDataFilterSuite.h"
#include "platform/host/AIDictionarySuite.h"
#include "platform/host/AIDimensionObjectSuite.h"
#include "platform/host/AIDockedPanelMenuSuite.h"
#include "platform/host/AIDockedPanelSuite.h"
#include "platform/host/AIDocumentListSuite.h"
#include "platform/host/AIDocumentSuite.h"
#include "platform/host/AIDocumentViewSuite.h"
#include "platform/host/AIEntrySuite.h"
#include "platform/host/AIExpandSuite.h"
#include "platform/host/AIFilePathSuite.h"
#include "platform/host/AIFoldersSuite.h"
#include "platform/host/AIFontSuite.h"
#include "platform/host/AIGradientSuite.h"
#include "platform/host/AIGroupSuite.h"
#include "platform/host/AIIsolationModeSuite.h"
#include "platform/host/AILayerSuite.h"
#include "platform/host/AIMatchingArtSuite.h"
#include "platform/host/AIMdMemorySuite.h"
#include "platform/host/AIMenuSuite.h"
#include "platform/host/AIModalParentSuite.h"
#include "platform/host/AINotifierSuite.h"
#include "platform/host/AIPaintStyleSuite.h"
#include "platform/host/AIPathStyleSuite.h"
#include "platform/host/AIPathSuite.h"
#include "platform/host/AIPatternSuite.h"
#include "platform/host/AIPluginGroupSuite.h"
#include "platform/host/AIPluginSuite.h"
#include "platform/host/AIPreferenceSuite.h"
#include "platform/host/AIRealBezierSuite.h"
#include "platform/host/AIRealMathSuite.h"
#include "platform/host/AIRuntimeSuite.h"
#include "platform/host/AIStringFormatUtilsSuite.h"
#include "platform/host/AISymbolSuite.h"
#include "platform/host/AITextFrameSuite.h"
#include "platform/host/AITimerSuite.h"
#include "platform/host/AIToolSuite.h"
#include "platform/host/AITransformArtSuite.h"
#include "platform/host/AIUIDSuites.h"
#include "platform/host/AIURLSuite.h"
#include "platform/host/AIUUIDSuite.h"
#include "platform/host/AIUndoSuite.h"
#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/AIUserInterfaceThemeSuite.h"
#include "platform/host/AIUserSuite.h"
#include "platform/host/ATEArraySuites.h"
#include "platform/host/ATEFeaturesSuites.h"
#include "platform/host/ATEInspectorSuites.h"
#include "platform/host/ATEIteratorSuites.h"
#include "platform/host/ATEObjectSuites.h"
#include "platform/host/ATEStoriesSuites.h"
#include "platform/host/ATEStorySuite.h"
#include "platform/host/ATESuite.h"
#include "platform/host/ATETextRangeSuite.h"
#include "platform/host/ATETextRangesSuite.h"
#include "platform/host/SPAccessSuite.h"
#include "platform/host/SPBasicSuite.h"
#include "platform/host/SPBlocksSuite.h"
#include "platform/host/SPPluginsSuite.h"

namespace {

// sizeof(T) is ill-formed for an incomplete type, so the specialization drops out and false_type
// remains; check() uses this to skip suites that are only declared.
template <class T, class = void>
struct IsComplete : std::false_type {};
template <class T>
struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

// Entries whose name disagrees with their slot: a member without a name, or a reserved slot with one.
template <class Suite, size_t... Index>
void collectMisnamed(std::vector<std::string>& misnamed, std::index_sequence<Index...>) {
  // A value-initialized suite: a slot equal to hostReservedSuiteEntry counts as reserved, any
  // other value as a member.
  const Suite probe{};
  const void* slots[sizeof...(Index)];
  std::memcpy(slots, &probe, sizeof probe);
  // One name per slot, nullptr for a slot without one.
  const char* names[] = {HostSuiteEntryName<Suite, Index>::value...};
  const void* reserved = reinterpret_cast<const void*>(&hostReservedSuiteEntry);
  // A slot is misnamed when exactly one of "reserved" and "nameless" holds: a reserved slot with a
  // name, or a member without one.
  for (size_t entry = 0; entry < sizeof...(Index); ++entry)
    if ((slots[entry] == reserved) != (names[entry] == nullptr))
      misnamed.push_back(std::string(kHostSuiteName<Suite>) + " entry " + std::to_string(entry));
}

template <class Suite>
void check(std::vector<std::string>& misnamed, size_t& checked) {
  // Incomplete suites are neither checked nor counted.
  if constexpr (IsComplete<Suite>::value) {
    static_assert(sizeof(Suite) % sizeof(void*) == 0, "a suite is a table of function pointers");
    collectMisnamed<Suite>(misnamed, std::make_index_sequence<sizeof(Suite) / sizeof(void*)>());
    ++checked;
  }
}

TEST(HostSuiteEntryNames, NameEveryEntryButTheReservedSlots) {
  std::vector<std::string> misnamed;
  size_t checked = 0;
// QEN_HOST_SUITES applies the macro to each suite it lists as (Type, Name, Version); the two lines
// after it check two more suites the same way.
#define QEN_CHECK_SUITE(Type, Name, Version) check<Type>(misnamed, checked);
  QEN_HOST_SUITES(QEN_CHECK_SUITE)
  QEN_CHECK_SUITE(SPBasicSuite, "SP Basic Suite", 4)
  QEN_CHECK_SUITE(AIRealMathSuite, "AI Real Math Suite", 5)
#undef QEN_CHECK_SUITE
  EXPECT_GT(checked, 100u);
  EXPECT_EQ(misnamed, std::vector<std::string>());
  // A named entry next to a reserved one of the same suite.
  EXPECT_STREQ((HostSuiteEntryName<AIPreferenceSuite, 4>::value), "GetRealPreference");
  EXPECT_EQ((HostSuiteEntryName<AIPreferenceSuite, 5>::value), nullptr);
}

}  // namespace
