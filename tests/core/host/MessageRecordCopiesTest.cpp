/*
 * Tests the per-caller rules that copy a host message record, free the copy and, for some callers,
 * write the copy back. A test asks recordCopyRule for a caller/selector rule and makes a copy
 * through the Copy helper. It then reads or edits the copy and, where the rule has a writeBack,
 * pushes the copy into the original record. The checks show which plain fields travel and which
 * host-owned pointers are nulled in the copy or kept in the original. They also show which nested
 * data the copy owns separately: annotation rectangles, tool events and toolbox strings.
 */
#include "core/host/MessageRecordCopies.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hostsim/Messages.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::aip::recordCopyRule;
using qen::aip::RecordCopyRule;

// A copy made by the pair's rule, freed by it.
struct Copy {
  // Looks the rule up once and copies only when a rule exists; for callers without one, copy stays
  // null and the destructor does nothing.
  Copy(const std::string& caller, const std::string& selector, const void* record)
      : rule(recordCopyRule(caller, selector)), selector(selector) {
    if (rule) copy = rule->copy(record, selector);
  }
  // Frees through the same rule and with the same selector that made the copy; the selector is
  // kept because copy, free and writeBack all take it.
  ~Copy() {
    if (rule && copy) rule->free(copy, selector);
  }
  // Reads the copy as the record type of the rule's caller; the test must choose the matching type
  // and must not call this when no copy was made.
  template <class Record>
  Record& as() {
    return *static_cast<Record*>(copy);
  }

  const RecordCopyRule* rule;
  std::string selector;
  void* copy = nullptr;
};

// Header with the check word and distinct non-null plugin, data and suite values, so copied
// headers can be compared field by field.
HostMessageHeader header() {
  return HostMessageHeader{kHostCheckWord, reinterpret_cast<HostPluginRef>(0x10), reinterpret_cast<void*>(0x20),
                           reinterpret_cast<const SPBasicSuite*>(0x30)};
}

// Caller names must match exactly, and for the live effect caller the selector also decides
// whether a rule exists.
TEST(MessageRecordCopies, ExistForTheCopiedCallersOnly) {
  for (const char* caller : {"AI Annotation", "AI Clipboard", "Plugin Command Manager", "AI Filter", "AI Layer List",
                             "AI Menu", "AI Notifier", "AI Object Set", "AI Plugin Group", "AI Timer", "AI Tool",
                             "AI Toolbox", "AI Transform Again", "Workspace Manager"})
    EXPECT_NE(recordCopyRule(caller, "any selector"), nullptr) << caller;
  // These callers, including the lowercase "ai menu" and the empty caller, get no rule when asked
  // with this selector.
  for (const char* caller : {"AI File Format", "Action Manager", "AI Preference", "SP Adapters", "ai menu", ""})
    EXPECT_EQ(recordCopyRule(caller, "AI Go"), nullptr) << caller;
  EXPECT_NE(recordCopyRule("AI Live Effect", "AI Live Effect Is Compatible"), nullptr);
  EXPECT_EQ(recordCopyRule("AI Live Effect", "AI Live Effect Something Else"), nullptr);
}

// In each record, host-owned pointers come out null in the copy while handles, words and other
// plain values carry over.
TEST(MessageRecordCopies, LeaveTheHostsOwnWordsOut) {
  HostNotifierMessage notifier{header(), reinterpret_cast<HostNotifierHandle>(0x40), "AI Font List Changed Notifier",
                               reinterpret_cast<void*>(0x50)};
  Copy notifierCopy("AI Notifier", "AI Notify", &notifier);
  EXPECT_EQ(notifierCopy.as<HostNotifierMessage>().d.plugin, notifier.d.plugin);
  EXPECT_EQ(notifierCopy.as<HostNotifierMessage>().notifier, notifier.notifier);
  EXPECT_EQ(notifierCopy.as<HostNotifierMessage>().type, notifier.type);
  // notifyData is nulled; the handle and the type pointer carry over unchanged.
  EXPECT_EQ(notifierCopy.as<HostNotifierMessage>().notifyData, nullptr);

  HostLiveEffectGoMessage go{header(), {1, 2, 3, 4}, reinterpret_cast<void*>(0x60)};
  Copy goCopy("AI Live Effect", "AI Live Effect Go Live", &go);
  EXPECT_EQ(goCopy.as<HostLiveEffectGoMessage>().words[3], 4);
  EXPECT_EQ(goCopy.as<HostLiveEffectGoMessage>().hostOwned, nullptr);

  HostPluginGroupMessage group{};
  group.d = header();
  group.art = reinterpret_cast<HostArtHandle>(0x70);
  // All three host-owned slots point at one non-null address, so each one can be seen to be
  // cleared in the copy.
  group.hostOwned44 = group.hostOwned116 = group.hostOwned156[2] = &group;
  group.thirdWords[8] = 9;
  Copy groupCopy("AI Plugin Group", "AI Update", &group);
  auto& copied = groupCopy.as<HostPluginGroupMessage>();
  EXPECT_EQ(copied.art, group.art);
  EXPECT_EQ(copied.thirdWords[8], 9);
  EXPECT_EQ(copied.hostOwned44, nullptr);
  EXPECT_EQ(copied.hostOwned116, nullptr);
  EXPECT_EQ(copied.hostOwned156[2], nullptr);
}

// writeBack carries the edited word into the original (words[4] becomes 50). It leaves the
// original's host-owned pointer as it was: 0x60 stays, although the copy holds 0x99.
TEST(MessageRecordCopies, WriteBackThePlainFieldsAndKeepTheHostsOwn) {
  HostLiveEffectScaleParamsMessage record{header(), {1, 2, 3, 4, 5}, reinterpret_cast<void*>(0x60)};
  Copy copy("AI Live Effect", "AI Live Effect Scale Parameters", &record);
  auto& changed = copy.as<HostLiveEffectScaleParamsMessage>();
  changed.words[4] = 50;
  changed.hostOwned = reinterpret_cast<void*>(0x99);
  copy.rule->writeBack(copy.copy, &record, copy.selector);
  EXPECT_EQ(record.words[4], 50);
  EXPECT_EQ(record.hostOwned, reinterpret_cast<void*>(0x60));
}

TEST(MessageRecordCopies, OwnTheAnnotationRectanglesAndNeverWriteThemBack) {
  hostsim::AnnotationRecord record(nullptr, nullptr, {{1, 2, 3, 4}, {5, 6, 7, 8}});
  // firstFlag is set to 1 here but reads 0 in the copy, so it is not carried over.
  record.message.firstFlag = 1;
  Copy copy("AI Annotation", "AI Draw", &record.message);
  auto& copied = copy.as<HostAnnotatorMessage>();
  EXPECT_EQ(copied.firstFlag, 0);
  ASSERT_NE(copied.updateRects, nullptr);
  // The copy has its own rectangle array: a different pointer that still holds both rectangles.
  EXPECT_NE(copied.updateRects, record.message.updateRects);
  EXPECT_EQ(copied.rectCount, 2);
  EXPECT_DOUBLE_EQ(copied.updateRects[1].bottom, 8);
  // No writeBack for annotations, so nothing a callback does to the copy reaches the host record.
  EXPECT_EQ(copy.rule->writeBack, nullptr);

  // A zero or negative rectCount gives the copy no rectangle array at all.
  for (int32_t count : {0, -1}) {
    record.message.rectCount = count;
    Copy empty("AI Annotation", "AI Draw", &record.message);
    EXPECT_EQ(empty.as<HostAnnotatorMessage>().updateRects, nullptr) << count;
  }
}

TEST(MessageRecordCopies, GiveAToolCopyItsOwnEventExceptForTheDiameterSelectors) {
  hostsim::ToolRecord record(reinterpret_cast<HostToolHandle>(0x80), {1.5, 2.5}, kHostToolShiftKey);
  record.event.where = {3, 4};
  record.message.tilt = 30;
  // reserved56 is set to 77 so the copy can be seen zeroing it; blocks.block is also null in the
  // copy.
  record.message.reserved56 = 77;
  Copy copy("AI Tool", "AI Mouse Drag", &record.message);
  auto& copied = copy.as<HostToolMessage>();
  EXPECT_EQ(copied.tool, record.message.tool);
  EXPECT_DOUBLE_EQ(copied.cursor.v, 2.5);
  EXPECT_EQ(copied.tilt, 30);
  EXPECT_EQ(copied.reserved56, 0);
  ASSERT_NE(copied.event, nullptr);
  // The event is duplicated, not shared: same contents (where.v 4, shift key) at a different
  // address.
  EXPECT_NE(copied.event, &record.event);
  EXPECT_EQ(copied.event->where.v, 4);
  EXPECT_EQ(copied.event->modifiers, kHostToolShiftKey);
  EXPECT_EQ(copied.blocks.block, nullptr);

  // The two diameter selectors copy no event, even though the host record has one.
  for (const char* selector : {"AI Decrease Diameter", "AI Increase Diameter"}) {
    Copy diameter("AI Tool", selector, &record.message);
    EXPECT_EQ(diameter.as<HostToolMessage>().event, nullptr) << selector;
  }
  // With no event in the host record, a mouse-up copy has no event either.
  record.message.event = nullptr;
  Copy noEvent("AI Tool", "AI Mouse Up", &record.message);
  EXPECT_EQ(noEvent.as<HostToolMessage>().event, nullptr);
}

// writeBack puts the cursor into the message and the event contents into the host's own event. The
// message's event pointer stays on the host event rather than the copy's.
TEST(MessageRecordCopies, WriteTheToolEventBackIntoTheHostsEvent) {
  hostsim::ToolRecord record(nullptr, {0, 0});
  Copy copy("AI Tool", "AI Mouse Down", &record.message);
  auto& copied = copy.as<HostToolMessage>();
  copied.cursor = {7, 8};
  copied.event->where = {9, 10};
  copy.rule->writeBack(copy.copy, &record.message, copy.selector);
  EXPECT_DOUBLE_EQ(record.message.cursor.h, 7);
  EXPECT_EQ(record.message.event, &record.event);
  EXPECT_EQ(record.event.where.h, 9);

  // A diameter copy has no event, yet writeBack still carries plain fields such as pressure and
  // leaves the host event (where.h 9) untouched.
  Copy diameter("AI Tool", "AI Increase Diameter", &record.message);
  diameter.as<HostToolMessage>().pressure = 3;
  diameter.rule->writeBack(diameter.copy, &record.message, diameter.selector);
  EXPECT_EQ(record.message.pressure, 3);
  EXPECT_EQ(record.event.where.h, 9);
}

// Toolbox copies duplicate their strings through the simulated host's string suite, so these tests
// need a started plugin.
class ToolboxCopies : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

TEST_F(ToolboxCopies, CopyTheirStringsThroughTheHostAndGiveThemBack) {
  auto& strings = host->state<hostsim::UnicodeStringState>();
  HostToolboxMessage record{};
  record.d = header();
  record.shortValue = 3;
  record.firstText = hostsim::newHostString(*host, "Pen");
  record.secondText = hostsim::newHostString(*host, "Draws paths");
  // Counted after the two originals exist, so the copy's strings show as two more and their
  // release as a return to this count.
  const size_t live = strings.liveCount();
  {
    // The copy lives only in this block; leaving it runs the rule's free.
    Copy copy("AI Toolbox", "AI Toolbox Add Tool", &record);
    auto& copied = copy.as<HostToolboxMessage>();
    EXPECT_EQ(copied.shortValue, 3);
    ASSERT_NE(copied.firstText, nullptr);
    EXPECT_NE(copied.firstText, record.firstText);
    EXPECT_EQ(hostsim::hostStringText(*host, copied.secondText), "Draws paths");
    EXPECT_EQ(strings.liveCount(), live + 2);

    // Changes the copied first string; after writeBack the original's first text reads "Pencil".
    hostsim::setHostStringText(*host, copied.firstText, "Pencil");
    copy.rule->writeBack(copy.copy, &record, copy.selector);
    EXPECT_EQ(hostsim::hostStringText(*host, record.firstText), "Pencil");
  }
  // Back to the earlier count: freeing the copy released both duplicated strings, and the
  // write-back left no extra string alive.
  EXPECT_EQ(strings.liveCount(), live);
}

}  // namespace
