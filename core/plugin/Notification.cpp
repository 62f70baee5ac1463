/*
 * Decodes the host's notification data into framework lists for two notifier types. Each
 * constructor makes a payload carrying the type. It fills the payload and marks it valid only when
 * the type matches its own and host data is present. Otherwise type() reports NoNotifierType and
 * the lists stay empty.
 */
#include "core/plugin/Notification.h"

#include <vector>

#include "core/host/SuitePointers.h"
#include "platform/host/HostNotifyData.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace core {

namespace {

const int32_t kArtObjectsChangedType = ArtObjectsChangedNotifierType;
const int32_t kArtSymbolSetChangedType = 80;

// The text form of each id of a host array; an array the host left out counts as empty.
void appendIds(utils::Vector<std::string>& list, uint32_t count, const HostUUID* ids) {
  // A null array adds nothing whatever count says. Otherwise each id's bytes are copied and turned
  // into text.
  for (uint32_t i = 0; ids && i < count; ++i)
    list.pushBack(plat::uuidToString(std::vector<uint8_t>(ids[i].bytes, ids[i].bytes + sizeof(ids[i].bytes))));
}

void appendValues(utils::Vector<uint32_t>& list, uint32_t count, const uint32_t* values) {
  for (uint32_t i = 0; values && i < count; ++i) list.pushBack(values[i]);
}

}  // namespace

NotifierType Notification::type() const {
  return data && data->valid ? static_cast<NotifierType>(data->type) : NoNotifierType;
}

Notification::~Notification() = default;

ArtObjectsChangedNotification::ArtObjectsChangedNotification(int32_t type, const void* hostData)
    : Notification(new __IntArtChgNotifData(type)) {
  // Held from the first payload on, as by every user of unique ids.
  aip::hostSuite<AIUUIDSuite>();
  // A mismatched type or null data returns early with valid still false. The suite is acquired
  // before this check on every construction.
  if (type != kArtObjectsChangedType || !hostData) return;
  const auto& host = *static_cast<const HostArtObjectsChangedData*>(hostData);
  auto& decoded = *static_cast<__IntArtChgNotifData*>(data.get());
  appendIds(decoded.firstIds, host.firstCount, host.firstIds);
  appendIds(decoded.secondIds, host.secondCount, host.secondIds);
  appendIds(decoded.thirdIds, host.thirdCount, host.thirdIds);
  // Valid is set only after all three lists are decoded.
  decoded.valid = 1;
}

const utils::Vector<std::string>& ArtObjectsChangedNotification::firstIds() const { return ids().firstIds; }
const utils::Vector<std::string>& ArtObjectsChangedNotification::secondIds() const { return ids().secondIds; }
const utils::Vector<std::string>& ArtObjectsChangedNotification::thirdIds() const { return ids().thirdIds; }

ArtSymbolSetChangedNotification::ArtSymbolSetChangedNotification(int32_t type, const void* hostData)
    : Notification(new __IntSymChgNotifData(type)) {
  if (type != kArtSymbolSetChangedType || !hostData) return;
  const auto& host = *static_cast<const HostArtSymbolSetChangedData*>(hostData);
  auto& decoded = *static_cast<__IntSymChgNotifData*>(data.get());
  // Both lists are read with the one count host.count.
  appendValues(decoded.firstValues, host.count, host.firstListValues);
  appendValues(decoded.secondValues, host.count, host.secondListValues);
  decoded.valid = 1;
}

const utils::Vector<uint32_t>& ArtSymbolSetChangedNotification::firstValues() const { return values().firstValues; }
const utils::Vector<uint32_t>& ArtSymbolSetChangedNotification::secondValues() const { return values().secondValues; }

}  // namespace core
}  // namespace qen
