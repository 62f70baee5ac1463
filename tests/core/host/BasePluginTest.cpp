/*
 * Drives the host base plug-in layer through the simulated host. The checks cover lock counting,
 * the undo steps inside a drag gesture, the drag threshold, cursor snapping, deselecting, the
 * brightness notifier, the undo calls of the plug-in handle and the plug-in's file path. The
 * fixture starts the plug-in and opens one document. selectTool registers a RecordingTool under a
 * fixed handle in toolsByHandle and sends a select message. sendTool then sends tool messages for
 * that handle with a given cursor.
 */
#include "core/host/BasePlugin.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/host/FrameworkGlobals.h"
#include "core/host/PluginData.h"
#include "core/host/aipBaseTool.h"
#include "core/plugin/Plugin.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/EditSuites.h"
#include "hostsim/suites/PluginSuites.h"
#include "platform/host/HostMessageNames.h"
#include "tests/support/HostFixture.h"

using qen::core::Plugin;

namespace {

// In these tests the handle is used only as a key in toolsByHandle and as the tool named in tool
// messages.
struct _t_AIToolOpaque* const kToolHandle = reinterpret_cast<HostToolHandle>(0x7001);

// A framework tool that records the operations the host layer runs on it.
class RecordingTool : public qen::aip::BaseTool {
 public:
  void mouseDown() override { events += "down;"; }
  void mouseDrag() override { events += "drag;"; }
  void mouseUp() override { events += "up;"; }
  void trackCursor() override { events += "track;"; }
  void increaseDiameter() override { events += "bigger;"; }
  void decreaseDiameter() override { events += "smaller;"; }
  void editOptions() override { events += "options;"; }
  void deselect() override { events += "deselect;"; }
  // Keeps the last snapped point and counts the calls.
  void setSnappedCursorPoint(const qen::aip::ArtboardPoint& point) override {
    snapped = point;
    ++snaps;
  }
  std::string events;
  qen::aip::ArtboardPoint snapped;
  int snaps = 0;
};

class HostLayer : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    layer = qen::aip::BasePlugin::instance();
    host->state<hostsim::DocumentListState>().open("Untitled-1");
  }

  // Registers the tool as the host's tool and selects it.
  RecordingTool* selectTool() {
    auto* tool = new RecordingTool();  // the host layer deletes registered tools at shut-down
    qen::aip::frameworkGlobals().toolsByHandle.insert(kToolHandle, tool);
    sendTool(kHostSelectorSelect, 0, 0);
    return tool;
  }

  void sendTool(const char* selector, double h, double v) {
    // The event is zeroed and lives only for the send call that the record is passed to.
    HostToolEvent event{};
    HostToolMessage record{};
    record.tool = kToolHandle;
    record.cursor = HostRealPoint{h, v};
    record.event = &event;
    host->send(kHostCallerTool, selector, &record);
  }

  qen::aip::BasePlugin* layer = nullptr;
};

TEST_F(HostLayer, LocksAreCountedAndOnlyTheTransitionsReachTheHost) {
  auto& lock = host->state<hostsim::PluginLockState>();
  // Only the change from unlocked to locked, or back, reaches the host. A lock taken at count 1
  // stays in the layer.
  EXPECT_EQ(lock.locks, 1);  // start-up locked once
  EXPECT_TRUE(layer->lock());
  EXPECT_EQ(lock.locks, 1);
  EXPECT_TRUE(layer->unlock());
  EXPECT_EQ(lock.locks, 1);
  EXPECT_TRUE(layer->unlock());
  EXPECT_EQ(lock.locks, 0);
  EXPECT_TRUE(layer->unlock());  // below zero: nothing is asked of the host
  EXPECT_EQ(lock.locks, 0);
  EXPECT_TRUE(layer->lock());
  EXPECT_TRUE(layer->lock());
  EXPECT_EQ(lock.locks, 1);
}

TEST_F(HostLayer, ADragGestureUndoesBeforeEveryDragButTheFirstAndBeforeMouseUp) {
  RecordingTool* tool = selectTool();
  ASSERT_EQ(layer->currentHostTool(), tool);
  auto& undo = host->state<hostsim::UndoState>();
  sendTool(kHostSelectorMouseDown, 0, 0);
  for (double x : {10.0, 20.0, 30.0}) sendTool(kHostSelectorMouseDrag, x, 0);
  // Three drags bring two undo calls, before the second and the third. Mouse-up adds the third
  // undo call.
  EXPECT_EQ(undo.undoChanges, 2);
  sendTool(kHostSelectorMouseUp, 30, 0);
  EXPECT_EQ(undo.undoChanges, 3);
  EXPECT_EQ(tool->events, "down;drag;drag;drag;up;");
  // The next gesture starts counting again.
  sendTool(kHostSelectorMouseDown, 0, 0);
  sendTool(kHostSelectorMouseDrag, 10, 0);
  // The first drag of the new gesture undoes nothing, so the count stays at 3.
  EXPECT_EQ(undo.undoChanges, 3);
}

TEST_F(HostLayer, DragsWithinTwoScreenUnitsOfTheMouseDownAreNotDelivered) {
  RecordingTool* tool = selectTool();
  auto& documents = host->state<hostsim::DocumentListState>();
  documents.current->views[0]->zoom = 2.0;  // two screen units are one artwork unit
  sendTool(kHostSelectorMouseDown, 100, 100);
  // Each axis moves 0.75 artwork units, which is 1.5 screen units and under two. The next drag
  // moves x by one artwork unit, exactly two screen units, and is delivered.
  sendTool(kHostSelectorMouseDrag, 100.75, 100.75);
  EXPECT_EQ(tool->events, "down;");
  sendTool(kHostSelectorMouseDrag, 101, 100);
  EXPECT_EQ(tool->events, "down;drag;");
  // Without a document view no drag is delivered at all.
  documents.current->views.clear();
  sendTool(kHostSelectorMouseDrag, 150, 150);
  EXPECT_EQ(tool->events, "down;drag;");
}

TEST_F(HostLayer, CursorSnappingBuildsItsControlStringFromTheOptions) {
  RecordingTool* tool = selectTool();
  auto& snap = host->state<hostsim::CursorSnapState>();
  snap.snapped = HostRealPoint{3, 4};
  snap.smartGuides = true;
  sendTool(kHostSelectorTrackCursor, 0, 0);
  snap.smartGuides = false;
  sendTool(kHostSelectorTrackCursor, 0, 0);
  // The control string given to the host differs with the smart-guides option.
  EXPECT_EQ(snap.controls, (std::vector<std::string>{"AFGLPM v i o", "G"}));
  EXPECT_EQ(tool->snaps, 2);
  EXPECT_DOUBLE_EQ(tool->snapped.x, 3);
  // The host's snapped y of 4 reaches the tool as -4.
  EXPECT_DOUBLE_EQ(tool->snapped.y, -4);
  // Increase, decrease and edit options do not snap.
  sendTool(kHostSelectorIncreaseDiameter, 0, 0);
  sendTool(kHostSelectorDecreaseDiameter, 0, 0);
  sendTool(kHostSelectorEditOptions, 0, 0);
  EXPECT_EQ(tool->snaps, 2);
}

TEST_F(HostLayer, MouseMessagesWithoutAToolChangeNothing) {
  auto& undo = host->state<hostsim::UndoState>();
  sendTool(kHostSelectorMouseDown, 0, 0);
  sendTool(kHostSelectorMouseDrag, 10, 0);
  sendTool(kHostSelectorMouseUp, 10, 0);
  // With no tool selected, no undo step is taken and no tool becomes current.
  EXPECT_EQ(undo.undoChanges, 0);
  EXPECT_EQ(layer->currentHostTool(), nullptr);
}

TEST_F(HostLayer, DeselectRunsTheToolsDeselectAndClearsIt) {
  RecordingTool* tool = selectTool();
  sendTool(kHostSelectorDeselect, 0, 0);
  EXPECT_EQ(tool->events, "deselect;");
  EXPECT_EQ(layer->currentHostTool(), nullptr);
}

TEST_F(HostLayer, PluginDataIsMadeOnceAndKept) { EXPECT_EQ(layer->pluginData(), layer->pluginData()); }

struct Counter {
  int runs = 0;
  void run() { ++runs; }
};

TEST_F(HostLayer, TheBrightnessNotifierReachesTheClient) {
  Counter counter;
  // The counter is bound as the brightness callback. The registered log receives one line for each
  // kind of UI element that is adjusted.
  Plugin::instance()->setUiBrightnessChangedCallback(qen::core::__Callback<Counter>(&counter, &Counter::run));
  std::ostringstream log;
  Plugin::instance()->registerLog("StartupLog", &log);
  host->broadcastNotifier("AI UI Brightness Changed Notifier");
  EXPECT_EQ(counter.runs, 1);
  EXPECT_EQ(log.str(),
            "Adjusting brightness of all control bars\n"
            "Adjusting brightness of all modal dialogs\n"
            "Adjusting brightness of all floating dialogs\n"
            "Adjusting brightness of all panels\n"
            "Adjusting brightness of all borderless panels\n");
  stopPlugin();  // before the log goes
}

TEST_F(HostLayer, UndoOperationsOfThePluginHandle) {
  Plugin* plugin = Plugin::instance();
  auto& undo = host->state<hostsim::UndoState>();
  EXPECT_TRUE(plugin->setUndoContext(20));
  EXPECT_FALSE(plugin->setUndoContext(15));
  // Only the accepted context reaches the host, which records it as 1.
  EXPECT_EQ(undo.contexts, (std::vector<int32_t>{1}));
  plugin->setUndoText("Undo Sorvella", "Redo Sorvella");
  EXPECT_EQ(undo.undoText, "Undo Sorvella");
  EXPECT_EQ(undo.redoText, "Redo Sorvella");
  plugin->undoChanges();
  EXPECT_EQ(undo.undoChanges, 1);
}

TEST_F(HostLayer, FileQueriesComeFromThePluginsFileSpecification) {
  // The name is the last part of the path.
  EXPECT_EQ(Plugin::instance()->filePath(), "/plugins/MELQ Test.aip");
  EXPECT_EQ(Plugin::instance()->fileName(), "MELQ Test.aip");
}

}  // namespace
