/*
 * Checks that the debug stream hands its text to the debugger output, with one call for each
 * flush.
 */
#include "qen_plat/Sources/qenplatDebugStream.h"

#include <gtest/gtest.h>

#include "platform/win/WinDebug.h"

namespace {

TEST(DebugStream, EveryInsertionIsOneDebuggerCall) {
  winstub::clearDebugOutput();
  const size_t before = winstub::debugOutputCallCount();
  qen::utils::debugStream << "Count: " << 5;
  // The stream flushes after every insertion, so the string and the number make two calls.
  EXPECT_EQ(winstub::debugOutputCallCount() - before, 2u);
  EXPECT_EQ(winstub::debugOutput(), "Count: 5");
}

TEST(DebugStream, BufferHandsOverItsRestWhenDestroyed) {
  winstub::clearDebugOutput();
  {
    qen::utils::__WinDebugOStream stream;
    // With unitbuf off the text stays buffered, so only the destructor hands it over.
    stream.unsetf(std::ios_base::unitbuf);
    stream << "pending";
    EXPECT_EQ(winstub::debugOutput(), "");
  }
  EXPECT_EQ(winstub::debugOutput(), "pending");
}

}  // namespace
