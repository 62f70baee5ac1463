// The host-level handling of annotation messages and the redrawing of annotations when the view or
// the tool moves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/plugin/Message.h"
#include "platform/host/HostMessageNames.h"
#include "tests/core/host/AnnotationFixture.h"

namespace {

using qen::core::Dispatcher;
using Strings = std::vector<std::string>;

// Registers one annotator whose drawing counts draws and then runs onDraw, a hook that each test
// may replace.
class AnnotationRouting : public testsupport::AnnotationFixture {
 protected:
  void SetUp() override {
    AnnotationFixture::SetUp();
    annotator = annotate("MELQ routing annotator", [this] {
                  ++draws;
                  onDraw();
                }).hostHandle();
    ASSERT_NE(annotator, nullptr);
    // Records the starting view bounds and empties the logs, so each test counts only what it
    // causes itself.
    settle();
  }

  // A message of no consequence, after which the current view's bounds are the ones last seen.
  void settle() {
    hostData().dispatch("Nobody", "Nothing", nullptr);
    // Clearing comes after the dispatch, so a redraw made by the dispatch is not counted.
    invalidations().clear();
    drawing().clear();
  }

  HostAnnotatorHandle annotator = nullptr;
  int draws = 0;
  std::function<void()> onDraw = [] {};
};

TEST_F(AnnotationRouting, DrawsInTheFrameworksDefaultsWithTheDrawerCurrent) {
  const HostAnnotatorDrawer drawer = host->state<hostsim::DrawerState>().drawer();
  bool sawMessage = false;
  onDraw = [&] {
    EXPECT_EQ(hostData().currentDrawer(), drawer);
    auto* message = dynamic_cast<qen::core::AnnotatorMessage*>(dispatcher().currentMessage());
    sawMessage = message && message->annotator().hostHandle() == annotator;
    qen::aip::Annotator::setDrawerColor(qen::aip::Color(0.0, 0.0, 1.0, 1.0));
  };
  EXPECT_EQ(draw(annotator), Dispatcher::Taken);
  EXPECT_EQ(draws, 1);
  EXPECT_TRUE(sawMessage);
  // The framework sets its defaults before the annotator draws: Tahoma at 12, black, opacity 1,
  // line width 1. The blue from setDrawerColor shows up as 0 0 65535, with 1.0 scaled to 65535,
  // followed by its alpha as opacity. The last line width 1 is set by the framework after the
  // drawing.
  EXPECT_EQ(drawing(), (Strings{"font Tahoma", "font size 12", "color 0 0 0", "opacity 1", "line width 1",
                                "color 0 0 65535", "opacity 1", "line width 1"}));
  EXPECT_EQ(hostData().currentDrawer(), nullptr);
}

TEST_F(AnnotationRouting, ReachesEveryActiveAnnotatorTheHostDraws) {
  int others = 0;
  const qen::core::Annotator other = annotate("MELQ second annotator", [&] { ++others; });
  qen::core::Annotator inactive = annotate("MELQ inactive annotator", [&] { ADD_FAILURE(); });
  inactive.deactivate();
  // The host draws through both active annotators and answers 2. The deactivated one is never
  // reached.
  EXPECT_EQ(hostsim::drawAnnotations(*host, view(), {{0, 10, 10, 0}}), 2);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(others, 1);
}

TEST_F(AnnotationRouting, ChecksTheRecordBeforeFindingTheAnnotator) {
  int unknown = 0;
  struct Case {
    const char* name;
    bool document;
    int32_t drawWord;
    int32_t rectCount;
    bool registered;
    bool view;
    bool drawer;
    int32_t result;
    int drawn;
    size_t invalidated;
  };
  // A draw word of 1 draws and 0 invalidates. Only a record for an unregistered annotator is
  // NotTaken. The other failures are still taken but draw nothing.
  const Case cases[] = {
      {"draw", true, 1, 1, true, true, true, Dispatcher::Taken, 1, 0},
      {"no document", false, 1, 1, true, true, true, Dispatcher::Taken, 0, 0},
      {"draw without rectangles", true, 1, 0, true, true, true, Dispatcher::Taken, 0, 0},
      {"draw for another annotator", true, 1, 1, false, true, true, Dispatcher::NotTaken, 0, 0},
      {"invalidate for another annotator", true, 0, 0, false, true, true, Dispatcher::NotTaken, 0, 0},
      {"invalidate", true, 0, 0, true, true, true, Dispatcher::Taken, 0, 1},
      {"draw without view", true, 1, 1, true, false, true, Dispatcher::Taken, 0, 0},
      {"draw without drawer", true, 1, 1, true, true, false, Dispatcher::Taken, 0, 0},
  };
  auto& documents = host->state<hostsim::DocumentListState>();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    draws = 0;
    if (!each.document) documents.current = nullptr;
    // The address of a local serves as a handle that no annotator has.
    hostsim::AnnotationRecord record(each.registered ? annotator : reinterpret_cast<HostAnnotatorHandle>(&unknown),
                                     each.view ? view() : nullptr, {{0, 10, 10, 0}});
    record.message.draw = each.drawWord;
    record.message.rectCount = each.rectCount;
    record.message.drawer = each.drawer ? host->state<hostsim::DrawerState>().drawer() : nullptr;
    // Each case is sent as message type 20 and again as type 30, so the expected counts are
    // doubled.
    for (int32_t type : {20, 30}) {
      EXPECT_EQ(dispatcher().dispatchMessage(type, &record.message), each.result) << type;
      // After every dispatch, whatever its outcome, no drawer is left current.
      EXPECT_EQ(hostData().currentDrawer(), nullptr);
    }
    EXPECT_EQ(draws, 2 * each.drawn);
    EXPECT_EQ(drawing().empty(), each.drawn == 0);
    EXPECT_EQ(invalidations().size(), 2 * each.invalidated);
    // The open document is restored so that the next case starts from the same state.
    documents.current = document;
    settle();
  }
}

TEST_F(AnnotationRouting, ClearsTheDrawerWhenTheDrawingThrows) {
  onDraw = [] { throw std::runtime_error("client failure"); };
  // The exception passes out through the dispatch, but the drawer is still cleared. A later
  // setDrawerFont therefore reaches no drawer call.
  EXPECT_THROW(draw(annotator), std::runtime_error);
  EXPECT_EQ(hostData().currentDrawer(), nullptr);
  const size_t calls = host->state<hostsim::DrawerState>().calls.size();
  qen::aip::Annotator::setDrawerFont(0);
  EXPECT_EQ(host->state<hostsim::DrawerState>().calls.size(), calls);
}

// The origin and the far corner are compared; each coordinate counts as moved from 0.1 on.
TEST_F(AnnotationRouting, RedrawsWhenAViewEdgeMovesByATenthOrMore) {
  HostRealRect& bounds = document->views.front()->bounds;
  const HostRealRect seen = bounds;
  struct Step {
    const char* name;
    double HostRealRect::*edge;
    double to;
    size_t invalidated;
  };
  // Each step starts again from left 0, bottom 0, top 100, right 200. A move of exactly 0.1
  // redraws, and the direction does not matter. The top moving by 0.0625 stays under the limit,
  // while the right moving by 0.125 goes over it.
  const Step steps[] = {
      {"left to 0.09", &HostRealRect::left, 0.09, 0},         {"left to 0.1", &HostRealRect::left, 0.1, 1},
      {"left to -0.1", &HostRealRect::left, -0.1, 1},         {"bottom to 0.09", &HostRealRect::bottom, 0.09, 0},
      {"bottom to 0.125", &HostRealRect::bottom, 0.125, 1},   {"top to 100.0625", &HostRealRect::top, 100.0625, 0},
      {"right to 200.125", &HostRealRect::right, 200.125, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // The bounds are reset and recorded before each step, so every step is measured from the same
    // bounds.
    bounds = seen;
    settle();
    bounds.*step.edge = step.to;
    hostData().dispatch("Nobody", "Nothing", nullptr);
    EXPECT_EQ(invalidations().size(), step.invalidated);
  }
}

// Bounds are compared with those recorded at the last redraw, not with the host's last answer: small
// moves add up to a redraw, and the same answer again redraws nothing.
TEST_F(AnnotationRouting, ComparesTheBoundsWithThoseOfTheLastRedraw) {
  HostRealRect& bounds = document->views.front()->bounds;
  const double left = bounds.left;
  struct Step {
    double moved;
    size_t invalidated;
  };
  // Traced against the recorded left edge: +0.06 does nothing; +0.12 redraws and is recorded;
  // +0.12 again does nothing; +0.06 is only 0.06 away; 0.0 is 0.12 away and redraws; 0.0 again
  // does nothing; -0.06 does nothing; -0.12 redraws.
  const Step steps[] = {{0.06, 0}, {0.12, 1}, {0.12, 0}, {0.06, 0}, {0.0, 1}, {0.0, 0}, {-0.06, 0}, {-0.12, 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.moved);
    bounds.left = left + step.moved;
    hostData().dispatch("Nobody", "Nothing", nullptr);
    EXPECT_EQ(invalidations().size(), step.invalidated);
    invalidations().clear();
  }
}

TEST_F(AnnotationRouting, FollowsNoViewWhileNoDocumentIsOpen) {
  auto& documents = host->state<hostsim::DocumentListState>();
  const HostRealRect seen = document->views.front()->bounds;
  // Once the document is closed there is no view to follow. A new document whose view has the old
  // bounds brings no redraw either.
  documents.close(*document);
  hostData().dispatch("Nobody", "Nothing", nullptr);
  EXPECT_TRUE(invalidations().empty());
  documents.open("same bounds").views.front()->bounds = seen;
  hostData().dispatch("Nobody", "Nothing", nullptr);
  EXPECT_TRUE(invalidations().empty());
}

// A new tool redraws once and is recorded without its cursor; a cursor that moved a thousandth or
// more redraws and is recorded.
TEST_F(AnnotationRouting, RedrawsWhenTheToolChangesOrItsCursorMoves) {
  int first = 0, second = 0;
  // The addresses of two counters serve only as two distinct tool handles. Returns the
  // invalidations made by one tool message.
  auto tool = [&](int& which, HostRealPoint cursor) {
    hostsim::ToolRecord record(reinterpret_cast<HostToolHandle>(&which), cursor);
    hostData().dispatch(kHostCallerTool, "MELQ Test Selector", &record.message);
    const size_t made = invalidations().size();
    invalidations().clear();
    return made;
  };
  EXPECT_EQ(tool(first, {0, 0}), 1u);
  // A cursor move of 0.0009 is under a thousandth. A move of 0.001 reaches it, on either axis.
  EXPECT_EQ(tool(first, {0.0009, 0}), 0u);
  EXPECT_EQ(tool(first, {0.001, 0}), 1u);
  EXPECT_EQ(tool(first, {0.001, -0.001}), 1u);
  EXPECT_EQ(tool(second, {5, 5}), 1u);
  // Switching to the second tool did not record (5, 5), so this cursor is compared with (0.001,
  // -0.001), which was recorded last, and has not moved.
  EXPECT_EQ(tool(second, {0.001, -0.001}), 0u);
  EXPECT_EQ(tool(second, {0.001, 5}), 1u);
}

}  // namespace
