// A client's dialog with a box, two radio buttons in a group, a check box and two text fields in a
// tab order, answered by the simulated user: clicks, typing, Tab and Shift+Tab, Enter; the values
// read back are the chosen and typed ones. The dialog is written to build/test-output/dialog.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ui/Box.h"
#include "core/ui/Checkbox.h"
#include "core/ui/Label.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/RadioButton.h"
#include "core/ui/TabOrder.h"
#include "core/ui/TextField.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/SimulatedUser.h"

namespace qen::core {
namespace {

using testsupport::CoreFunctionCallback;
using testsupport::SimulatedUser;

class DialogTest : public testsupport::ModalDialogFixture {};

TEST_F(DialogTest, TheUserChoosesTypesTabsAndConfirms) {
  ModalDialog dialog("Sorvella Preferences", Size(300, 170), ModalDialog::ButtonOptions(true),
                     ModalDialog::ButtonOptions(true));
  const Box box(Rect(10, 10, 280, 66), "Reporting method:");
  const RadioButton oneByOne(Point(22, 32), "One at a time", 240, 1);
  const RadioButton allAtOnce(Point(22, 54), "All at once", 240, 0);
  const Checkbox skip(Point(12, 92), "Skip locked or hidden items", 270, 0);
  const Label nameLabel(Point(10, 120), "Name:", 60), initialsLabel(Point(10, 146), "Initials:", 60);
  const TextField name(Point(80, 117), "Sorvella", 200), initials(Point(80, 143), "", 60);
  RadioButtonGroup group;
  group.addRadioButton(oneByOne);
  group.addRadioButton(allAtOnce);
  group.setSelectedRadioButton(oneByOne);
  int skipClicks = 0;
  Checkbox(skip).setClickCallback(CoreFunctionCallback([&] { ++skipClicks; }));
  for (const Widget* widget : std::initializer_list<const Widget*>{&box, &oneByOne, &allAtOnce, &skip, &nameLabel,
                                                                   &name, &initialsLabel, &initials})
    ASSERT_TRUE(dialog.addWidget(*widget));
  dialog.tabOrder()->pushBack(name);
  dialog.tabOrder()->pushBack(initials);

  std::filesystem::create_directories(testsupport::testOutputDirectory());
  const std::string picture = testsupport::testOutputDirectory() + "/dialog.png";
  std::filesystem::remove(picture);
  // The first field has the focus with its text selected when the dialog opens.
  SimulatedUser user({"--type", "Pelmora", "--press", "Tab", "--type", "PM", "--press", "Shift+Tab", "--expect",
                      "Pelmora", "--click", "All at once", "--click", "Skip locked or hidden items", "--screenshot",
                      picture, "--press", "Enter"});
  dialog.show();

  EXPECT_EQ(dialog.result(), kDialogDefaultResult);
  EXPECT_EQ(name.text(), "Pelmora");
  EXPECT_EQ(initials.text(), "PM");
  EXPECT_EQ(oneByOne.state(), 0);
  EXPECT_EQ(allAtOnce.state(), 1);
  EXPECT_EQ(skip.state(), 1);
  EXPECT_EQ(skipClicks, 1);
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_NE(user.log().find("window \"Sorvella Preferences\" shown"), std::string::npos) << user.log();
  EXPECT_NE(user.log().find("\"Reporting method:\""), std::string::npos) << user.log();
  EXPECT_NE(user.log().find("\"Sorvella\""), std::string::npos) << user.log();
  // The host ends the plug-in's life with pre-shut-down, which lets the group and its selected
  // button, which keep each other, go.
  host->preShutdown();
}

}  // namespace
}  // namespace qen::core
