// The shared record behind tool handles: its counts and what deleting it deletes.
#include <gtest/gtest.h>

#include <memory>

#include "core/host/FrameworkGlobals.h"
#include "core/plugin/IntToolSubclass.h"
#include "core/plugin/Tool.h"
#include "hostsim/suites/ToolSuite.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::__IntToolData;
using qen::core::Tool;

// A tool object that counts how often its most derived destructor ran.
class CountedTool : public qen::core::__IntToolSubclass {
 public:
  // Passes the host handle to the framework tool base and keeps the test's counter, which the
  // destructor increments.
  CountedTool(HostToolHandle handle, int* deleted) : __IntToolSubclass(handle), deleted(deleted) {}
  ~CountedTool() override { ++*deleted; }
  int* deleted;
};

class ToolRecords : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

TEST_F(ToolRecords, AFreshRecordIsEmptyAndItsFirstHandleCountsOne) {
  const __IntToolData record;
  EXPECT_EQ(record.count, 1) << "born with its maker's reference";
  EXPECT_EQ(record.key, nullptr);
  EXPECT_EQ(record.tool, nullptr);
  const Tool handle;
  ASSERT_NE(handle.data, nullptr);
  EXPECT_EQ(handle.data->count, 1);
  const Tool copy = handle;
  EXPECT_EQ(handle.data->count, 2);
}

TEST_F(ToolRecords, DeletingARecordDeletesItsToolObjectAndLeavesTheRegistry) {
  const HostToolHandle hostTool = hostsim::addTool(*host, "Pen");
  int deleted = 0;
  auto record = std::make_unique<__IntToolData>();
  record->key = hostTool;
  record->tool = new CountedTool(hostTool, &deleted);
  // Size of the framework's handle-to-tool registry before the delete; this record's tool was
  // never registered there.
  const size_t registered = qen::aip::frameworkGlobals().toolsByHandle.size();
  record.reset();
  // Deleting the record deleted the tool object it pointed to once, and the registry size did not
  // change.
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(qen::aip::frameworkGlobals().toolsByHandle.size(), registered);

  // Without a tool object only the record goes.
  auto empty = std::make_unique<__IntToolData>();
  empty.reset();
  EXPECT_EQ(deleted, 1);
}

TEST_F(ToolRecords, SetOptionsPassesHandleAndWordToTheHostAndAnswersItsCode) {
  const HostToolHandle hostTool = hostsim::addTool(*host, "Pen");
  int deleted = 0;
  CountedTool tool(hostTool, &deleted);
  hostsim::ToolState& tools = host->state<hostsim::ToolState>();
  // Nothing acquired the host's tool suite: no call, a failure code.
  ASSERT_EQ(qen::aip::toolSuite(), nullptr);
  // Without the suite the call answers -1, and host entry 4, the options setter, is never reached.
  EXPECT_EQ(tool.setOptions(0x1FF), -1);
  EXPECT_EQ(tools.count(4), 0);

  qen::aip::acquireToolSuite();
  EXPECT_EQ(tool.setOptions(0x1FF), 0);
  EXPECT_EQ(tools.tool(hostTool)->options, 0x1FF);
  // Makes entry 4 of the tool suite fail with code 77; setOptions returns that code as it is, and
  // the host keeps its earlier 0x1FF.
  host->failEntry(kHostSuiteName<AIToolSuite>, 4, 77);
  EXPECT_EQ(tool.setOptions(0x3), 77);
  EXPECT_EQ(tools.tool(hostTool)->options, 0x1FF);
}

}  // namespace
