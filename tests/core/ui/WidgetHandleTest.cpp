// Widget handles: sharing, release order, assignment, equality, the lookup from a platform widget,
// and what handles do once the framework is gone.
#include "core/ui/Widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/plugin/CoreGlobalsReach.h"
#include "core/ui/Button.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "tests/qen_pui/Sources/qenpuiTestWidgets.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/HostFixture.h"

namespace qen::core {
namespace {

using testsupport::CoreFunctionCallback;
using testsupport::EventTestWidget;

// A test widget of any platform kind that tells when it goes.
class ProbeWidget : public EventTestWidget {
 public:
  using EventTestWidget::EventTestWidget;
  // Runs the `deleted` hook, so a test can see the moment the platform widget is destroyed,
  // including while a handle is being released.
  ~ProbeWidget() override {
    if (deleted) deleted();
  }
  // The clone keeps the kind and text but not the `deleted` hook.
  pui::Widget* clone() const override { return new ProbeWidget(type(), text_); }
  std::function<void()> deleted;
};

// A handle over a probe of any platform kind. It adopts a new probe only while the handle
// framework is running; otherwise it stays empty.
class KindHandle : public WidgetHandle<KindHandle, ProbeWidget> {
 public:
  KindHandle() = default;
  explicit KindHandle(uint32_t kind) {
    if (WidgetHandles::running()) adopt(new ProbeWidget(kind));
  }
};

class WidgetHandleTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }

  // Counts the entries in the core globals' widget registry; each registered platform widget adds
  // one.
  static size_t registered() { return reachCoreGlobals()->widgetRegistry.size(); }
  // Checks by generation number rather than by pointer, so a deleted widget can be tested without
  // touching freed memory.
  static bool alive(uint64_t generation) { return pui::Widget::fromGeneration(generation) != nullptr; }
  static uint64_t generationOf(const Widget& handle) { return handle.platform()->generation(); }
};

// Two handles share one container with a count of 2. Dropping the first keeps the widget and its
// registry entry. Dropping the last deletes the widget and removes the entry.
TEST_F(WidgetHandleTest, TheLastReleaseDeletesThePlatformWidgetAndItsEntry) {
  const size_t before = registered();
  auto first = std::make_unique<Button>(Point(10, 10), "OK", 80);
  ASSERT_FALSE(first->isEmpty());
  const uint64_t generation = generationOf(*first);
  EXPECT_EQ(registered(), before + 1);
  std::unique_ptr<Widget> clone(first->clone());
  EXPECT_EQ(first->container, clone->container);
  EXPECT_EQ(first->container->count, 2);
  first.reset();
  EXPECT_TRUE(alive(generation));
  EXPECT_EQ(clone->text(), "OK");
  EXPECT_EQ(registered(), before + 1);
  clone.reset();
  EXPECT_FALSE(alive(generation));
  EXPECT_EQ(registered(), before);
}

TEST_F(WidgetHandleTest, AssignmentSharesAndReleasesTheOldWidget) {
  Button kept(Point(0, 0), "Kept", 60);
  Button member;
  EXPECT_TRUE(member.isEmpty());
  member = kept;
  EXPECT_EQ(member.container, kept.container);
  EXPECT_EQ(kept.container->count, 2);
  EXPECT_TRUE(member == kept);

  // Over the last handle of another widget: that widget goes first.
  Button other(Point(0, 30), "Other", 60);
  const uint64_t otherGeneration = generationOf(other);
  const size_t before = registered();
  // `other` held the only share of its widget, so the assignment deletes that widget and its
  // registry entry, and `kept`'s count rises from 2 to 3.
  other = kept;
  EXPECT_FALSE(alive(otherGeneration));
  EXPECT_EQ(registered(), before - 1);
  EXPECT_EQ(kept.container->count, 3);

  // Through the base class nothing changes.
  Button third(Point(0, 60), "Third", 60);
  // Assigning through a `Widget&` leaves `third` on its own container with its own text.
  Widget& base = third;
  base = kept;
  EXPECT_EQ(third.text(), "Third");
  EXPECT_NE(third.container, kept.container);
}

TEST_F(WidgetHandleTest, EqualityTable) {
  Button live(Point(0, 0), "A", 40);
  Button otherLive(Point(0, 0), "A", 40);
  Button empty, otherEmpty;
  std::unique_ptr<Widget> clone(live.clone());
  std::unique_ptr<Widget> duplicate(live.duplicate());
  ASSERT_TRUE(duplicate);
  Button noContainer;
  // The container pointer is saved and nulled so a handle with no container can be compared. It is
  // put back before `noContainer` is destroyed.
  __IntWidgetContainer* saved = noContainer.container;
  noContainer.container = nullptr;
  struct Case {
    const Widget& a;
    const Widget& b;
    bool equal;
  };
  // A clone shares the container and so is equal. Separate widgets with the same text are unequal,
  // and so is a duplicate. Two empty handles are equal. A null-container handle is unequal to an
  // empty handle but equal to itself.
  const Case cases[] = {
      {live, *clone, true}, {live, otherLive, false}, {live, *duplicate, false},   {empty, otherEmpty, true},
      {empty, live, false}, {live, empty, false},     {noContainer, empty, false}, {noContainer, noContainer, true},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(each.a == each.b, each.equal);
    EXPECT_EQ(each.a != each.b, !each.equal);
  }
  EXPECT_EQ(duplicate->text(), "A");
  noContainer.container = saved;
}

TEST_F(WidgetHandleTest, TypeFollowsThePlatformKind) {
  struct Case {
    uint32_t kind, type;
  };
  // Kinds 10, 20 and 180 keep their number, and several kinds map to their number plus 10 (75 to
  // 85 and so on). Kinds 170 and 190 give type 0, as does an empty handle.
  for (const Case& each :
       {Case{10, 10}, Case{20, 20}, Case{75, 85}, Case{80, 90}, Case{90, 100}, Case{100, 110}, Case{120, 130},
        Case{150, 160}, Case{160, 170}, Case{170, 0}, Case{180, 180}, Case{190, 0}}) {
    KindHandle handle(each.kind);
    EXPECT_EQ(handle.type(), each.type) << each.kind;
  }
  EXPECT_EQ(KindHandle().type(), 0u);
}

TEST_F(WidgetHandleTest, FocusCallbacksSkipBoxesLabelsAndWebViews) {
  int runs = 0;
  const CoreFunctionCallback callback([&runs] { ++runs; });
  // For kinds 10, 90 and 180, both the focus and blur setters are ignored. Kind 150 below stores
  // its own copy of the callback.
  for (uint32_t kind : {10u, 90u, 180u}) {
    KindHandle handle(kind);
    handle.setFocusCallback(callback);
    handle.setBlurCallback(callback);
    EXPECT_EQ(handle.focusCallback(), nullptr) << kind;
    EXPECT_EQ(handle.blurCallback(), nullptr) << kind;
  }
  KindHandle field(150);
  field.setFocusCallback(callback);
  ASSERT_NE(field.focusCallback(), nullptr);
  EXPECT_NE(field.focusCallback(), &callback);
  field.focusCallback()->execute();
  EXPECT_EQ(runs, 1);
}

TEST_F(WidgetHandleTest, ReleasesKeepTheEntryRowsAndRestoreTheStoreFlags) {
  pui::UIPluginData* data = pui::uiPluginData();
  // While the platform widget is being deleted, `flatStoreOwnsRows` and `columnStoreOwnsRows` are
  // both 0. After the release, `flatStoreOwnsRows` is back to 1 and `treeStoreOwnsRows` to 0.
  data->flatStoreOwnsRows = 1;
  data->treeStoreOwnsRows = 0;
  bool lowered = false;
  {
    KindHandle handle(20);
    // The hook captures by reference and runs from the handle's destructor at the end of this
    // block.
    handle.platformAs<ProbeWidget>()->deleted = [&] {
      lowered = !data->flatStoreOwnsRows && !data->columnStoreOwnsRows;
    };
  }
  EXPECT_TRUE(lowered);
  EXPECT_EQ(data->flatStoreOwnsRows, 1);
  EXPECT_EQ(data->treeStoreOwnsRows, 0);
  data->treeStoreOwnsRows = 1;
}

TEST_F(WidgetHandleTest, TheLookupFindsTheRegisteredContainerAndNeverOwnsAnUnregisteredWidget) {
  Button button(Point(0, 0), "Found", 50);
  std::unique_ptr<Button> found(handleForPlatformWidget<Button>(button.platform()));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->container, button.container);
  EXPECT_EQ(button.container->count, 2);
  // Asking for the wrong handle class gives nullptr and leaves the count at 2.
  EXPECT_EQ(handleForPlatformWidget<KindHandle>(button.platform()), nullptr);  // not the class asked for
  EXPECT_EQ(button.container->count, 2);

  // `loose` is a stack widget the registry has never seen. The lookup still wraps it, and
  // releasing that handle must not delete it.
  pui::Button loose(aip::Point(0, 0), 40, "Loose", nullptr);
  const uint64_t generation = loose.generation();
  std::unique_ptr<Button> unregistered(handleForPlatformWidget<Button>(&loose));
  ASSERT_TRUE(unregistered);
  EXPECT_EQ(unregistered->text(), "Loose");
  unregistered.reset();
  EXPECT_TRUE(alive(generation));
  EXPECT_EQ(handleForPlatformWidget<KindHandle>(&loose), nullptr);  // its container goes with the handle

  // Kind 190 has no handle class, so `widgetForType` refuses it, and a null widget as well.
  KindHandle unknown(190);  // no handle class
  Widget* made = nullptr;
  __IntWidgetContainer* container = nullptr;
  EXPECT_FALSE(widgetForType(unknown.platform(), &made, &container));
  EXPECT_FALSE(widgetForType(nullptr, &made, &container));
}

// A client of the lookup points the new handle at the container it got and adds its own 1, as the
// framework's queries do: the container counts the handles that point to it, no more.
std::unique_ptr<Widget> lookedUp(pui::Widget* platformWidget) {
  Widget* made = nullptr;
  __IntWidgetContainer* container = nullptr;
  if (!widgetForType(platformWidget, &made, &container)) return nullptr;
  std::unique_ptr<Widget> handle(made);
  delete handle->container;
  handle->container = container;
  container->count.retain();
  return handle;
}

TEST_F(WidgetHandleTest, TheLookupLeavesTheCountToItsCaller) {
  const size_t before = registered();
  auto button = std::make_unique<Button>(Point(0, 0), "Found", 50);
  const uint64_t generation = generationOf(*button);
  {
    std::unique_ptr<Widget> found = lookedUp(button->platform());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->container, button->container);
    EXPECT_EQ(button->container->count, 2);
    EXPECT_EQ(found->text(), "Found");
  }
  // Releasing the looked-up handle takes the count back to 1, so the next release deletes the
  // widget.
  EXPECT_EQ(button->container->count, 1);
  button.reset();
  EXPECT_FALSE(alive(generation)) << "the widget is released with its last handle";
  EXPECT_EQ(registered(), before);

  // An unregistered widget's container lives as long as the handle the client made of it.
  pui::Button loose(aip::Point(0, 0), 40, "Loose", nullptr);
  std::unique_ptr<Widget> unregistered = lookedUp(&loose);
  ASSERT_TRUE(unregistered);
  // For an unregistered widget, the returned container is counted only by this handle, so its
  // count is 1.
  EXPECT_EQ(unregistered->container->count, 1);
  EXPECT_EQ(unregistered->text(), "Loose");
  unregistered.reset();
  EXPECT_EQ(registered(), before);
}

TEST_F(WidgetHandleTest, NoFreeControlIdGivesAnEmptyHandle) {
  std::vector<uint16_t> taken;
  // `allocate` returns 0 once no id is free, which ends the loop with every id taken.
  for (uint16_t id = pui::controlIds::allocate(); id; id = pui::controlIds::allocate()) taken.push_back(id);
  const size_t before = registered();
  Button late(Point(0, 0), "Late", 40);
  // With no control id free, the button is created empty and nothing is registered. Releasing the
  // ids lets the next button be created.
  EXPECT_TRUE(late.isEmpty());
  EXPECT_EQ(registered(), before);
  for (uint16_t id : taken) pui::controlIds::release(id);
  Button again(Point(0, 0), "Again", 40);
  EXPECT_FALSE(again.isEmpty());
}

TEST_F(WidgetHandleTest, AfterShutDownHandlesAreInert) {
  auto handle = std::make_unique<Button>(Point(0, 0), "Survivor", 50);
  __IntWidgetContainer* container = handle->container;
  const uint64_t generation = generationOf(*handle);
  // Once the plug-in has stopped, new handles are empty and `duplicate` returns nullptr. Releasing
  // a handle then leaves its count and widget untouched, which is why the test deletes the
  // containers itself.
  stopPlugin();
  Button made(Point(0, 0), "Late", 40);
  EXPECT_TRUE(made.isEmpty());
  EXPECT_EQ(handle->duplicate(), nullptr);
  handle.reset();
  EXPECT_EQ(container->count, 1);
  EXPECT_TRUE(alive(generation));
  delete container;  // what the plug-in would have leaked
  delete made.container;
  made.container = nullptr;
}

}  // namespace
}  // namespace qen::core
