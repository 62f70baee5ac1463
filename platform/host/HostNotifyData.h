// Notification data the host hands over with some notifiers (the word after the notifier type name
// in an ("AI Notifier", "AI Notify") record).
#pragma once

#include <cstdint>

// The host's 16-byte unique id.
struct HostUUID {
  uint8_t bytes[16];
};

// "AI Art Objects Changed Notifier": three arrays of art ids, each with its count.
struct HostArtObjectsChangedData {
  uint32_t firstCount;
  const HostUUID* firstIds;
  uint32_t secondCount;
  const HostUUID* secondIds;
  uint32_t thirdCount;
  const HostUUID* thirdIds;
};

// "AI Art Symbol Set Changed Notifier": two arrays of `count` values each, the one the framework
// lists second coming first in the record.
struct HostArtSymbolSetChangedData {
  uint32_t unused;
  uint32_t count;
  const uint32_t* secondListValues;
  const uint32_t* firstListValues;
};
