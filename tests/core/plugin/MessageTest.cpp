/*
 * Tests the Message classes that wrap a message code and a host record. Each family accepts only
 * its own codes with a non-null record; for any other code, or a null record, it reports type 0
 * and no record. Further cases check what the families decode from their records: the file format
 * handle, custom caller and selector strings, tool pressure, angles, cursor and modifier keys,
 * annotator rectangles and flags, and custom art. The last case shows that a message built for a
 * framework object shares that object's record. Fixture tests start the plugin first, and plain
 * TEST cases run without it.
 */
#include "core/plugin/Message.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/host/aipAnnotator.h"
#include "core/plugin/HandleFactories.h"
#include "hostsim/Messages.h"
#include "platform/win/WinKeyboard.h"
#include "qen_plat/Sources/qenplatSystem.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::core;

template <class Class>
std::unique_ptr<Message> make(int32_t type, void* record) {
  // Builds a message from just the code and record, for families that need no framework object.
  return std::make_unique<Class>(type, record);
}

// The families built for a framework object, with an empty one.
template <class Class, class Object>
std::unique_ptr<Message> makeFor(int32_t type, void* record) {
  // A default object stands in for families whose constructor takes a framework object; the
  // message is built while it is still in scope.
  const Object object;
  return std::make_unique<Class>(&object, type, record);
}

// valid is a code the family accepts and invalid one it must refuse; several rows swap codes, such
// as Menu and Notify or the two LiveEffect edit and go rows, so neighbouring families are checked
// against each other.
struct FamilyCase {
  const char* name;
  std::function<std::unique_ptr<Message>(int32_t, void*)> build;
  int32_t valid;
  int32_t invalid;
};

// Every family with one of its own codes and one of another family's.
const FamilyCase kFamilies[] = {
    {"Action", make<ActionMessage>, 10, 20},
    {"Clipboard", make<ClipboardMessage>, 70, 90},
    {"Filter", make<FilterMessage>, 120, 140},
    {"LayerList", make<LayerListMessage>, 160, 170},
    {"ObjectSet", make<ObjectSetMessage>, 380, 390},
    {"Preferences", make<PreferencesMessage>, 530, 540},
    {"Toolbox", make<ToolboxMessage>, 790, 800},
    {"TransformAgain", make<TransformAgainMessage>, 800, 810},
    {"Workspace", make<WorkspaceMessage>, 820, 840},
    {"Plugin", make<PluginMessage>, 850, 870},
    {"Adapter", make<AdapterMessage>, 940, 950},
    {"Properties", make<PropertiesMessage>, 960, 970},
    {"LiveEffect", make<LiveEffectMessage>, 250, 270},
    {"LiveEffectEditParams", make<LiveEffectEditParamsMessage>, 170, 180},
    {"LiveEffectGo", make<LiveEffectGoMessage>, 180, 170},
    {"LiveEffectIsCompatible", make<LiveEffectIsCompatibleMessage>, 260, 250},
    {"Annotator", makeFor<AnnotatorMessage, Annotator>, 30, 40},
    {"Menu", makeFor<MenuMessage, MenuItem>, 280, 290},
    {"Notify", makeFor<NotifyMessage, Notifier>, 290, 280},
    {"CustomArt", make<CustomArtMessage>, 440, 500},
    {"Timer", makeFor<TimerMessage, Timer>, 540, 550},
    {"Tool", makeFor<ToolMessage, Tool>, 670, 680},
    {"FileFormat", make<FileFormatMessage>, 81, 120},
};

class Messages : public testsupport::HostFixture {
 protected:
  // Families that need framework globals require the plugin to be started before they are built.
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

TEST_F(Messages, AreValidForTheirOwnCodesWithARecord) {
  hostsim::AnyMessageRecord record{};
  // The FileFormat family is valid only with a non-null file format handle, so the shared record
  // gets one (its own address).
  record.fileFormat.fileFormat = reinterpret_cast<HostFileFormatHandle>(&record);
  for (const FamilyCase& family : kFamilies) {
    SCOPED_TRACE(family.name);
    auto valid = family.build(family.valid, &record);
    EXPECT_EQ(valid->type(), family.valid);
    EXPECT_EQ(valid->hostRecord(), &record);
    auto otherCode = family.build(family.invalid, &record);
    // A foreign code makes the message invalid and drops the record, even though the record
    // pointer is non-null.
    EXPECT_EQ(otherCode->type(), 0);
    EXPECT_EQ(otherCode->hostRecord(), nullptr);
    auto noRecord = family.build(family.valid, nullptr);
    EXPECT_EQ(noRecord->type(), 0);
    EXPECT_EQ(noRecord->hostRecord(), nullptr);
  }
}

TEST_F(Messages, FileFormatNeedsAFileFormatHandleAndHoldsTheArtboardRangeSuite) {
  HostFileFormatMessage record{};
  // With a zero file format handle, code 90 is refused and the file format stays empty.
  FileFormatMessage without(90, &record);
  EXPECT_EQ(without.type(), 0);
  EXPECT_EQ(without.fileFormat().hostFileFormat(), nullptr);
  EXPECT_TRUE(without.fileFormat().isEmpty());
  record.fileFormat = reinterpret_cast<HostFileFormatHandle>(0x40);
  FileFormatMessage with(90, &record);
  EXPECT_EQ(with.type(), 90);
  EXPECT_EQ(with.fileFormat().hostFileFormat(), record.fileFormat);
  EXPECT_FALSE(with.fileFormat().isEmpty());
  EXPECT_TRUE(with.fileFormat() == qen::core::FileFormat(record.fileFormat));
  bool asked = false;
  // The host simulator logs each suite request, and the log must show the artboard range suite
  // being asked for while these messages were built.
  for (const std::string& line : host->suiteLog())
    asked = asked || line.find("AI Artboard Range Suite 4") != std::string::npos;
  EXPECT_TRUE(asked);
}

// Runs without the plugin: a custom message is valid for CustomMessageType even with a null
// record.
TEST(CustomMessages, AreValidForTheCustomCodeEvenWithoutARecord) {
  CustomMessage message("Some Caller", "Some Selector", CustomMessageType, nullptr);
  EXPECT_EQ(message.type(), CustomMessageType);
  EXPECT_EQ(message.hostRecord(), nullptr);
  EXPECT_EQ(message.caller(), "Some Caller");
  EXPECT_EQ(message.selector(), "Some Selector");
  int record = 0;
  CustomMessage other("Some Caller", "Some Selector", 10, &record);
  // With any other code, such as 10, it is invalid, and the caller string comes back empty
  // although one was passed.
  EXPECT_EQ(other.type(), 0);
  EXPECT_EQ(other.caller(), "");
}

TEST(ToolMessages, ReadPressureAndStylusWheelOnAUnitScale) {
  const struct {
    int16_t reading;
    double expected;
  } cases[] = {{127, 0.5}, {0, 0.0}, {255, 1.0}, {-255, -1.0}, {51, 0.2}};
  for (const auto& c : cases) {
    hostsim::ToolRecord record(nullptr, {0, 0});
    record.message.pressure = c.reading;
    record.message.stylusWheel = c.reading;
    // 570 is a tool code, so the record is decoded.
    ToolMessage message(nullptr, 570, &record.message);
    EXPECT_DOUBLE_EQ(message.pressure(), c.expected) << c.reading;
    EXPECT_DOUBLE_EQ(message.stylusWheel(), c.expected) << c.reading;
  }
}

TEST(ToolMessages, DecodeTheToolCursorAnglesAndModifiers) {
  int tool = 0;
  hostsim::ToolRecord record(reinterpret_cast<HostToolHandle>(&tool), {12.5, 40.0},
                             kHostToolShiftKey | kHostToolControlKey);
  record.message.tilt = 45;
  record.message.bearing = -90;
  ToolMessage message(nullptr, 580, &record.message);
  EXPECT_EQ(message.toolHandle(), reinterpret_cast<HostToolHandle>(&tool));
  EXPECT_DOUBLE_EQ(message.cursor().x, 12.5);
  // The cursor's y comes back negated: 40 in the record reads as -40.
  EXPECT_DOUBLE_EQ(message.cursor().y, -40.0);
  EXPECT_DOUBLE_EQ(message.tilt().degrees(), 45.0);
  EXPECT_DOUBLE_EQ(message.bearing().degrees(), -90.0);
  // Rotation is left unset in the record and reads as zero radians.
  EXPECT_DOUBLE_EQ(message.rotation().radians(), 0.0);
  EXPECT_EQ(message.modifierKeys(), ShiftModifierKey | ControlModifierKey);

  // Modifiers come from the event the record points at, and no event means no modifier flags.
  record.message.event->modifiers = kHostToolOptionKey;
  EXPECT_EQ(ToolMessage(nullptr, 580, &record.message).modifierKeys(), OptionModifierKey);
  record.message.event = nullptr;
  EXPECT_EQ(ToolMessage(nullptr, 580, &record.message).modifierKeys(), 0u);
}

// Both the Alt row and the all-three row come from kHostToolOptionKey, so they pass together only
// if AltModifierKey and OptionModifierKey give the same flag.
TEST(ToolMessages, NameTheKeysWithTheFlagsOfTheKeysHeldNow) {
  const struct {
    const char* keys;
    int16_t event;
    std::vector<int> held;
    uint32_t flags;
  } cases[] = {
      {"Shift", kHostToolShiftKey, {VK_SHIFT}, ShiftModifierKey},
      {"Alt", kHostToolOptionKey, {VK_MENU}, AltModifierKey},
      {"Control", kHostToolControlKey, {VK_CONTROL}, ControlModifierKey},
      {"all three",
       kHostToolShiftKey | kHostToolOptionKey | kHostToolControlKey,
       {VK_SHIFT, VK_MENU, VK_CONTROL},
       ShiftModifierKey | OptionModifierKey | ControlModifierKey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    hostsim::ToolRecord record(nullptr, {0, 0}, c.event);
    EXPECT_EQ(ToolMessage(nullptr, 570, &record.message).modifierKeys(), c.flags);
    // Keys are released before each case so keys held by an earlier row do not leak into
    // currentModifierKeys.
    winstub::releaseAllKeys();
    for (int key : c.held) winstub::setKeyDown(key, true);
    EXPECT_EQ(currentModifierKeys(), c.flags);
  }
  // Releasing again at the end leaves the simulated keyboard clear for other tests.
  winstub::releaseAllKeys();
}

TEST(ToolMessages, KeepTheirDefaultsWhenNotValid) {
  hostsim::ToolRecord record(nullptr, {3, 4}, kHostToolShiftKey);
  record.message.pressure = 0;
  // 540 is not a tool code, so the defaults show: pressure 0.5 despite the zero reading, cursor x
  // 0 rather than 3, and no modifiers despite Shift.
  ToolMessage message(nullptr, 540, &record.message);
  EXPECT_DOUBLE_EQ(message.pressure(), 0.5);
  EXPECT_DOUBLE_EQ(message.cursor().x, 0.0);
  EXPECT_EQ(message.modifierKeys(), 0u);
}

using AnnotatorMessages = Messages;

TEST_F(AnnotatorMessages, DecodeTheRectanglesViewDrawerAndFlags) {
  int view = 0, drawer = 0;
  auto* impl = new qen::aip::Annotator("MELQ message test annotator", nullptr);
  const Annotator annotator = makeAnnotator(impl);
  ASSERT_FALSE(annotator.isEmpty());
  // Each rectangle is given as left, top, right, bottom: {10, 20, 30, 60} becomes a 20 by 40
  // rectangle at (10, 20), and {-5, -5, 5, 5} one 10 wide.
  hostsim::AnnotationRecord record(annotator.hostHandle(), reinterpret_cast<HostDocumentViewHandle>(&view),
                                   {{10, 20, 30, 60}, {-5, -5, 5, 5}});
  record.message.drawer = reinterpret_cast<HostAnnotatorDrawer>(&drawer);
  // Any nonzero value reads as true, so 7 sets the second flag while the first stays false.
  record.message.secondFlag = 7;
  AnnotatorMessage message(&annotator, 20, &record.message);
  EXPECT_TRUE(message.annotator() == annotator);
  // The message's annotator shares the caller's record, which raises its count to two.
  EXPECT_EQ(annotator.data->count, 2);
  EXPECT_EQ(message.view().hostView(), reinterpret_cast<HostDocumentViewHandle>(&view));
  // A document view made from the same host handle shares its data with the message's view.
  EXPECT_EQ(makeDocumentView(reinterpret_cast<HostDocumentViewHandle>(&view)).data, message.view().data);
  EXPECT_EQ(message.drawer(), reinterpret_cast<HostAnnotatorDrawer>(&drawer));
  EXPECT_FALSE(message.firstFlag());
  EXPECT_TRUE(message.secondFlag());
  ASSERT_EQ(message.updateRects().size(), 2u);
  const Rect& first = message.updateRects().at(0);
  EXPECT_DOUBLE_EQ(first.left(), 10);
  EXPECT_DOUBLE_EQ(first.top(), 20);
  EXPECT_DOUBLE_EQ(first.size.width, 20);
  EXPECT_DOUBLE_EQ(first.size.height, 40);
  EXPECT_DOUBLE_EQ(message.updateRects().at(1).size.width, 10);
}

TEST_F(AnnotatorMessages, TakeNoRectanglesForANegativeCountOrNoArray) {
  hostsim::AnnotationRecord record(nullptr, nullptr, {{0, 0, 1, 1}});
  // A negative count yields no rectangles rather than an error.
  record.message.rectCount = -3;
  EXPECT_TRUE(AnnotatorMessage(nullptr, 20, &record.message).updateRects().isEmpty());
  record.message.rectCount = 4;
  // A positive count with no array also yields none.
  record.message.updateRects = nullptr;
  EXPECT_TRUE(AnnotatorMessage(nullptr, 30, &record.message).updateRects().isEmpty());
}

TEST(CustomArtMessages, CarryNoArtForDisallowArtTypeAndShowContents) {
  int art = 0;
  HostPluginGroupMessage record{};
  record.art = reinterpret_cast<HostArtHandle>(&art);
  // Two codes give no art even when the record holds some; the neighbouring codes pass the
  // record's art through.
  for (int32_t code : {440, 490}) EXPECT_EQ(CustomArtMessage(code, &record).art(), nullptr) << code;
  for (int32_t code : {390, 430, 450, 480}) EXPECT_EQ(CustomArtMessage(code, &record).art(), record.art) << code;
}

struct Counter {
  int runs = 0;
  void run() { ++runs; }
};

// The framework object a message is built for is shared with it, not copied.
TEST_F(Messages, ShareTheirFrameworkObjects) {
  Counter counter;
  qen::core::__Callback<Counter> callback(&counter, &Counter::run);
  MenuItem item(ObjectUtilitiesMenuGroup, "Check", callback);
  ASSERT_FALSE(item.isEmpty());
  HostMenuMessage menu{};
  menu.menuItem = item.hostHandle();
  // 270 is a menu code, so the message wraps the item's shared record.
  MenuMessage menuMessage(&item, 270, &menu);
  ASSERT_NE(menuMessage.menuItem(), nullptr);
  EXPECT_EQ(*menuMessage.menuItem(), item);
  // Running the callback through the message's item counts on the caller's counter, because both
  // handles share one record.
  menuMessage.menuItem()->callback()->execute();
  EXPECT_EQ(counter.runs, 1);
  // Without a record the message offers no menu item.
  EXPECT_EQ(MenuMessage(&item, 270, nullptr).menuItem(), nullptr);

  // Timers take the utils callback type, not the core one used for menus and notifiers.
  qen::utils::__Callback<Counter> timerCallback(&counter, &Counter::run);
  Timer timer("MELQ message test timer", 1.0, timerCallback);
  HostTimerMessage timerRecord{};
  timerRecord.timer = timer.hostHandle();
  TimerMessage timerMessage(&timer, 540, &timerRecord);
  EXPECT_EQ(timerMessage.timer(), timer);

  Notifier notifier(ArtObjectsChangedNotifierType, callback);
  HostNotifierMessage notifierRecord{};
  NotifyMessage notifyMessage(&notifier, 290, &notifierRecord);
  EXPECT_EQ(notifyMessage.notifier(), notifier);
  EXPECT_EQ(notifyMessage.notifier().type(), ArtObjectsChangedNotifierType);
}

}  // namespace
