/*
 * Tests the core Tool handle and the tool messages of a simulated host. A framework tool, a
 * subclass of the tool base, is registered for a host tool handle. makeTool then gives handles
 * that share one record pointing at that tool and forward getters and setters to it. A host tool
 * with no registered framework tool gives an empty handle: its getters answer defaults and its
 * setters do nothing. Selection and tool messages from the host reach the plugin, which runs its
 * pre and post hooks around the tool's own callbacks and tracks the current tool.
 */
#include "core/plugin/Tool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/host/FrameworkGlobals.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/EnumConverters.h"
#include "core/plugin/HandleFactories.h"
#include "core/plugin/IntToolSubclass.h"
#include "core/plugin/Message.h"
#include "core/plugin/Plugin.h"
#include "hostsim/Messages.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/EditSuites.h"
#include "hostsim/suites/ToolSuite.h"
#include "platform/host/HostMessageNames.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::Callback;
using qen::core::HitData;
using qen::core::makeTool;
using qen::core::Plugin;
using qen::core::Tool;
using Action = testsupport::CoreFunctionCallback;

// A hit result that counts its deletions.
struct CountedHit : qen::aip::HitData {
  // The destructor counts deletions, so a test can see that a hit result the tool handed out was
  // deleted.
  explicit CountedHit(int* deleted) : deleted(deleted) {}
  ~CountedHit() override { ++*deleted; }
  int* deleted;
};

// A framework tool whose forwarded operations answer what the test sets and record what they are
// asked.
class ScriptedTool : public qen::core::__IntToolSubclass {
 public:
  ScriptedTool(HostToolHandle handle, int* deleted) : __IntToolSubclass(handle), deleted(deleted) {}
  ~ScriptedTool() override { ++*deleted; }

  int32_t toolNumber() const override { return 7; }
  int32_t options() const override { return 0xFFFF; }
  std::string textOne() const override { return one; }
  void setTextOne(const std::string& text) override { one = text; }
  std::string textTwo() const override { return two; }
  void setTextTwo(const std::string& text) override { two = text; }
  qen::aip::ToolValues values() const override { return pair; }
  void setValues(const qen::aip::ToolValues& values) override { pair = values; }
  qen::aip::ToolValues typeTwentyValues() const override { return typeTwentyPair; }
  void setTypeTwentyValues(const qen::aip::ToolValues& values) override { typeTwentyPair = values; }
  const qen::utils::Vector<qen::aip::ArtboardPoint>* pointsOne() const override { return &points; }
  qen::aip::HitData* hitTestPointOne(uint32_t index, int32_t request, double tolerance) override {
    return hit("one " + std::to_string(index), request, tolerance);
  }
  qen::aip::HitData* hitTestPointTwo(uint32_t index, int32_t request, double tolerance) override {
    return hit("two " + std::to_string(index), request, tolerance);
  }
  qen::aip::HitData* hitTest(int32_t request, double tolerance) override { return hit("plain", request, tolerance); }
  void runAction() override { ++actions; }
  bool queryThree() const override { return true; }

  // Records which hit test was asked, with the request and tolerance as std::to_string writes
  // them; for example, 0.5 becomes "0.500000". Returns a new counted hit while hits is true, or
  // null otherwise.
  qen::aip::HitData* hit(const std::string& which, int32_t request, double tolerance) {
    hitCalls.push_back(which + " " + std::to_string(request) + " " + std::to_string(tolerance));
    return hits ? new CountedHit(&hitsDeleted) : nullptr;
  }

  int* deleted;
  std::string one, two;
  qen::aip::ToolValues pair, typeTwentyPair;
  qen::utils::Vector<qen::aip::ArtboardPoint> points;
  bool hits = true;
  std::vector<std::string> hitCalls;
  int hitsDeleted = 0;
  int actions = 0;
};

class Tools : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    host->state<hostsim::DocumentListState>().open("Untitled-1");
  }

  // A framework tool registered for a new host tool.
  ScriptedTool* addFrameworkTool(const std::string& name) {
    // The new tool's deletions count into the fixture's deleted, and registration is expected to
    // succeed because the host tool is new.
    auto* tool = new ScriptedTool(hostsim::addTool(*host, name), &deleted);
    EXPECT_TRUE(qen::core::registerTool(tool));
    return tool;
  }
  Action record(const std::string& event) {
    return Action([this, event] { log.push_back(event); });
  }
  // Sends a tool message with this selector, carrying the tool handle and the cursor in a tool
  // record, as the host would.
  void sendTool(const char* selector, HostToolHandle tool, HostRealPoint cursor = {0.0, 0.0}) {
    hostsim::ToolRecord record(tool, cursor);
    hostsim::sendMessage(*host, kHostCallerTool, selector, record.message);
  }
  Plugin& plugin() { return *Plugin::instance(); }
  hostsim::ToolState& hostTools() { return host->state<hostsim::ToolState>(); }

  std::vector<std::string> log;
  int deleted = 0;
};

TEST_F(Tools, AHostToolWithoutAFrameworkToolGivesAnEmptyHandle) {
  const HostToolHandle handle = hostsim::addTool(*host, "Plain");
  hostsim::selectTool(*host, handle);
  Tool tool = makeTool(handle);
  EXPECT_TRUE(tool.isEmpty());
  EXPECT_EQ(tool.hostHandle(), nullptr);
  // An empty handle answers -2 here, while the scripted tool answers 7.
  EXPECT_EQ(tool.toolNumber(), -2);
  EXPECT_FALSE(tool.isSelected());
  EXPECT_EQ(tool.hitTest(0x10, 1.0), nullptr);
  EXPECT_EQ(tool.hitTestPointOne(0, 0x10, 1.0), nullptr);
  EXPECT_TRUE(tool.pointsOne().empty());
  EXPECT_EQ(tool.options(), 0);
  EXPECT_EQ(tool.valueOne(), 0);
  EXPECT_DOUBLE_EQ(tool.point().x, 0.0);

  tool.setTextOne("text");
  tool.setOptions(1);
  tool.setSelectCallback(record("select"));
  tool.setFlag(true);
  EXPECT_EQ(tool.textOne(), "");
  EXPECT_EQ(tool.selectCallback(), nullptr);
  EXPECT_FALSE(tool.flag());
  // Host entry 4, the options setter, was never called for the empty handle.
  EXPECT_EQ(hostTools().count(4), 0);
  // Handles without an implementation tool are all equal.
  EXPECT_TRUE(tool == makeTool(handle));
  EXPECT_TRUE(tool == Tool());
}

TEST_F(Tools, RegistrationTakesOnlyAToolWithAFreeHostHandle) {
  ScriptedTool* pen = addFrameworkTool("Pen");
  // twin reuses pen's host handle, which is already taken, and unnamed has none; these and a null
  // tool are all refused, and the registered tool stays pen.
  ScriptedTool twin(pen->hostTool, &deleted);
  ScriptedTool unnamed(nullptr, &deleted);
  EXPECT_FALSE(qen::core::registerTool(&twin));
  EXPECT_FALSE(qen::core::registerTool(&unnamed));
  EXPECT_FALSE(qen::core::registerTool(nullptr));
  EXPECT_EQ(makeTool(pen->hostTool).data->tool, pen);
  qen::aip::BaseTool* listed = nullptr;
  ASSERT_TRUE(qen::aip::frameworkGlobals().toolsByHandle.get(pen->hostTool, listed));
  EXPECT_EQ(listed, pen);
}

TEST_F(Tools, HandlesOfARegisteredToolShareItsRecordAndForward) {
  ScriptedTool* pen = addFrameworkTool("Pen");
  Tool a = makeTool(pen->hostTool);
  const Tool b = makeTool(pen->hostTool);
  EXPECT_EQ(a.data, b.data);
  EXPECT_FALSE(a.isEmpty());
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a != Tool());
  EXPECT_EQ(a.hostHandle(), pen->hostTool);
  EXPECT_EQ(a.toolNumber(), 7);

  a.setTextOne("one");
  a.setTextTwo("two");
  EXPECT_EQ(b.textOne(), "one");
  EXPECT_EQ(b.textTwo(), "two");
  a.setFlag(true);
  // The handle's setFlag(true) reaches the framework tool's field as 1.
  EXPECT_EQ(pen->flag, 1);
  EXPECT_TRUE(b.flag());
  EXPECT_TRUE(a.queryThree());
  EXPECT_FALSE(a.queryOne());
  a.runAction();
  EXPECT_EQ(pen->actions, 1);
  a.setPoint(qen::core::ArtboardPoint(3, 4));
  EXPECT_DOUBLE_EQ(pen->currentPoint().x, 3);
  EXPECT_DOUBLE_EQ(b.point().y, 4);

  // Options keep bits 0x1 to 0x100 both ways.
  EXPECT_EQ(a.options(), 0x1FF);
  // 0x3FF loses bit 0x200 on the way, so the host stores 0x1FF; in the other direction, the tool's
  // 0xFFFF came back as 0x1FF.
  a.setOptions(0x3FF);
  EXPECT_EQ(hostTools().tool(pen->hostTool)->options, 0x1FF);
  EXPECT_EQ(hostTools().count(4), 1);
}

TEST_F(Tools, ValuesGoThroughTheTypeTwentyPairForToolTypeTwenty) {
  ScriptedTool* pen = addFrameworkTool("Pen");
  Tool tool = makeTool(pen->hostTool);
  for (int32_t type : {0, 20, 30}) {
    SCOPED_TRACE(type);
    // Both pairs are reset each round, so a value left over from an earlier type cannot pass the
    // checks.
    pen->pair = pen->typeTwentyPair = qen::aip::ToolValues();
    pen->toolType = type;
    tool.setValueOne(5);
    tool.setValueTwo(-6);
    // For tool type 20 the setters are expected to write the type-twenty pair, and for 0 and 30
    // the plain pair; valueOne reads back from whichever pair was written.
    const qen::aip::ToolValues& used = type == 20 ? pen->typeTwentyPair : pen->pair;
    const qen::aip::ToolValues& unused = type == 20 ? pen->pair : pen->typeTwentyPair;
    EXPECT_EQ(used.one, 5);
    EXPECT_EQ(used.two, -6);
    EXPECT_EQ(unused.one, 0);
    EXPECT_EQ(unused.two, 0);
    EXPECT_EQ(tool.valueOne(), 5);
    EXPECT_EQ(tool.toolType(), type);
  }
}

TEST_F(Tools, HitTestsAskOnlyForListedPointsAndHandOutACopy) {
  ScriptedTool* pen = addFrameworkTool("Pen");
  pen->points.pushBack(qen::aip::ArtboardPoint(1, 2));
  pen->points.pushBack(qen::aip::ArtboardPoint(3, 4));
  const Tool tool = makeTool(pen->hostTool);
  const std::vector<qen::core::ArtboardPoint> points = tool.pointsOne();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_DOUBLE_EQ(points[1].x, 3);
  EXPECT_DOUBLE_EQ(points[1].y, 4);
  EXPECT_TRUE(tool.pointsTwo().empty());

  // Index 2 is past the two listed points and there is no second list, so both calls return null
  // without asking the tool, as the empty hitCalls then confirms.
  EXPECT_EQ(tool.hitTestPointOne(2, 0x8, 0.5), nullptr);
  EXPECT_EQ(tool.hitTestPointTwo(0, 0x8, 0.5), nullptr);  // no second list
  EXPECT_TRUE(pen->hitCalls.empty());

  const std::unique_ptr<HitData> hit(tool.hitTestPointOne(1, 0x8, 0.5));
  ASSERT_NE(hit, nullptr);
  EXPECT_FALSE(hit->isEmpty());
  // The tool's own hit result is already deleted when the handle returns; the caller gets a
  // separate HitData to delete, here through unique_ptr.
  EXPECT_EQ(pen->hitsDeleted, 1);
  const std::unique_ptr<HitData> plain(tool.hitTest(0x10, 2.0));
  EXPECT_NE(plain, nullptr);
  // The tool receives requests after hitRequestToHost converts them, so the expected strings are
  // built from that conversion rather than from 0x8 and 0x10.
  const std::string request8 = std::to_string(qen::core::hitRequestToHost(0x8));
  const std::string request16 = std::to_string(qen::core::hitRequestToHost(0x10));
  EXPECT_EQ(pen->hitCalls,
            (std::vector<std::string>{"one 1 " + request8 + " 0.500000", "plain " + request16 + " 2.000000"}));
  pen->hits = false;
  EXPECT_EQ(tool.hitTest(0x10, 2.0), nullptr);
}

TEST_F(Tools, CallbacksAreClonesTheToolOwns) {
  ScriptedTool* pen = addFrameworkTool("Pen");
  Tool tool = makeTool(pen->hostTool);
  {
    const Action first = record("first");
    tool.setCallbackTen(first);
    // The tool stores its own clone rather than the object passed in, so first can go out of scope
    // and the stored callback still runs below.
    EXPECT_NE(tool.callbackTen(), &first);
  }
  tool.callbackTen()->execute();
  tool.setCallbackTen(record("second"));
  // Setting back the callback the tool already holds must leave "second" working; callback ten is
  // then run from index 9 of the tool's callbacks.
  tool.setCallbackTen(*tool.callbackTen());  // set back from its own getter
  pen->callbacks[9]->execute();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(makeTool(pen->hostTool).callbackTen(), tool.callbackTen());
  EXPECT_EQ(tool.callbackNine(), nullptr);
}

TEST_F(Tools, SelectionSetsAndClearsTheCurrentToolAroundTheHooks) {
  ScriptedTool* pen = addFrameworkTool("Pen");
  Tool tool = makeTool(pen->hostTool);
  tool.setSelectCallback(record("select"));
  tool.setReselectCallback(record("reselect"));
  tool.setDeselectCallback(record("deselect"));
  plugin().setPreSelectHook(record("pre-select"));
  plugin().setPostSelectHook(record("post-select"));
  plugin().setPreReselectHook(record("pre-reselect"));
  plugin().setPostReselectHook(record("post-reselect"));
  plugin().setPreDeselectHook(record("pre-deselect"));
  // Logs whether the current tool is already empty while the post-deselect hook runs; the expected
  // log shows that it is.
  plugin().setPostDeselectHook(
      Action([&] { log.push_back(plugin().currentTool()->isEmpty() ? "post-deselect, none" : "post-deselect"); }));
  ASSERT_TRUE(plugin().currentTool()->isEmpty());

  // Expected to call tool suite entry 7 once; the host's answering select message runs the hooks
  // and the callback in the order checked below.
  tool.select();  // through the host, which sends the selection back
  EXPECT_EQ(log, (std::vector<std::string>{"pre-select", "select", "post-select"}));
  EXPECT_TRUE(*plugin().currentTool() == tool);
  EXPECT_TRUE(tool.isSelected());
  EXPECT_EQ(hostTools().count(7), 1);

  log.clear();
  hostsim::selectTool(*host, pen->hostTool);
  // Selecting the tool that is already current counts as a reselect.
  EXPECT_EQ(log, (std::vector<std::string>{"pre-reselect", "reselect", "post-reselect"}));

  log.clear();
  hostsim::selectTool(*host, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"pre-deselect", "deselect", "post-deselect, none"}));
  EXPECT_FALSE(tool.isSelected());
  EXPECT_FALSE(tool.isEmpty());
}

TEST_F(Tools, SelectingAHostToolWithoutAFrameworkToolKeepsTheCurrentTool) {
  ScriptedTool* pen = addFrameworkTool("Pen");
  const HostToolHandle plain = hostsim::addTool(*host, "Plain");
  makeTool(pen->hostTool).setSelectCallback(record("select"));
  plugin().setPreSelectHook(record("pre-select"));
  plugin().setPostSelectHook(record("post-select"));
  hostsim::selectTool(*host, pen->hostTool);
  log.clear();

  sendTool(kHostSelectorSelect, plain);
  // For a host tool with no framework tool, the plugin hooks still run but there is no tool
  // callback, and pen stays current.
  EXPECT_EQ(log, (std::vector<std::string>{"pre-select", "post-select"}));
  EXPECT_EQ(plugin().currentTool()->hostHandle(), pen->hostTool);
  // Deselecting always empties it.
  sendTool(kHostSelectorDeselect, plain);
  EXPECT_TRUE(plugin().currentTool()->isEmpty());
}

TEST_F(Tools, ToolEventsRunTheLaterCallbacksWithTheSnappedCursor) {
  ScriptedTool* pen = addFrameworkTool("Pen");
  Tool tool = makeTool(pen->hostTool);
  const struct {
    const char* selector;
    void (Tool::*setter)(const Callback&);
  } events[] = {
      {kHostSelectorMouseDown, &Tool::setCallbackFour},
      {kHostSelectorMouseDrag, &Tool::setCallbackFive},
      {kHostSelectorMouseUp, &Tool::setCallbackSix},
      {kHostSelectorTrackCursor, &Tool::setCallbackSeven},
      {kHostSelectorIncreaseDiameter, &Tool::setCallbackEight},
      {kHostSelectorDecreaseDiameter, &Tool::setCallbackNine},
      {kHostSelectorEditOptions, &Tool::setCallbackTen},
  };
  // Gives each event a callback that logs its selector; callback four, mouse down, is then
  // replaced by one that logs the tool's point.
  for (const auto& event : events) (tool.*event.setter)(record(event.selector));
  tool.setCallbackFour(Action([&] {
    log.push_back("AI Mouse Down at " + std::to_string(tool.point().x) + ", " + std::to_string(tool.point().y));
  }));
  // The host snaps the cursor to (3, 4), so mouse down sees that point rather than the sent (0,
  // 0); the expected log records it as 3, -4, with y negated.
  host->state<hostsim::CursorSnapState>().snapped = HostRealPoint{3, 4};
  hostsim::selectTool(*host, pen->hostTool);

  std::vector<std::string> expected;
  for (const auto& event : events) {
    // The drag is well away from the mouse down.
    sendTool(event.selector, pen->hostTool, {expected.empty() ? 0.0 : 10.0, 0.0});
    expected.push_back(event.selector);
  }
  expected[0] = "AI Mouse Down at 3.000000, -4.000000";
  EXPECT_EQ(log, expected);
}

TEST_F(Tools, ToolMessagesCarryTheFrameworkToolOfTheirHostTool) {
  ScriptedTool* pen = addFrameworkTool("Pen");
  const HostToolHandle plain = hostsim::addTool(*host, "Plain");
  qen::core::Dispatcher& dispatcher = *plugin().dispatcher();
  sendTool(kHostSelectorTrackCursor, pen->hostTool);
  auto* current = dynamic_cast<qen::core::ToolMessage*>(dispatcher.currentMessage());
  ASSERT_NE(current, nullptr);
  EXPECT_TRUE(current->tool() == makeTool(pen->hostTool));
  // The dispatcher's last tool message shares the record of the message just sent.
  EXPECT_EQ(dispatcher.lastToolMessage()->tool().data, current->tool().data);
  sendTool(kHostSelectorTrackCursor, plain);
  EXPECT_TRUE(dispatcher.lastToolMessage()->tool().isEmpty());
  // For a host tool with no framework tool, the message still keeps the host handle; only its tool
  // is empty.
  EXPECT_EQ(dispatcher.lastToolMessage()->toolHandle(), plain);
}

TEST_F(Tools, ARemovedToolLeavesTheHostLayerEvenFromItsOwnCallback) {
  ScriptedTool* pen = addFrameworkTool("Pen");
  const HostToolHandle handle = pen->hostTool;
  Tool tool = makeTool(handle);
  tool.setCallbackFour(Action([&] {
    tool.removeFromHost();
    // Logs whether the tool object still exists after removeFromHost but before this callback
    // returns.
    log.push_back(deleted == 0 ? "removed, still alive" : "removed and gone");
  }));
  hostsim::selectTool(*host, handle);
  sendTool(kHostSelectorMouseDown, handle);
  EXPECT_EQ(log, (std::vector<std::string>{"removed, still alive"}));
  // The tool was deleted once the callback finished, and its handle, the current tool and its
  // registry entry are all cleared.
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(tool.isEmpty());
  EXPECT_TRUE(plugin().currentTool()->isEmpty());
  EXPECT_FALSE(qen::aip::frameworkGlobals().toolsByHandle.contains(handle));
  // Later events for the removed handle run nothing, so the log keeps its single entry.
  sendTool(kHostSelectorMouseDown, handle);
  sendTool(kHostSelectorMouseUp, handle);
  EXPECT_EQ(log.size(), 1u);

  // The host tool can take a new framework tool.
  EXPECT_TRUE(qen::core::registerTool(new ScriptedTool(handle, &deleted)));
  EXPECT_FALSE(makeTool(handle).isEmpty());
  EXPECT_TRUE(tool.isEmpty());
}

TEST_F(Tools, RegisteredToolsGoWithTheHostLayerAtShutDown) {
  ScriptedTool* pen = addFrameworkTool("Pen");
  addFrameworkTool("Brush");
  Tool kept = makeTool(pen->hostTool);
  hostsim::selectTool(*host, pen->hostTool);
  stopPlugin();
  // stopPlugin deleted both registered tools, including the selected one, and emptied the handle
  // the test kept.
  EXPECT_EQ(deleted, 2);
  EXPECT_TRUE(kept.isEmpty());
}

}  // namespace
