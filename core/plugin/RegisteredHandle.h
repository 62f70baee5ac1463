// The rules every registered handle follows. A handle holds one pointer to a shared record that
// carries a reference count (`count`, born with its maker's reference) and its registry key besides
// its data; the record of a host or framework object is registered in one registry of the core
// globals record, so every handle of that object shares it. Once the core globals record can no
// longer be reached (after the UI layer's teardown), releasing a handle removes and deletes nothing,
// except a record its handle says is in no registry.
#pragma once

#include <type_traits>
#include <utility>

#include "core/plugin/CoreGlobalsReach.h"
#include "core/plugin/HandleMap.h"
#include "core/plugin/IntCoreGlobals.h"

namespace qen {
namespace core {

// How the last release takes a record out of its registry.
enum class Unregister {
  // Only when the key names this very record.
  IfItsOwn,
  // Whatever the key names: of records over one key only the first is registered, and any of them
  // takes the entry with it.
  ByKey,
};

// `Registry` names the registry member of the core globals record: a map from Key to Record*.
// `KeyField` names the record's key member.
template <class Record, class Key, auto Registry, auto KeyField = &Record::key,
          Unregister kUnregister = Unregister::IfItsOwn>
struct RegisteredHandle {
  using Registry_ = std::remove_reference_t<decltype(std::declval<__IntCoreGlobals&>().*Registry)>;

  // The registry, or null when the core globals record is unreachable.
  static Registry_* registry() {
    __IntCoreGlobals* globals = reachCoreGlobals();
    return globals ? &(globals->*Registry) : nullptr;
  }

  // Another handle points to `record` (null stays null).
  static Record* retain(Record* record) {
    if (record) record->count.retain();
    return record;
  }

  // The record registered under `key` with one more reference, or null.
  static Record* share(const Key& key) {
    Registry_* records = registry();
    return records ? share(*records, key) : nullptr;
  }
  static Record* share(Registry_& records, const Key& key) {
    Record* found = nullptr;
    if (!records.get(key, found)) return nullptr;
    return retain(found);
  }

  // Registers `record` under `key`, which becomes the record's key.
  static void add(Record* record, const Key& key) {
    if (Registry_* records = registry()) add(*records, record, key);
  }
  static void add(Registry_& records, Record* record, const Key& key) {
    record->*KeyField = key;
    records.insert(key, record);
  }

  // The record registered under `key` with one more reference; else registers `record` (its
  // maker's reference, unregistered) under `key` and answers it. One probe of a handle table.
  static Record* shareOrAdd(Registry_& records, Record* record, const Key& key) {
    if constexpr (isHandleMap<Registry_>::value) {
      return shareOrMake(records, key, [record] { return record; });
    } else {
      if (Record* shared = share(records, key)) return shared;
      add(records, record, key);
      return record;
    }
  }

  // The record registered under `key` with one more reference; else the new record `make` answers
  // (its maker's reference), registered under `key`. One probe of the handle table; `make` runs
  // only when no record is registered, and when it throws the table is left as it was.
  template <class Make>
  static Record* shareOrMake(Registry_& records, const Key& key, Make make) {
    static_assert(isHandleMap<Registry_>::value, "one probe needs a handle table");
    bool inserted = false;
    Record*& slot = records.findOrInsert(key, nullptr, inserted);
    if (!inserted && slot) return retain(slot);
    Record* record = nullptr;
    try {
      record = make();
    } catch (...) {
      if (inserted) records.remove(key);  // rethrown below
      throw;
    }
    record->*KeyField = key;
    slot = record;
    return record;
  }

  // Takes the record out of the registry, as the last release does.
  static void remove(Record* record) {
    if (Registry_* records = registry()) remove(*records, record);
  }

  // Releases the handle's reference: the last one unregisters and deletes the record; the slot is
  // null afterwards. Once the registries are gone nothing is given back and the slot keeps its
  // record, unless `inNoRegistry`: such a record belongs to its handles alone and goes with the
  // last of them.
  static void release(Record*& slot, bool inNoRegistry = false) {
    Record* record = slot;
    if (!record) return;
    Registry_* records = registry();
    if (!records && !inNoRegistry) return;
    slot = nullptr;
    if (record->count.release()) {
      if (records) remove(*records, record);
      delete record;  // the last reference deletes the record
    }
  }

  // Assignment: the slot releases its record and shares `other`. Nothing happens for the same
  // handle, without registries or when either side has no record.
  static void assign(Record*& slot, Record* other, bool sameHandle) {
    if (sameHandle || !registry() || !slot || !other) return;
    retain(other);  // first, so assigning a handle of the same record keeps it alive
    release(slot);
    slot = other;
  }

 private:
  static void remove(Registry_& records, Record* record) {
    const Key& key = record->*KeyField;
    if constexpr (kUnregister == Unregister::ByKey) {
      records.remove(key);
    } else if constexpr (isHandleMap<Registry_>::value) {
      records.removeIfHolds(key, record);
    } else {
      Record* found = nullptr;
      if (records.get(key, found) && found == record) records.remove(key);
    }
  }

  template <class Map>
  struct isHandleMap : std::false_type {};
  template <class K, class V>
  struct isHandleMap<utils::HandleMap<K, V>> : std::true_type {};
};

}  // namespace core
}  // namespace qen
