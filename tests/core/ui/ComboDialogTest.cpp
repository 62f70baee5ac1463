// A client's dialog with a popup menu and a combo box, answered by the simulated user: the popup
// dropped down, a click on its separator that changes nothing, a pick, typing into the combo box and
// Enter. The dialog is written to build/test-output/combo.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ui/ComboBox.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/PopupMenu.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/SimulatedUser.h"

namespace qen::core {
namespace {

using testsupport::CoreFunctionCallback;
using testsupport::SimulatedUser;

class ComboDialogTest : public testsupport::ModalDialogFixture {};

TEST_F(ComboDialogTest, TheUserPicksFromThePopupTypesIntoTheComboBoxAndConfirms) {
  ModalDialog dialog("Mark Style", Size(240, 80), ModalDialog::ButtonOptions(true), ModalDialog::ButtonOptions());
  const PopupMenu size(Point(10, 10), 150,
                       {PopupEntry("s", "Small", nullptr, true), PopupEntry("sep", "-", nullptr, true),
                        PopupEntry("l", "Large", nullptr, true), PopupEntry("h", "Huge", nullptr, false)});
  const ComboBox colour(Point(10, 45), 150, "Red",
                        {PopupEntry("r", "Red", nullptr, true), PopupEntry("g", "Green", nullptr, true)});
  PopupMenu sizeHandle(size);
  ComboBox colourHandle(colour);
  std::vector<std::string> picked, keys;
  sizeHandle.setValueChangedCallback(CoreFunctionCallback([&] { picked.push_back(sizeHandle.selectedID()); }));
  colourHandle.setValueChangingCallback(CoreFunctionCallback([&] { keys.push_back(colourHandle.lastKey()); }));
  ASSERT_TRUE(dialog.addWidget(size));
  ASSERT_TRUE(dialog.addWidget(colour));
  EXPECT_EQ(colour.text(), "Red");

  std::filesystem::create_directories(testsupport::testOutputDirectory());
  const std::string picture = testsupport::testOutputDirectory() + "/combo.png";
  std::filesystem::remove(picture);
  // The popup's drop button; its list's rows below it, 16 units high: the separator, then "Large".
  SimulatedUser user({"--click-at", "154,21", "--click-at", "40,49", "--click-at", "40,65", "--click-at", "60,56",
                      "--press", "End", "--type", "dish", "--screenshot", picture, "--press", "Enter"});
  dialog.show();

  EXPECT_EQ(user.errors(), "");
  EXPECT_EQ(dialog.result(), kDialogDefaultResult);
  EXPECT_EQ(picked, (std::vector<std::string>{"l"}));
  EXPECT_EQ(size.selectedText(), "Large");
  EXPECT_EQ(keys, (std::vector<std::string>{"d", "i", "s", "h"}));
  EXPECT_EQ(colour.text(), "Reddish");
  EXPECT_EQ(colour.lastKey(), "");
  EXPECT_TRUE(std::filesystem::exists(picture));
  // The screen reader reads the combo box's text once, not again for its edit field.
  EXPECT_NE(user.log().find("\n  \"Red\"  \"OK\"\n"), std::string::npos) << user.log();
}

}  // namespace
}  // namespace qen::core
