// The radio-button group's rule (on, mixed, off with and without a default, one mixed member),
// its membership, the default button it forgets when that button leaves or goes, and the button's
// click from either place of its click mix-in.
#include "qen_pui/Sources/qenpuiRadioButton.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "tests/qen_pui/Sources/qenpuiTestWidgets.h"
#include "tests/support/HostFixture.h"

namespace qen::pui {
namespace {

using testsupport::RunCallback;

// Three members made in the given states (outside the group, so as they are).
struct GroupOfThree {
  explicit GroupOfThree(const std::array<int32_t, 3>& states) {
    for (size_t i = 0; i < 3; ++i) {
      buttons[i] = std::make_unique<RadioButton>(aip::Point(0, 0), 80, "", states[i]);
      group.add(buttons[i].get());
    }
  }
  std::array<int32_t, 3> states() const { return {buttons[0]->state(), buttons[1]->state(), buttons[2]->state()}; }
  std::array<std::unique_ptr<RadioButton>, 3> buttons;
  RadioButtonGroup group;
};

TEST(RadioButtonGroup, TheRuleTable) {
  constexpr int32_t on = kToggleOn, off = kToggleOff, mixed = kToggleMixed;
  struct Case {
    const char* name;
    std::array<int32_t, 3> before;
    int defaultIndex;  // -1: none
    size_t changed;
    int32_t state;
    std::array<int32_t, 3> after;
  };
  const Case cases[] = {
      {"on turns the others off", {on, off, mixed}, -1, 1, on, {off, on, off}},
      {"mixed turns the ones on mixed", {on, off, off}, -1, 2, mixed, {mixed, off, mixed}},
      {"off without a default leaves nothing on", {on, off, off}, -1, 0, off, {off, off, off}},
      {"off brings the default back", {on, off, off}, 2, 0, off, {off, off, on}},
      {"the default itself can go off", {off, off, on}, 2, 2, off, {off, off, off}},
      {"off turns the one mixed member on", {mixed, on, off}, 2, 1, off, {on, off, off}},
      {"two mixed members stay mixed", {mixed, on, mixed}, 2, 1, off, {mixed, off, mixed}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    GroupOfThree three(each.before);
    if (each.defaultIndex >= 0)
      three.group.setDefaultButton(three.buttons[static_cast<size_t>(each.defaultIndex)].get());
    three.buttons[each.changed]->setState(each.state);
    EXPECT_EQ(three.states(), each.after);
  }
}

TEST(RadioButtonGroup, AClickBringsTheGroupInLineThenRunsTheCallback) {
  GroupOfThree three({kToggleOn, kToggleOff, kToggleOff});
  std::array<int32_t, 3> seen{};
  three.buttons[1]->setClickCallback(new RunCallback([&] { seen = three.states(); }));
  // The native button sets the state on before the click.
  three.buttons[1]->setState(kToggleOn);
  three.buttons[1]->clickAction();
  EXPECT_EQ(seen, (std::array<int32_t, 3>{kToggleOff, kToggleOn, kToggleOff}));
  EXPECT_EQ(three.buttons[1]->doubleClickCallback(), nullptr);
  EXPECT_NE(three.buttons[1]->clickCallback(), nullptr);
}

// A button that shows the callback its click mix-in holds in both places.
struct ProbedRadioButton : RadioButton {
  using RadioButton::RadioButton;
  qen::core::Callback* ownAction(bool doubleClick) const {
    return (doubleClick ? doubleClickSlot_ : clickSlot_).callback();
  }
};

class RadioButtonClickTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

TEST_F(RadioButtonClickTest, EitherClickBringsTheGroupInLineThenRunsTheClientsCallback) {
  for (const bool doubleClick : {false, true}) {
    SCOPED_TRACE(doubleClick ? "double click" : "click");
    // Both on, made before they joined: the click brings the group in line for the clicked one.
    ProbedRadioButton left(aip::Point(0, 0), 80, "Left", kToggleOn);
    ProbedRadioButton right(aip::Point(0, 30), 80, "Right", kToggleOn);
    RadioButtonGroup group;
    group.add(&left);
    group.add(&right);
    std::array<int32_t, 2> seen{};
    right.setClickCallback(new RunCallback([&] { seen = {left.state(), right.state()}; }));
    EXPECT_NE(dynamic_cast<qen::utils::__Callback<RadioButton>*>(right.ownAction(doubleClick)), nullptr);
    if (doubleClick)
      right.doubleClick();
    else
      right.click();
    EXPECT_EQ(seen, (std::array<int32_t, 2>{kToggleOff, kToggleOn}));
  }
}

TEST(RadioButtonGroup, MembershipAndTheDefaultButton) {
  RadioButtonGroup group, other;
  auto a = std::make_unique<RadioButton>(aip::Point(0, 0), 80, "a", kToggleOff);
  RadioButton b(aip::Point(0, 0), 80, "b", kToggleOff);
  group.add(a.get());
  group.add(a.get());
  other.add(a.get());  // in a group already
  EXPECT_EQ(group.buttons().size(), 1u);
  EXPECT_EQ(a->group(), &group);
  EXPECT_FALSE(other.contains(a.get()));
  group.setDefaultButton(&b);  // not a member
  EXPECT_EQ(group.defaultButton(), nullptr);
  group.setDefaultButton(a.get());
  EXPECT_EQ(group.defaultButton(), a.get());
  // A default that goes is forgotten.
  a.reset();
  EXPECT_EQ(group.defaultButton(), nullptr);
  EXPECT_TRUE(group.buttons().isEmpty());
  group.add(&b);
  group.setDefaultButton(&b);
  group.remove(&b);
  EXPECT_EQ(group.defaultButton(), nullptr);
  EXPECT_EQ(b.group(), nullptr);
  // The group goes first: its members forget it.
  auto short_lived = std::make_unique<RadioButtonGroup>();
  short_lived->add(&b);
  short_lived.reset();
  EXPECT_EQ(b.group(), nullptr);
}

TEST(RadioButton, ACopyKeepsTitleStateAndCallbackButNoGroup) {
  int runs = 0;
  RadioButtonGroup group;
  RadioButton source(aip::Point(10, 60), 100, "Source", kToggleMixed);
  source.setClickCallback(new RunCallback([&] { ++runs; }));
  group.add(&source);
  std::unique_ptr<Widget> copy(source.clone());
  auto* radio = dynamic_cast<RadioButton*>(copy.get());
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->state(), kToggleMixed);
  EXPECT_EQ(radio->text(), "Source");
  EXPECT_EQ(radio->group(), nullptr);
  const aip::Rect frame = radio->frame();
  EXPECT_EQ(frame.origin.x, 10);
  EXPECT_EQ(frame.origin.y, 60);
  EXPECT_EQ(frame.size.width, 100);
  EXPECT_EQ(frame.size.height, 22);
  radio->clickAction();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace qen::pui
