// Check box, radio button, group, box and divider handles: states as given or as 0, a group that
// outlives its client handle, members that move between groups or go, and the boxes' fixed answers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/plugin/CoreGlobalsReach.h"
#include "core/ui/Box.h"
#include "core/ui/Checkbox.h"
#include "core/ui/RadioButton.h"
#include "qen_pui/Sources/qenpuiBox.h"
#include "qen_pui/Sources/qenpuiRadioButton.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/HostFixture.h"

namespace qen::core {
namespace {

using testsupport::CoreFunctionCallback;

class ToggleHandlesTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
  static size_t groupsRegistered() { return reachCoreGlobals()->radioGroupRegistry.size(); }
};

TEST_F(ToggleHandlesTest, StatesOtherThanOnAndMixedAreOff) {
  Checkbox checkbox(Point(0, 0), "Check", 100, 5);
  RadioButton radio(Point(0, 30), "Radio", 100, 5);
  EXPECT_EQ(checkbox.state(), 0);
  EXPECT_EQ(radio.state(), 0);
  for (int32_t state : {-1, 1, 7}) {
    checkbox.setState(state);
    radio.setState(state);
    EXPECT_EQ(checkbox.state(), state == 7 ? 0 : state);
    EXPECT_EQ(radio.state(), state == 7 ? 0 : state);
  }
  checkbox.setChecked(true);
  EXPECT_EQ(checkbox.state(), 1);
  // A click from code runs the callback and leaves the state.
  int clicks = 0;
  checkbox.setClickCallback(CoreFunctionCallback([&] { ++clicks; }));
  radio.setState(0);
  radio.setClickCallback(CoreFunctionCallback([&] { ++clicks; }));
  checkbox.click();
  radio.click();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(checkbox.state(), 1);
  EXPECT_EQ(radio.state(), 0);
  EXPECT_EQ(Checkbox().state(), 0);
  EXPECT_EQ(checkbox.type(), kCheckboxWidgetType);
  EXPECT_EQ(radio.type(), kRadioButtonWidgetType);
}

TEST_F(ToggleHandlesTest, AGroupOutlivesItsClientHandleWhileItHasMembers) {
  const size_t before = groupsRegistered();
  RadioButton first(Point(0, 0), "First", 100, 1), second(Point(0, 30), "Second", 100, 0);
  {
    RadioButtonGroup group;
    group.addRadioButton(first);
    group.addRadioButton(first);
    group.addRadioButton(second);
    const std::vector<std::shared_ptr<RadioButton>> members = group.radioButtons();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_TRUE(*members[0] == first);
    EXPECT_TRUE(*members[1] == second);
    RadioButtonGroup same;
    EXPECT_FALSE(same == group);
    same = group;
    EXPECT_TRUE(same == group);
  }
  EXPECT_EQ(groupsRegistered(), before + 1);
  RadioButtonGroup* kept = first.radioButtonGroup();
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->hasRadioButton(first));
  EXPECT_TRUE(kept->hasRadioButton(second));
  second.setChecked(true);
  EXPECT_EQ(first.state(), 0);

  // The selection stays when its button leaves; clearing it empties it.
  kept->setSelectedRadioButton(second);
  kept->removeRadioButton(second);
  EXPECT_EQ(second.radioButtonGroup(), nullptr);
  ASSERT_NE(first.radioButtonGroup()->selectedRadioButton(), nullptr);
  EXPECT_TRUE(*first.radioButtonGroup()->selectedRadioButton() == second);
  first.radioButtonGroup()->clearSelection();
  EXPECT_EQ(first.radioButtonGroup()->selectedRadioButton(), nullptr);
}

TEST_F(ToggleHandlesTest, AButtonMovesBetweenGroupsAndLeavesWhenItGoes) {
  RadioButtonGroup one, two;
  RadioButton moving(Point(0, 0), "Moving", 100, 0);
  auto going = std::make_unique<RadioButton>(Point(0, 30), "Going", 100, 0);
  one.addRadioButton(moving);
  one.addRadioButton(*going);
  two.addRadioButton(moving);
  EXPECT_FALSE(one.hasRadioButton(moving));
  EXPECT_TRUE(two.hasRadioButton(moving));
  EXPECT_TRUE(*moving.radioButtonGroup() == two);
  EXPECT_EQ(one.radioButtons().size(), 1u);
  // The last handle of a member goes: its id leaves the group, and a widget made later under the
  // same id is no member.
  going.reset();
  EXPECT_TRUE(one.radioButtons().empty());
  const Checkbox later(Point(0, 60), "Later", 100, 0);
  EXPECT_TRUE(one.radioButtons().empty());
}

TEST_F(ToggleHandlesTest, PreShutDownLetsAGroupAndItsSelectedButtonGo) {
  const size_t before = groupsRegistered();
  uint64_t generation = 0;
  {
    RadioButtonGroup group;
    RadioButton selected(Point(0, 0), "Selected", 100, 1);
    group.addRadioButton(selected);
    group.setSelectedRadioButton(selected);
    generation = selected.platform()->generation();
  }
  // The group and its selected button keep each other.
  EXPECT_EQ(groupsRegistered(), before + 1);
  EXPECT_NE(pui::Widget::fromGeneration(generation), nullptr);
  host->preShutdown();
  EXPECT_EQ(groupsRegistered(), before);
  EXPECT_EQ(pui::Widget::fromGeneration(generation), nullptr);
}

TEST_F(ToggleHandlesTest, BoxesAndDividers) {
  Box box(Rect(0, 0, 200, 100), "Group");
  box.setEnabled(false);
  EXPECT_TRUE(box.enabled());
  EXPECT_FALSE(Box().enabled());
  EXPECT_EQ(Box().type(), kBoxWidgetType);
  EXPECT_EQ(Divider().type(), kDividerWidgetType);
  EXPECT_EQ(Divider().orientation(), 0);
  box.setText("Renamed");
  EXPECT_EQ(box.text(), "Renamed");
  std::unique_ptr<Widget> duplicate(box.duplicate());
  ASSERT_TRUE(duplicate);
  EXPECT_EQ(duplicate->text(), "Renamed");
  EXPECT_FALSE(*duplicate == box);
  // A platform box flagged as divider is found as a divider.
  for (bool horizontal : {true, false}) {
    box.platformAs<pui::Box>()->makeDivider(horizontal);
    std::unique_ptr<Divider> divider(handleForPlatformWidget<Divider>(box.platform()));
    ASSERT_TRUE(divider);
    EXPECT_EQ(divider->orientation(), horizontal ? kHorizontalDivider : kVerticalDivider);
    EXPECT_EQ(divider->type(), kDividerWidgetType);
    EXPECT_EQ(handleForPlatformWidget<Box>(box.platform()), nullptr);
  }
}

}  // namespace
}  // namespace qen::core
