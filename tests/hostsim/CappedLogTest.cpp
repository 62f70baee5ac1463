#include "hostsim/CappedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hostsim/Host.h"
#include "hostsim/Messages.h"
#include "platform/host/HostMessageNames.h"

namespace {

// Appends `count` numbered lines, then expects a bounded, unbroken run that ends with the last line
// (so a log that never reached the limit is whole).
template <class Line, class Make>
void expectRecentRun(int count, Make make, int (*number)(const Line&)) {
  std::vector<Line> log;
  for (int i = 0; i < count; ++i) hostsim::appendCapped(log, make(i));
  ASSERT_FALSE(log.empty());
  EXPECT_LE(log.size(), hostsim::kLogLimit);
  EXPECT_EQ(number(log.back()), count - 1);
  EXPECT_EQ(number(log.front()), count - static_cast<int>(log.size()));
  for (size_t i = 1; i < log.size(); ++i) ASSERT_EQ(number(log[i]), number(log[i - 1]) + 1) << i;
}

TEST(CappedLog, ShortLogsAreKeptWholeAndLongOnesKeepTheirMostRecentLines) {
  const int limit = static_cast<int>(hostsim::kLogLimit);
  for (int count : {1, limit, limit + 1, 3 * limit + 7}) {
    SCOPED_TRACE(count);
    expectRecentRun<int>(
        count, [](int i) { return i; }, [](const int& line) { return line; });
    expectRecentRun<std::pair<std::string, int>>(
        count, [](int i) { return std::make_pair(std::string("suite"), i); },
        [](const std::pair<std::string, int>& line) { return line.second; });
  }
}

// The plug-in answers each message with its number; the first one sends enough messages of its own
// that the log drops its line while it is still being answered.
int gAnswered = 0;

extern "C" HostErr numberEachMessage(const char* caller, const char*, void*) {
  const HostErr number = gAnswered++;
  if (number == 0) {
    hostsim::Host& host = hostsim::Host::current();
    for (size_t i = 0; i < hostsim::kLogLimit + 10; ++i) hostsim::sendBlank(host, kHostCallerTimer, kHostSelectorGo);
  }
  return std::string(caller) == kHostCallerMenu ? -1 : number;
}

TEST(CappedLog, TheSentMessagesAreCappedAndEachKeepsItsOwnResult) {
  hostsim::Host host;
  host.attach(&numberEachMessage, "numbering");
  gAnswered = 0;
  hostsim::sendBlank(host, kHostCallerMenu, kHostSelectorGo);
  hostsim::sendBlank(host, kHostCallerTimer, kHostSelectorGo);
  const std::vector<hostsim::SentMessage>& sent = host.state<hostsim::MessageTraffic>().sent;
  ASSERT_FALSE(sent.empty());
  EXPECT_LE(sent.size(), hostsim::kLogLimit);
  // The most recent messages, in order, none of them given the first message's answer.
  EXPECT_EQ(sent.back().result, gAnswered - 1);
  for (size_t i = 1; i < sent.size(); ++i) {
    ASSERT_EQ(sent[i].result, sent[i - 1].result + 1) << i;
    ASSERT_EQ(sent[i].caller, kHostCallerTimer) << i;
  }
  EXPECT_EQ(sent.back().depth, 0);
  EXPECT_EQ(sent[sent.size() - 2].depth, 1);
}

}  // namespace
