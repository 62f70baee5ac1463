// The kept debugger output: what was written, bounded in lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/win/WinDebug.h"

namespace {

size_t linesOf(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(DebugOutput, KeepsTheMostRecentLinesOnceItHoldsTheLimit) {
  winstub::clearDebugOutput();
  const size_t limit = winstub::kDebugOutputLineLimit;
  for (size_t i = 0; i + 1 < limit; ++i) OutputDebugStringA(("line " + std::to_string(i) + "\n").c_str());
  EXPECT_EQ(linesOf(winstub::debugOutput()), limit - 1);
  OutputDebugStringA("last line\n");
  std::string kept = winstub::debugOutput();
  EXPECT_EQ(linesOf(kept), limit / 2);
  EXPECT_EQ(kept.rfind("line " + std::to_string(limit / 2) + "\n", 0), 0u);
  EXPECT_EQ(kept.substr(kept.size() - 10), "last line\n");

  // One write of many lines keeps only its newest ones; a line being written stays whole.
  std::string many;
  for (size_t i = 0; i < 2 * limit; ++i) many += "w" + std::to_string(i) + "\n";
  OutputDebugStringA(many.c_str());
  OutputDebugStringA("partial");
  kept = winstub::debugOutput();
  EXPECT_EQ(linesOf(kept), limit / 2);
  EXPECT_EQ(kept.rfind("w" + std::to_string(2 * limit - limit / 2) + "\n", 0), 0u);
  EXPECT_EQ(kept.substr(kept.size() - 7), "partial");
  winstub::clearDebugOutput();
}

TEST(DebugOutput, CountsEverySwallowedExceptionWhateverBecomesOfTheText) {
  winstub::clearDebugOutput();
  const size_t before = winstub::swallowedExceptionCount();
  winstub::reportSwallowedException("web view zoom", "bad zoom");
  EXPECT_EQ(winstub::debugOutput(), "web view zoom: caught bad zoom\n");
  EXPECT_EQ(winstub::lastSwallowedException(), "web view zoom: caught bad zoom");
  // Neither clearing the kept text nor other writes touch the count.
  winstub::clearDebugOutput();
  OutputDebugStringA("something else\n");
  winstub::reportSwallowedException(nullptr, nullptr);
  EXPECT_EQ(winstub::swallowedExceptionCount() - before, 2u);
  EXPECT_EQ(winstub::lastSwallowedException(), ": caught ");
  winstub::clearDebugOutput();
}

}  // namespace
