// How a public handle of subsystem art takes an implementation object: the record already
// registered for its host object is shared, else the handle's own new record takes the object and
// is registered under the host handle.
#pragma once

namespace qen {
namespace core {

// `slot` holds a new, unregistered record with one count. Without registries, without an object or
// without a host handle the slot keeps that empty record and the object stays with the caller.
// When a record is registered under `key` the slot shares it instead; the object is deleted (and
// the caller's pointer cleared) unless it is that record's own. Otherwise the new record takes the
// object and is registered; true then.
template <class Registered, class Record, class Impl, class Key>
bool adoptImpl(Record*& slot, Impl*& impl, const Key& key, Impl* Record::*field) {
  auto* records = impl && key ? Registered::registry() : nullptr;
  if (!records) return false;
  Record* registered = Registered::shareOrAdd(*records, slot, key);
  if (registered == slot) {
    slot->*field = impl;
    return true;
  }
  if (impl != registered->*field) {
    delete impl;  // handed over by the caller; the shared record has its own
    impl = nullptr;
  }
  delete slot;  // the new record, which nobody shares yet
  slot = registered;
  return false;
}

// Deletes `impl`, which the caller handed over, and clears the caller's pointer unless `record`
// took it.
template <class Record, class Impl>
void deleteUnlessTaken(const Record* record, Impl*& impl, Impl* Record::*field) {
  if (impl && record->*field != impl) {
    delete impl;  // handed over by the caller and taken by no record
    impl = nullptr;
  }
}

// adoptImpl for a handle that takes the object over in every case: an object the record did not
// take is deleted as well.
template <class Registered, class Record, class Impl, class Key>
bool adoptOrDeleteImpl(Record*& slot, Impl*& impl, const Key& key, Impl* Record::*field) {
  const bool adopted = adoptImpl<Registered>(slot, impl, key, field);
  deleteUnlessTaken(slot, impl, field);
  return adopted;
}

// Equality of two handles: equal without records, and with records when neither holds an
// implementation object or when `same` holds for both objects.
template <class Record, class Impl, class Same>
bool equalHandles(const Record* mine, const Record* theirs, Impl* Record::*field, Same same) {
  if (!mine || !theirs) return !mine && !theirs;
  const Impl* a = mine->*field;
  const Impl* b = theirs->*field;
  if (!a || !b) return !a && !b;
  return same(*a, b);
}

}  // namespace core
}  // namespace qen

// Copying, releasing and assigning a handle `Handle` over records `Record` registered through
// `Registered` (in scope), and its implementation object, the record's `field`. A copy of a handle
// without a record gets a new empty one.
#define QEN_SHARED_HANDLE_LIFETIME(Handle, Record, field) \
  Handle::Handle(const Handle& other) : data(other.data ? other.data : new Record()) { \
    if (data == other.data) data->count.retain(); \
  } \
  Handle::~Handle() { Registered::release(data); } \
  Handle& Handle::operator=(const Handle& other) { \
    Registered::assign(data, other.data, this == &other); \
    return *this; \
  } \
  auto Handle::impl() const->decltype(Record::field) { return data ? data->field : nullptr; }

// Operations of a handle `Handle` (with a member `impl()` answering its implementation object or
// null) forwarded as they stand, neutral on an empty handle.
#define QEN_HANDLE_QUERY(Handle, name) \
  bool Handle::name() const { \
    auto* object = impl(); \
    return object && object->name(); \
  }
#define QEN_HANDLE_SETTER(Handle, name) \
  void Handle::name(bool value) { \
    if (auto* object = impl()) object->name(value); \
  }
#define QEN_HANDLE_ACTION(Handle, name) \
  void Handle::name() { \
    if (auto* object = impl()) object->name(); \
  }
