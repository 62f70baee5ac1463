// Framework-internal: the lifetime operations every public handle over a counted host-reference
// holder shares (Dictionary, Array, Entry, UID). A handle built from a holder takes the holder
// registered for its host reference; copies share the holder and add a count; the destructor gives
// its count back.
#pragma once

#include "core/art/aipHolderScheme.h"

namespace qen {
namespace core {
namespace detail {

// The handle's own count on the holder registered for `given`'s reference; a holder without a
// reference is shared as it is.
template <class Holder>
Holder* shareRegistered(Holder* given) {
  if (!given) return nullptr;
  return given->ref ? Holder::getOrCreate(given->ref) : aip::retainShared(given);
}

// Answers a holder the caller owns one count on through `out`, giving that count back: false and
// `out` untouched for null.
template <class Handle, class Holder, class Make>
bool handOut(Holder* holder, Handle& out, Make make) {
  if (!holder) return false;
  out = make(holder);
  holder->release();
  return true;
}

}  // namespace detail
}  // namespace core
}  // namespace qen

// Defines Class's constructor from a holder, copy constructor, destructor, assignment, equality
// and its make function (in the current namespace).
#define QEN_DEFINE_SHARED_HOLDER_HANDLE(Class, Holder, builder) \
  Class::Class(Holder* given) : holder(::qen::core::detail::shareRegistered(given)) {} \
  Class::Class(const Class& other) : holder(::qen::aip::retainShared(other.holder)) {} \
  Class::~Class() { ::qen::aip::releaseHolder(holder); } \
  Class& Class::operator=(const Class& other) { \
    if (this != &other) { \
      ::qen::aip::releaseHolder(holder); \
      holder = ::qen::aip::retainShared(other.holder); \
    } \
    return *this; \
  } \
  bool Class::operator==(const Class& other) const { return holder == other.holder; } \
  bool Class::operator!=(const Class& other) const { return !(*this == other); } \
  Class builder(Holder* given) { return Class(given); }
