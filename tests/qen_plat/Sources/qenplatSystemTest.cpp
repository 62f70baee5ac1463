/*
 * Tests the modifier-key query and the mapping of system versions to names against winstub's
 * simulated keyboard and version. Each test resets the stub state it changed.
 */
#include "qen_plat/Sources/qenplatSystem.h"

#include <gtest/gtest.h>

#include "platform/win/WinKeyboard.h"
#include "platform/win/WinVersion.h"

namespace {

TEST(CurrentModifierKeys, ReportsShiftAltAndControl) {
  winstub::releaseAllKeys();
  EXPECT_EQ(qen::core::currentModifierKeys(), 0u);
  winstub::setKeyDown(VK_SHIFT, true);
  winstub::setKeyDown(VK_CONTROL, true);
  // Shift and Control held together give 5.
  EXPECT_EQ(qen::core::currentModifierKeys(), 5u);
  winstub::setKeyDown(VK_MENU, true);
  winstub::setKeyDown(VK_MENU, false);
  EXPECT_EQ(qen::core::currentModifierKeys(), 7u);  // Alt was pressed since the last query
  // The next query, with Alt no longer down, drops back to 5, so the record that Alt was pressed
  // is cleared when it is read.
  EXPECT_EQ(qen::core::currentModifierKeys(), 5u);
  winstub::releaseAllKeys();
}

// Versions above 10.0, such as 11.0, still map to Windows10. The service pack separates the
// Windows 7 and Vista variants. Versions below Vista, such as 5.1 SP3, map to the lowest name,
// Vista.
TEST(SystemVersion, NamesTheFirstVersionTheSystemReaches) {
  const struct {
    DWORD major, minor;
    WORD servicePack;
    qen::core::SystemVersion expected;
  } cases[] = {
      {10, 0, 0, qen::core::SystemVersionWindows10},      {11, 0, 0, qen::core::SystemVersionWindows10},
      {6, 3, 0, qen::core::SystemVersionWindows8_1},      {6, 2, 0, qen::core::SystemVersionWindows8},
      {6, 1, 1, qen::core::SystemVersionWindows7SP1},     {6, 1, 0, qen::core::SystemVersionWindows7},
      {6, 0, 2, qen::core::SystemVersionWindowsVistaSP2}, {6, 0, 1, qen::core::SystemVersionWindowsVistaSP1},
      {6, 0, 0, qen::core::SystemVersionWindowsVista},    {5, 1, 3, qen::core::SystemVersionWindowsVista},
  };
  for (const auto& c : cases) {
    winstub::setSystemVersion(c.major, c.minor, c.servicePack);
    EXPECT_EQ(qen::core::systemVersion(), c.expected) << c.major << "." << c.minor << " SP" << c.servicePack;
  }
  // Puts back 10.0 so that later tests see a current system.
  winstub::setSystemVersion(10, 0, 0);
}

}  // namespace
