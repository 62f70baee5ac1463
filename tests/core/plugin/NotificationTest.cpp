/*
 * Tests the notification classes that decode the host's notify data. An art objects changed
 * notification turns three counted arrays of 16-byte ids into lists of lowercase hyphenated hex
 * strings. A symbol set changed notification turns two arrays that share one count into value
 * lists. Each is valid only for its own notifier type with non-null data, and otherwise reports
 * type 0 and empty lists. The fixture cases build a NotifyMessage and check that the payload is
 * chosen by the notifier's type.
 */
#include "core/plugin/Notification.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/plugin/Message.h"
#include "platform/host/HostNotifyData.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::ArtObjectsChangedNotification;
using qen::core::ArtSymbolSetChangedNotification;
using Ids = std::vector<std::string>;

// Ids whose bytes count up from `first`.
HostUUID id(uint8_t first) {
  HostUUID made{};
  // Byte i is first + i, so id(0x00) prints as 00010203-…-0e0f and id(0xF0) as f0f1…feff, in
  // 8-4-4-4-12 hex groups.
  for (uint8_t i = 0; i < 16; ++i) made.bytes[i] = static_cast<uint8_t>(first + i);
  return made;
}

TEST(ArtObjectsChangedNotifications, ListEachArrayOfIdsInOrder) {
  const HostUUID first[] = {id(0x00), id(0xF0)};
  const HostUUID third[] = {id(0x10)};
  // The data holds three count and array pairs: two ids, then none, then one.
  const HostArtObjectsChangedData data{2, first, 0, nullptr, 1, third};
  const ArtObjectsChangedNotification notification(11, &data);
  EXPECT_EQ(notification.type(), qen::core::ArtObjectsChangedNotifierType);
  EXPECT_EQ(notification.firstIds().items(),
            (Ids{"00010203-0405-0607-0809-0a0b0c0d0e0f", "f0f1f2f3-f4f5-f6f7-f8f9-fafbfcfdfeff"}));
  EXPECT_TRUE(notification.secondIds().isEmpty());
  EXPECT_EQ(notification.thirdIds().items(), (Ids{"10111213-1415-1617-1819-1a1b1c1d1e1f"}));
}

// A count without its array is taken as an empty array.
TEST(ArtObjectsChangedNotifications, SkipAnArrayTheHostLeftOut) {
  const HostUUID second[] = {id(0x20)};
  // The first count is 3 but its array is null, so that list comes back empty.
  const HostArtObjectsChangedData data{3, nullptr, 1, second, 0, nullptr};
  const ArtObjectsChangedNotification notification(11, &data);
  EXPECT_EQ(notification.type(), 11);
  EXPECT_TRUE(notification.firstIds().isEmpty());
  EXPECT_EQ(notification.secondIds().size(), 1u);
}

TEST(SymbolSetChangedNotifications, ListTheRecordsLaterArrayFirst) {
  const uint32_t atEight[] = {1, 2, 3};
  const uint32_t atTwelve[] = {10, 20, 30};
  // One count of 3 covers both arrays; firstValues is read from the fourth field and secondValues
  // from the third.
  const HostArtSymbolSetChangedData data{99, 3, atEight, atTwelve};
  const ArtSymbolSetChangedNotification notification(80, &data);
  EXPECT_EQ(notification.type(), 80);
  EXPECT_EQ(notification.firstValues().items(), (std::vector<uint32_t>{10, 20, 30}));
  EXPECT_EQ(notification.secondValues().items(), (std::vector<uint32_t>{1, 2, 3}));

  const HostArtSymbolSetChangedData none{0, 0, nullptr, nullptr};
  // Zero counts and null arrays still make a valid notification of type 80, just with empty lists.
  const ArtSymbolSetChangedNotification empty(80, &none);
  EXPECT_EQ(empty.type(), 80);
  EXPECT_TRUE(empty.firstValues().isEmpty());
  EXPECT_TRUE(empty.secondValues().isEmpty());
}

TEST(Notifications, StayEmptyForAnotherTypeOrWithoutData) {
  const HostUUID ids[] = {id(0)};
  const HostArtObjectsChangedData art{1, ids, 0, nullptr, 0, nullptr};
  const uint32_t values[] = {5};
  const HostArtSymbolSetChangedData symbols{0, 1, values, values};
  // The two types, 11 and 80, are not interchangeable, and null data makes either notification
  // invalid.
  EXPECT_EQ(ArtObjectsChangedNotification(80, &art).type(), 0);
  EXPECT_TRUE(ArtObjectsChangedNotification(80, &art).firstIds().isEmpty());
  EXPECT_EQ(ArtObjectsChangedNotification(11, nullptr).type(), 0);
  EXPECT_EQ(ArtSymbolSetChangedNotification(11, &symbols).type(), 0);
  EXPECT_TRUE(ArtSymbolSetChangedNotification(11, &symbols).firstValues().isEmpty());
  EXPECT_EQ(ArtSymbolSetChangedNotification(80, nullptr).type(), 0);
}

// A notify message decodes the notification data by its notifier's type, not by the record's name.
class NotifyMessagePayloads : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
  std::unique_ptr<qen::core::NotifyMessage> message(int32_t notifierType, void* data) {
    const qen::core::Notifier notifier(static_cast<qen::core::NotifierType>(notifierType), callback);
    // The record's type names a different notifier, so decoding must follow the notifier's type
    // and not this string.
    record.type = "AI Art Selection Changed Notifier";
    record.notifyData = data;
    // record is one fixture member, so each call rewrites the data that earlier messages were
    // built from.
    return std::make_unique<qen::core::NotifyMessage>(&notifier, 290, &record);
  }
  const testsupport::CoreFunctionCallback callback{[] {}};
  HostNotifierMessage record{};
};

TEST_F(NotifyMessagePayloads, DecodeArtAndSymbolChanges) {
  const HostUUID ids[] = {id(0x40)};
  HostArtObjectsChangedData art{1, ids, 0, nullptr, 0, nullptr};
  auto artMessage = message(11, &art);
  auto* artChanges = dynamic_cast<const ArtObjectsChangedNotification*>(artMessage->notification());
  ASSERT_NE(artChanges, nullptr);
  EXPECT_EQ(artChanges->type(), 11);
  EXPECT_EQ(artChanges->firstIds().items(), (Ids{"40414243-4445-4647-4849-4a4b4c4d4e4f"}));

  const uint32_t values[] = {7};
  HostArtSymbolSetChangedData symbols{0, 1, values, values};
  auto symbolMessage = message(80, &symbols);
  auto* symbolChanges = dynamic_cast<const ArtSymbolSetChangedNotification*>(symbolMessage->notification());
  ASSERT_NE(symbolChanges, nullptr);
  EXPECT_EQ(symbolChanges->type(), 80);

  // Type 10 has no payload decoder, so there is no notification at all.
  EXPECT_EQ(message(10, &art)->notification(), nullptr);
  auto withoutData = message(11, nullptr);
  // Type 11 with null data still yields a notification object, but an invalid one whose type is 0.
  ASSERT_NE(withoutData->notification(), nullptr);
  EXPECT_EQ(withoutData->notification()->type(), 0);
}

}  // namespace
