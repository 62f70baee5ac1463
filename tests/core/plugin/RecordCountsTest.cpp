// The counts of the registered handles' records: where each record keeps its count, and what
// copies, assignments and the last release do to counts and registries, kind by kind.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "core/art/Art.h"
#include "core/art/ArtStyle.h"
#include "core/art/Artboard.h"
#include "core/art/DocumentView.h"
#include "core/art/Gradient.h"
#include "core/art/Layer.h"
#include "core/art/Pattern.h"
#include "core/plugin/Annotator.h"
#include "core/plugin/CoreGlobalsReach.h"
#include "core/plugin/HandleMap.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/MenuGroup.h"
#include "core/plugin/MenuItem.h"
#include "core/plugin/Notifier.h"
#include "core/plugin/RegisteredHandle.h"
#include "core/plugin/Timer.h"
#include "core/plugin/Tool.h"
#include "core/prefs/PrefData.h"
#include "core/prefs/Preferences.h"
#include "core/ui/Button.h"
#include "core/ui/TabOrder.h"
#include "core/ui/Widget.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::core;

// How far into a new record its count lies.
template <class Record>
std::ptrdiff_t countOffset() {
  // Builds a default record only to measure the address of its count against the start of the
  // record.
  const auto record = std::make_unique<Record>();
  return reinterpret_cast<const char*>(&record->count) - reinterpret_cast<const char*>(record.get());
}

// Records keep their count right after the virtual table, or after the 32-bit key that comes first.
TEST(RecordCounts, EachRecordKeepsItsCountWhereItsLayoutPutsIt) {
  // On a 64-bit build count sits at 8 for most records, and at 12 where a 32-bit key comes first,
  // as in __IntNotifierContainer.
  const std::ptrdiff_t first = sizeof(void*);
  const std::ptrdiff_t afterKey = sizeof(void*) + sizeof(uint32_t);
  const struct {
    const char* record;
    std::ptrdiff_t offset;
    std::ptrdiff_t expected;
  } cases[] = {
      {"__IntToolData", countOffset<__IntToolData>(), first},
      {"__IntTimerData", countOffset<__IntTimerData>(), first},
      {"__IntAnnotatorData", countOffset<__IntAnnotatorData>(), first},
      {"__IntMenuItemContainer", countOffset<__IntMenuItemContainer>(), first},
      {"__IntMenuGroupContainer", countOffset<__IntMenuGroupContainer>(), first},
      {"__IntNotifierContainer", countOffset<__IntNotifierContainer>(), afterKey},
      {"__IntPrefData", countOffset<__IntPrefData>(), first},
      {"__IntPrefsData", countOffset<__IntPrefsData>(), first},
      {"__IntWidgetContainer", countOffset<__IntWidgetContainer>(), afterKey},
      {"__IntTabOrderContainer", countOffset<__IntTabOrderContainer>(), afterKey},
      {"__IntArtData", countOffset<__IntArtData>(), first},
      {"__IntArtStyleData", countOffset<__IntArtStyleData>(), first},
      {"__IntArtboardData", countOffset<__IntArtboardData>(), first},
      {"__IntDocViewData", countOffset<__IntDocViewData>(), first},
      {"__IntGradientData", countOffset<__IntGradientData>(), first},
      {"__IntLayerData", countOffset<__IntLayerData>(), first},
      {"__IntPatternData", countOffset<__IntPatternData>(), first},
  };
  // The record name is streamed, so a failure names the layout that moved.
  for (const auto& c : cases) EXPECT_EQ(c.offset, c.expected) << c.record;
}

// ---- The registered-handle rules, kind by kind

testsupport::FunctionCallback& noAction() {
  // Function-local statics shared by every kind's make(), so each handle binds a callback that
  // does nothing.
  static testsupport::FunctionCallback action([] {});
  return action;
}
testsupport::CoreFunctionCallback& noCoreAction() {
  static testsupport::CoreFunctionCallback action([] {});
  return action;
}

// A handle kind: its handle, its record, and the registry member and key field of that record.
template <class H, class R, class K, auto Registry, auto KeyField>
struct Kind {
  using Handle = H;
  using Key = K;
  // Fetches the record stored under key in the registry member named by Registry in the core
  // globals, or null if there is none.
  static R* lookup(const K& key) {
    R* found = nullptr;
    return (coreGlobals()->*Registry).get(key, found) ? found : nullptr;
  }
  // Reads the key through the member pointer KeyField.
  static K keyOf(const R* record) { return record->*KeyField; }
  static std::unique_ptr<H> copy(const H& handle) { return std::make_unique<H>(handle); }
};

// Each kind ties a handle type to its record, key type, registry and key field. make() builds a
// registered handle, and record() reaches the record the handle holds.
struct TimerKind
    : Kind<Timer, __IntTimerData, HostTimerHandle, &__IntCoreGlobals::timerRegistry, &__IntTimerData::key> {
  static std::unique_ptr<Timer> make() { return std::make_unique<Timer>("MELQ Counted Timer", 1.0, noAction()); }
  static __IntTimerData* record(const Timer& handle) { return handle.data; }
};

struct NotifierKind : Kind<Notifier, __IntNotifierContainer, uint32_t, &__IntCoreGlobals::notifierRegistry,
                           &__IntNotifierContainer::key> {
  static std::unique_ptr<Notifier> make() {
    return std::make_unique<Notifier>(DocumentOpenedNotifierType, noCoreAction());
  }
  static __IntNotifierContainer* record(const Notifier& handle) { return handle.container; }
};

struct MenuItemKind : Kind<MenuItem, __IntMenuItemContainer, HostMenuItemHandle, &__IntCoreGlobals::menuItemRegistry,
                           &__IntMenuItemContainer::key> {
  static std::unique_ptr<MenuItem> make() {
    return std::make_unique<MenuItem>(ObjectUtilitiesMenuGroup, "Counted...", noCoreAction());
  }
  static __IntMenuItemContainer* record(const MenuItem& handle) { return handle.container; }
};

struct ButtonKind
    : Kind<Button, __IntWidgetContainer, uint32_t, &__IntCoreGlobals::widgetRegistry, &__IntWidgetContainer::key> {
  static std::unique_ptr<Button> make() { return std::make_unique<Button>(Point(0, 0), "Counted", 40); }
  static __IntWidgetContainer* record(const Button& handle) { return handle.container; }
};

struct TabOrderKind : Kind<TabOrder, __IntTabOrderContainer, uint32_t, &__IntCoreGlobals::tabOrderRegistry,
                           &__IntTabOrderContainer::key> {
  static std::unique_ptr<TabOrder> make() { return std::make_unique<TabOrder>(); }
  static __IntTabOrderContainer* record(const TabOrder& handle) { return handle.container; }
};

template <class K>
class RegisteredHandles : public testsupport::HostFixture {
 protected:
  // Started so that each make() registers into live core globals.
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

using Kinds = ::testing::Types<TimerKind, NotifierKind, MenuItemKind, ButtonKind, TabOrderKind>;
// Runs the test body once for each kind listed in Kinds.
TYPED_TEST_SUITE(RegisteredHandles, Kinds, );

TYPED_TEST(RegisteredHandles, CopiesAndAssignmentsCountAndTheLastReleaseUnregisters) {
  using K = TypeParam;
  auto handle = K::make();
  auto* record = K::record(*handle);
  ASSERT_NE(record, nullptr);
  const typename K::Key key = K::keyOf(record);
  ASSERT_EQ(K::lookup(key), record) << "a made handle is registered under its key";
  EXPECT_EQ(record->count, 1) << "the maker's reference only";
  {
    auto copy = K::copy(*handle);
    EXPECT_EQ(K::record(*copy), record);
    EXPECT_EQ(record->count, 2);
    // Self-assignment through a reference must neither release the record nor count it twice.
    const auto& itself = *copy;
    *copy = itself;
    EXPECT_EQ(record->count, 2) << "assigning a handle to itself";
    *handle = *copy;
    EXPECT_EQ(record->count, 2) << "assigning a handle of the same record";
    // A default-constructed handle assigned from handle moves onto the shared record and adds one
    // reference.
    auto other = std::make_unique<typename K::Handle>();
    *other = *handle;
    EXPECT_EQ(K::record(*other), record);
    EXPECT_EQ(record->count, 3) << "an assigned handle shares the record";
  }
  // Leaving the block releases copy and other, which leaves only the maker's reference.
  EXPECT_EQ(record->count, 1);
  EXPECT_EQ(K::lookup(key), record) << "a record stays registered while a handle holds it";
  handle.reset();
  EXPECT_EQ(K::lookup(key), nullptr) << "the last release unregisters the record";
}

}  // namespace

namespace {

// The registries are reached through a pointer kept beside the chain of framework globals, UI
// plug-in data and core globals: it must follow that chain through a shut-down and a new start,
// or a handle would reach registries of a plug-in object that is gone.
class CoreGlobalsReach : public testsupport::HostFixture {};

TEST_F(CoreGlobalsReach, FollowsThePluginObjectThroughShutDownAndANewStart) {
  EXPECT_EQ(reachCoreGlobals(), nullptr) << "before start-up";
  ASSERT_TRUE(startPlugin());
  __IntCoreGlobals* first = reachCoreGlobals();
  ASSERT_NE(first, nullptr);
  // The pointer kept beside the chain and the walk down that chain agree.
  EXPECT_EQ(first, walkToCoreGlobals());

  // The address of a local is used only as a key for the Art record.
  const HostArtHandle key = reinterpret_cast<HostArtHandle>(&first);
  auto art = std::make_unique<Art>(key);
  EXPECT_TRUE(first->artRegistry.contains(key));
  stopPlugin();
  EXPECT_EQ(reachCoreGlobals(), nullptr) << "after shut-down";
  EXPECT_EQ(walkToCoreGlobals(), nullptr);
  // Taken before the release, because a release after shut-down neither unregisters nor deletes
  // the record.
  __IntArtData* record = art->data;
  art.reset();
  EXPECT_TRUE(first->artRegistry.contains(key)) << "a release after shut-down touches no registry";
  // What the library would keep until it is unloaded.
  first->artRegistry.remove(key);
  delete record;

  ASSERT_TRUE(startPlugin());
  EXPECT_NE(reachCoreGlobals(), nullptr);
  // The new start has registries of its own, and the kept pointer and the walk agree again.
  EXPECT_NE(reachCoreGlobals(), first) << "a new plug-in object has registries of its own";
  EXPECT_EQ(reachCoreGlobals(), walkToCoreGlobals());
  // An Art made after the new start registers in the new registries only, not in the old ones.
  const Art again(key);
  EXPECT_TRUE(reachCoreGlobals()->artRegistry.contains(key));
  EXPECT_FALSE(first->artRegistry.contains(key));
}

}  // namespace

namespace {

using ArtRecords = RegisteredHandle<__IntArtData, HostArtHandle, &__IntCoreGlobals::artRegistry>;

// One probe finds or registers: a registered record is shared without making one, and a maker
// that throws leaves no entry behind.
TEST(ShareOrMake, SharesWithoutMakingAndAFailedMakeLeavesNoEntry) {
  // A local map is probed here, not the core globals' registry.
  qen::utils::HandleMap<HostArtHandle, __IntArtData*> records;
  int hostArt = 0;
  const HostArtHandle key = reinterpret_cast<HostArtHandle>(&hostArt);

  // A maker that throws passes its exception on, and the probe leaves no entry: the key is absent
  // and the size is 0.
  EXPECT_THROW(ArtRecords::shareOrMake(records, key, []() -> __IntArtData* { throw std::bad_alloc(); }),
               std::bad_alloc);
  EXPECT_FALSE(records.contains(key));
  EXPECT_EQ(records.size(), 0u);

  auto made = std::make_unique<__IntArtData>();
  // On a miss the made record is stored, has the key written into it, and starts at count 1.
  EXPECT_EQ(ArtRecords::shareOrMake(records, key, [&made] { return made.get(); }), made.get());
  EXPECT_EQ(made->key, key);
  EXPECT_EQ(made->count, 1);
  int makes = 0;
  // On a hit the maker is never called, so makes stays 0 and its null is never used. The shared
  // record's count rises to 2, and the map still holds one entry.
  EXPECT_EQ(ArtRecords::shareOrMake(records, key,
                                    [&makes]() -> __IntArtData* {
                                      ++makes;
                                      return nullptr;
                                    }),
            made.get());
  EXPECT_EQ(makes, 0);
  EXPECT_EQ(made->count, 2);
  EXPECT_EQ(records.size(), 1u);
}

}  // namespace
