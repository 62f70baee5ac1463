// Payloads of host notifications that carry data: the notify message of an "AI Art Objects Changed
// Notifier" or "AI Art Symbol Set Changed Notifier" notification decodes the host's notification
// data into one of these. A payload built for another notifier type, or without data, is empty and
// reports type 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/plugin/Containers.h"
#include "core/plugin/NotifierTypeTable.h"

namespace qen {
namespace core {

struct __IntNotifData {
  explicit __IntNotifData(int32_t type) : type(type) {}
  virtual ~__IntNotifData() = default;

  // Set once the host's data is decoded.
  uint8_t valid = 0;
  int32_t type;
};

class Notification {
 public:
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;
  virtual ~Notification();

  // The notifier type of a decoded payload, else 0.
  virtual NotifierType type() const;

 protected:
  explicit Notification(__IntNotifData* data) : data(data) {}

  std::unique_ptr<__IntNotifData> data;
};

struct __IntArtChgNotifData : __IntNotifData {
  using __IntNotifData::__IntNotifData;
  // Each id as 36 characters of lower-case hexadecimal in groups of 8-4-4-4-12, in the host's order.
  utils::Vector<std::string> firstIds;
  utils::Vector<std::string> secondIds;
  utils::Vector<std::string> thirdIds;
};

// "AI Art Objects Changed Notifier": three lists of art ids.
class ArtObjectsChangedNotification : public Notification {
 public:
  // Decodes `hostData` (a HostArtObjectsChangedData) when the type is 11 and it is non-null.
  ArtObjectsChangedNotification(int32_t type, const void* hostData);

  const utils::Vector<std::string>& firstIds() const;
  const utils::Vector<std::string>& secondIds() const;
  const utils::Vector<std::string>& thirdIds() const;

 private:
  const __IntArtChgNotifData& ids() const { return *static_cast<const __IntArtChgNotifData*>(data.get()); }
};

struct __IntSymChgNotifData : __IntNotifData {
  using __IntNotifData::__IntNotifData;
  utils::Vector<uint32_t> firstValues;
  utils::Vector<uint32_t> secondValues;
};

// "AI Art Symbol Set Changed Notifier": two lists of values, one entry each per symbol.
class ArtSymbolSetChangedNotification : public Notification {
 public:
  // Decodes `hostData` (a HostArtSymbolSetChangedData) when the type is 80 and it is non-null.
  ArtSymbolSetChangedNotification(int32_t type, const void* hostData);

  const utils::Vector<uint32_t>& firstValues() const;
  const utils::Vector<uint32_t>& secondValues() const;

 private:
  const __IntSymChgNotifData& values() const { return *static_cast<const __IntSymChgNotifData*>(data.get()); }
};

}  // namespace core
}  // namespace qen
