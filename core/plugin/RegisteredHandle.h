// The rules every registered handle follows. A handle holds one pointer to a shared record that
// carries a reference count (`count`) and its registry key (`key`) besides its data; the record of
// a host or framework object is registered in one registry of the core globals record, so every
// handle of that object shares it. Once the core globals record can no longer be reached (after the
// UI layer's teardown), releasing a handle removes and deletes nothing.
#pragma once

#include <type_traits>
#include <utility>

#include "core/plugin/CoreGlobalsReach.h"
#include "core/plugin/HandleMap.h"
#include "core/plugin/IntCoreGlobals.h"

namespace qen {
namespace core {

// `Registry` names the registry member of the core globals record: a map from Key to Record*.
template <class Record, class Key, auto Registry>
struct RegisteredHandle {
  using Registry_ = std::remove_reference_t<decltype(std::declval<__IntCoreGlobals&>().*Registry)>;

  // The registry, or null when the core globals record is unreachable.
  static Registry_* registry() {
    __IntCoreGlobals* globals = reachCoreGlobals();
    return globals ? &(globals->*Registry) : nullptr;
  }

  // The record registered under `key` with one more reference, or null.
  static Record* share(const Key& key) {
    Registry_* records = registry();
    return records ? share(*records, key) : nullptr;
  }
  static Record* share(Registry_& records, const Key& key) {
    Record* found = nullptr;
    if (!records.get(key, found) || !found) return nullptr;
    found->count.retain();
    return found;
  }

  // Registers `record` under `key`, which becomes the record's key.
  static void add(Record* record, const Key& key) {
    if (Registry_* records = registry()) add(*records, record, key);
  }
  static void add(Registry_& records, Record* record, const Key& key) {
    record->key = key;
    records.insert(key, record);
  }

  // The record registered under `key` with one more reference; else registers `record` (one count,
  // unregistered) under `key` and answers it. One probe of a handle table.
  static Record* shareOrAdd(Registry_& records, Record* record, const Key& key) {
    if constexpr (isHandleMap<Registry_>::value) {
      bool inserted = false;
      Record*& slot = records.findOrInsert(key, record, inserted);
      if (!inserted && slot) {
        slot->count.retain();
        return slot;
      }
      slot = record;
      record->key = key;
      return record;
    } else {
      if (Record* shared = share(records, key)) return shared;
      add(records, record, key);
      return record;
    }
  }

  // Takes the record out of the registry, only when its key names this very record.
  static void remove(Record* record) {
    if (Registry_* records = registry()) remove(*records, record);
  }

  // Releases the handle's reference: the last one unregisters and deletes the record. The slot is
  // null afterwards in every case.
  static void release(Record*& slot) {
    Registry_* records = slot ? registry() : nullptr;
    if (records && slot->count.release()) {
      remove(*records, slot);
      delete slot;
    }
    slot = nullptr;
  }

  // Assignment: the slot releases its record and shares `other`. Nothing happens for the same
  // handle, without registries or when either side has no record.
  static void assign(Record*& slot, Record* other, bool sameHandle) {
    if (sameHandle || !registry() || !slot || !other) return;
    other->count.retain();  // first, so assigning a handle of the same record keeps it alive
    release(slot);
    slot = other;
  }

 private:
  static void remove(Registry_& records, Record* record) {
    if constexpr (isHandleMap<Registry_>::value) {
      records.removeIfHolds(record->key, record);
    } else {
      Record* found = nullptr;
      if (records.get(record->key, found) && found == record) records.remove(record->key);
    }
  }

  template <class Map>
  struct isHandleMap : std::false_type {};
  template <class K, class V>
  struct isHandleMap<utils::HandleMap<K, V>> : std::true_type {};
};

}  // namespace core
}  // namespace qen
