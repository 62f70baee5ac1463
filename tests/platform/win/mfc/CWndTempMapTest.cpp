// Temporary window objects for windows of other modules: made on demand, let go together.
#include <gtest/gtest.h>

#include "platform/win/mfc/Afx.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

TEST(TemporaryWindowObjects, GoWithTheirMapWhileTheirWindowsStay) {
  winstub::testing::WindowRecorder recorder;
  const HWND foreign = recorder.make({0, 0, 100, 100}, WS_POPUP);
  CWnd* temporary = CWnd::FromHandle(foreign);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(CWnd::FromHandle(foreign), temporary);
  EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
  CWnd::DeleteTempMap();
  EXPECT_TRUE(IsWindow(foreign));
  CWnd* again = CWnd::FromHandle(foreign);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->m_hWnd, foreign);
  // A window attached meanwhile keeps its object.
  CWnd attached;
  const HWND own = recorder.make({0, 0, 10, 10}, WS_POPUP);
  ASSERT_TRUE(attached.Attach(own));
  CWnd::DeleteTempMap();
  EXPECT_EQ(CWnd::FromHandlePermanent(own), &attached);
  attached.Detach();
}

}  // namespace
