// The firing rule of the event mix-ins: re-entry, the enabled guard, focus and blur guards, the
// recorded sources, the data around drop and reorder callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hostsim/suites/ApplicationSuites.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "tests/qen_pui/Sources/qenpuiTestWidgets.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::pui;
using testsupport::EventTestWidget;
using testsupport::RunCallback;

// Each test starts with the plugin running and the UI plugin data present. A test that needs the
// plugin gone stops it itself.
class EventWidgetsTest : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    ASSERT_NE(uiPluginData(), nullptr);
  }
  // A callback counting its runs under `name`, running `then` inside.
  qen::core::Callback* counter(int& runs, std::function<void()> then = nullptr) {
    // The lambda holds `runs` by reference, so the counter must outlive every fire of the returned
    // callback. The setter it is passed to receives a heap object.
    return new RunCallback([&runs, then] {
      ++runs;
      // `then` runs after the count is raised, so a nested fire inside it already sees the outer
      // run counted.
      if (then) then();
    });
  }
};

// One row per fire operation: how to set its callback and how to fire it.
struct FireCase {
  const char* name;
  void (*setCallback)(EventTestWidget&, qen::core::Callback*);
  void (*fire)(EventTestWidget&);
  // True where a disabled widget must not run the callback. In the table only value changed and
  // value changing are false.
  bool guardedByEnabled;
};

// The points and ids given here only need to be valid arguments. Each row fires the event once
// with fixed data.
const FireCase kFireCases[] = {
    {"click", [](EventTestWidget& w, qen::core::Callback* c) { w.setClickCallback(c); },
     [](EventTestWidget& w) { w.click(); }, true},
    {"double click", [](EventTestWidget& w, qen::core::Callback* c) { w.setDoubleClickCallback(c); },
     [](EventTestWidget& w) { w.doubleClick(); }, true},
    {"value changed", [](EventTestWidget& w, qen::core::Callback* c) { w.setValueChangedCallback(c); },
     [](EventTestWidget& w) { w.valueChanged(); }, false},
    {"value changing", [](EventTestWidget& w, qen::core::Callback* c) { w.setValueChangingCallback(c); },
     [](EventTestWidget& w) { w.valueChanging(); }, false},
    {"potential drop", [](EventTestWidget& w, qen::core::Callback* c) { w.setPotentialDropCallback(c); },
     [](EventTestWidget& w) { w.potentialDrop(qen::aip::Point(1, 2)); }, true},
    {"drop", [](EventTestWidget& w, qen::core::Callback* c) { w.setDropCallback(c); },
     [](EventTestWidget& w) { w.drop("text", qen::aip::Point(1, 2)); }, true},
    {"reorder", [](EventTestWidget& w, qen::core::Callback* c) { w.setReorderCallback(c); },
     [](EventTestWidget& w) { w.reorder({"a"}, {"b"}); }, true},
};

// Firing the same widget again from inside its own callback is swallowed, while firing another
// widget runs normally.
TEST_F(EventWidgetsTest, AnEventNeverNestsInItsOwnCallbackButOthersDo) {
  for (const FireCase& c : kFireCases) {
    EventTestWidget first;
    EventTestWidget second;
    int firstRuns = 0;
    int secondRuns = 0;
    c.setCallback(second, counter(secondRuns));
    // Inside the outer run, `c.fire(first)` returns without counting because first is still
    // firing. `c.fire(second)` counts once because second keeps its own flag.
    c.setCallback(first, counter(firstRuns, [&] {
                    c.fire(first);
                    c.fire(second);
                  }));
    // Trace: the outer fire makes firstRuns 1, the nested fire of first adds nothing, and the fire
    // of second makes secondRuns 1.
    c.fire(first);
    EXPECT_EQ(firstRuns, 1) << c.name;
    EXPECT_EQ(secondRuns, 1) << c.name;
    // The flag is cleared afterwards.
    c.fire(first);
    // A second count shows that the re-entry flag was reset when the outer fire returned.
    EXPECT_EQ(firstRuns, 2) << c.name;
  }
}

// For every row, a disabled widget runs the callback 0 times if guardedByEnabled is set and once
// otherwise.
TEST_F(EventWidgetsTest, DisabledWidgetsFireOnlyUnguardedEvents) {
  for (const FireCase& c : kFireCases) {
    EventTestWidget widget;
    widget.setEnabled(false);
    int runs = 0;
    c.setCallback(widget, counter(runs));
    c.fire(widget);
    EXPECT_EQ(runs, c.guardedByEnabled ? 0 : 1) << c.name;
  }
}

// The widget is disabled and has no callbacks, yet each event still leaves it recorded as the
// current source or drop target.
TEST_F(EventWidgetsTest, SourcesAreRecordedBeforeTheEnabledTest) {
  EventTestWidget disabled;
  disabled.setEnabled(false);
  disabled.click();
  EXPECT_EQ(clickSource(), &disabled);
  disabled.drop("x", qen::aip::Point());
  EXPECT_EQ(currentDropTarget(), &disabled);
  disabled.valueChanged();
  EXPECT_EQ(valueChangedSource(), &disabled);
  disabled.valueChanging();
  EXPECT_EQ(valueChangingSource(), &disabled);
}

// The depth is read inside the callback. It must be one above the value before the click and back
// to that value after it, so a context is opened and closed around each callback.
TEST_F(EventWidgetsTest, CallbacksRunInsideAnAppContextAndAreOwned) {
  EventTestWidget widget;
  int runs = 0;
  int depth = -1;
  widget.setClickCallback(new RunCallback([&] {
    ++runs;
    depth = host->state<hostsim::ContextState>().depth();
  }));
  const int before = host->state<hostsim::ContextState>().depth();
  widget.click();
  EXPECT_EQ(depth, before + 1);
  EXPECT_EQ(host->state<hostsim::ContextState>().depth(), before);
  // Setting the same callback again keeps it; a new one replaces it.
  widget.setClickCallback(widget.clickCallback());
  widget.click();
  EXPECT_EQ(runs, 2);
}

// In the table, focus fires only for a widget that is not the last focused one. Blur fires only
// for the last focused widget, and not when it is also the last blurred one.
TEST_F(EventWidgetsTest, FocusFiresOncePerChangeOfWidget) {
  EventTestWidget a;
  EventTestWidget b;
  int focusA = 0;
  int blurA = 0;
  int blurB = 0;
  a.setFocusCallback(counter(focusA));
  a.setBlurCallback(counter(blurA));
  b.setBlurCallback(counter(blurB));
  struct Step {
    void (*event)(EventTestWidget&, EventTestWidget&);
    int focusA, blurA, blurB;
    const char* what;
  };
  // Step 4 fires nothing but still leaves B as the last blurred widget, which is why step 6 fires
  // nothing. Step 5 counts nothing because B has no focus callback.
  const Step steps[] = {
      {[](EventTestWidget& a, EventTestWidget&) { a.focused(); }, 1, 0, 0, "focus A"},
      {[](EventTestWidget& a, EventTestWidget&) { a.blurred(); }, 1, 1, 0, "blur A"},
      {[](EventTestWidget& a, EventTestWidget&) { a.focused(); }, 1, 1, 0, "A again, nobody in between"},
      {[](EventTestWidget&, EventTestWidget& b) { b.blurred(); }, 1, 1, 0, "B is not the last focused"},
      {[](EventTestWidget&, EventTestWidget& b) { b.focused(); }, 1, 1, 0, "focus B"},
      {[](EventTestWidget&, EventTestWidget& b) { b.blurred(); }, 1, 1, 0, "B blurred twice in a row"},
      {[](EventTestWidget& a, EventTestWidget&) { a.focused(); }, 2, 1, 0, "focus A after B"},
      {[](EventTestWidget& a, EventTestWidget&) { a.blurred(); }, 2, 2, 0, "blur A after B"},
      {[](EventTestWidget& a, EventTestWidget&) { a.blurred(); }, 2, 2, 0, "the same blur twice"},
  };
  for (const Step& step : steps) {
    step.event(a, b);
    EXPECT_EQ(focusA, step.focusA) << step.what;
    EXPECT_EQ(blurA, step.blurA) << step.what;
    EXPECT_EQ(blurB, step.blurB) << step.what;
  }
}

TEST_F(EventWidgetsTest, DropDataLivesOnlyForTheCallback) {
  EventTestWidget widget;
  std::string seenText;
  qen::aip::Point seenPoint;
  qen::aip::Point seenPotential;
  widget.setDropCallback(new RunCallback([&] {
    seenText = widget.droppedText();
    seenPoint = widget.dropPoint();
  }));
  widget.setPotentialDropCallback(new RunCallback([&] { seenPotential = widget.potentialDropPoint(); }));
  // The test expects drop to return 0 with a drop callback set.
  EXPECT_EQ(widget.drop("dropped", qen::aip::Point(3, 4)), 0);
  widget.potentialDrop(qen::aip::Point(5, 6));
  EXPECT_EQ(seenText, "dropped");
  EXPECT_EQ(seenPoint.x, 3);
  EXPECT_EQ(seenPoint.y, 4);
  EXPECT_EQ(seenPotential.x, 5);
  // Once each callback has returned, the dropped text is empty and both points are back at (0, 0).
  EXPECT_EQ(widget.droppedText(), "");
  EXPECT_EQ(widget.dropPoint().x, 0);
  EXPECT_EQ(widget.dropPoint().y, 0);
  EXPECT_EQ(widget.potentialDropPoint().x, 0);
}

// A proposal fires only if the widget, the moving ids or the target ids differ from the previous
// proposal. The ids are compared item by item, so {"ab"} differs from {"a", "b"}.
TEST_F(EventWidgetsTest, TheSameReorderProposalFromTheSameListFiresOnce) {
  EventTestWidget list;
  EventTestWidget other;
  int runs = 0;
  list.setPotentialReorderCallback(counter(runs, [&] { list.setPotentialReorderAccepted(false); }));
  struct Step {
    EventTestWidget* widget;
    EntryIds moving;
    EntryIds target;
    bool fires;
  };
  const Step steps[] = {
      {&list, {"a", "b"}, {"c"}, true},
      {&list, {"a", "b"}, {"c"}, false},     // same proposal, same list
      {&list, {"a", "b"}, {"d"}, true},      // changed target
      {&list, {"a", "b"}, {"d", ""}, true},  // longer target
      {&other, {}, {}, true},                // another list in between
      {&list, {"a", "b"}, {"d", ""}, true},  // the previous source differs now
      {&list, {"ab"}, {"d", ""}, true},      // same bytes, other split
  };
  int expectedRuns = 0;
  for (const Step& step : steps) {
    const bool fired = step.widget->potentialReorder(step.moving, step.target);
    EXPECT_EQ(fired, step.fires);
    // `other` has no callback but still returns true, so `fired` means the proposal was new, not
    // that a callback ran. Only runs on `list` are counted.
    if (step.fires && step.widget == &list) {
      ++expectedRuns;
      EXPECT_FALSE(list.potentialReorderAccepted()) << "the callback rejected it";
      EXPECT_EQ(list.potentialReorderTargetIds(), step.target);
    }
  }
  EXPECT_EQ(runs, expectedRuns);
}

TEST_F(EventWidgetsTest, ReorderCommitsThenEmptiesEveryIdList) {
  EventTestWidget list;
  EntryIds moving;
  EntryIds target;
  list.setReorderCallback(new RunCallback([&] {
    moving = list.reorderMovingIds();
    target = list.reorderTargetIds();
  }));
  // This proposal is stored first, so the test can show that the commit clears it.
  list.potentialReorder({"x"}, {"y"});
  list.reorder({"a"}, {"b", ""});
  // Inside the callback the committed ids are visible, including the empty target id.
  EXPECT_EQ(moving, EntryIds({"a"}));
  EXPECT_EQ(target, EntryIds({"b", ""}));
  // After the commit, the committed ids and the stored proposal are all empty.
  EXPECT_TRUE(list.reorderMovingIds().empty());
  EXPECT_TRUE(list.potentialReorderMovingIds().empty());
  EXPECT_TRUE(list.potentialReorderTargetIds().empty());
  // The proposal was forgotten, so the same one fires again.
  EXPECT_TRUE(list.potentialReorder({"x"}, {"y"}));
}

TEST_F(EventWidgetsTest, ClicksNeedTheUIDataOtherEventsDoNot) {
  EventTestWidget widget;
  int clicks = 0;
  int changes = 0;
  widget.setClickCallback(counter(clicks));
  widget.setValueChangedCallback(counter(changes));
  // With the plugin stopped, a click records no source and runs nothing, while valueChanged still
  // runs its callback.
  stopPlugin();
  widget.click();
  widget.valueChanged();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clickSource(), nullptr);
}

// Each event is fired once so that every source global points at the widget. Destroying the widget
// must set them all back to null.
TEST_F(EventWidgetsTest, ADestroyedWidgetIsNoLongerAnySource) {
  auto widget = std::make_unique<EventTestWidget>();
  widget->click();
  widget->doubleClick();
  widget->focused();
  widget->blurred();
  widget->valueChanged();
  widget->valueChanging();
  widget->drop("x", qen::aip::Point());
  widget->potentialDrop(qen::aip::Point());
  widget->potentialReorder({"a"}, {"b"});
  widget->reorder({"a"}, {"b"});
  widget.reset();
  UIPluginData* data = uiPluginData();
  for (Widget* source : {data->clickSource, data->secondClickSource, data->focusSource, data->blurSource,
                         data->valueChangedSource, data->valueChangingSource, currentDropTarget(),
                         currentPotentialDropTarget(), currentPotentialReorderSource(), currentReorderSource()})
    EXPECT_EQ(source, nullptr);
}

}  // namespace
