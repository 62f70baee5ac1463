/*
 * Checks that a MessagePair built from a caller text and a selector text works out its route, its
 * tool flag and its record copy rule from those texts alone. Each case runs through the same
 * expectations. The copy rule is compared with what recordCopyRule returns for the same texts. A
 * pair is lasting only when the three-argument constructor asks for it.
 */
#include "core/host/MessagePair.h"

#include <gtest/gtest.h>

#include <string>

#include "core/host/MessageRecordCopies.h"
#include "platform/host/HostMessageNames.h"

namespace {

using qen::aip::MessagePair;
using qen::aip::recordCopyRule;

// A pair knows from its texts alone where its messages go, whether they are tool messages and which
// rule copies their records.
TEST(MessagePair, KnowsItsRouteAndCopyRuleFromItsTexts) {
  // One row per caller/selector pair, giving the route and tool flag the pair must work out by
  // itself.
  struct Case {
    const char* caller;
    const char* selector;
    MessagePair::Route route;
    bool tool;
  };
  // Near-misses fall back to the callback route: a selector with a trailing space, a lowercase
  // caller, and a live-effect selector that has no copy rule.
  const Case cases[] = {
      {kHostCallerAnnotation, kHostSelectorDraw, MessagePair::ToAnnotator, false},
      {kHostCallerAnnotation, kHostSelectorInvalidate, MessagePair::ToAnnotator, false},
      {kHostCallerTimer, kHostSelectorGo, MessagePair::ToTimer, false},
      // Only the timer's "AI Go" is routed by handle; its other selectors reach the callbacks.
      {kHostCallerTimer, "AI Go ", MessagePair::ToCallback, false},
      {kHostCallerNotifier, "AI Notify", MessagePair::ToNotifier, false},
      {kHostCallerNotifier, "anything", MessagePair::ToNotifier, false},
      {kHostCallerTool, kHostSelectorIncreaseDiameter, MessagePair::ToCallback, true},
      {kHostCallerFilter, kHostSelectorGo, MessagePair::ToCallback, false},
      {kHostCallerLiveEffect, kHostSelectorLiveEffectIsCompatible, MessagePair::ToCallback, false},
      {kHostCallerLiveEffect, "AI Live Effect Something Else", MessagePair::ToCallback, false},
      {"ai tool", kHostSelectorSelect, MessagePair::ToCallback, false},
      {"Some Caller", "Some Selector", MessagePair::ToCallback, false},
  };
  for (const Case& c : cases) {
    const MessagePair pair(c.caller, c.selector);
    // All rows share one loop, so the trace names the row that failed.
    SCOPED_TRACE(std::string(c.caller) + " / " + c.selector);
    EXPECT_EQ(pair.caller, c.caller);
    EXPECT_EQ(pair.selector, c.selector);
    EXPECT_EQ(pair.route, c.route);
    EXPECT_EQ(pair.tool, c.tool);
    EXPECT_EQ(pair.rule, recordCopyRule(c.caller, c.selector));
    // The two-argument constructor leaves every pair non-lasting; the three-argument form is
    // checked below.
    EXPECT_FALSE(pair.lasting);
  }
  // Pins one rule to non-null and another to null, so the equality in the loop cannot pass only
  // because both sides are null.
  EXPECT_NE(MessagePair(kHostCallerFilter, kHostSelectorGo).rule, nullptr);
  EXPECT_EQ(MessagePair(kHostCallerLiveEffect, "AI Live Effect Something Else").rule, nullptr);
  EXPECT_TRUE(MessagePair(kHostCallerFilter, kHostSelectorGo, true).lasting);
}

}  // namespace
