// Framework-internal access to the implementation object behind a public geometry or colour value.
//
// A public value repeats its implementation's numbers as public fields, which client code may write
// at any time. Before the implementation carries out an operation the public fields are copied into
// it (push); after an operation that changes the value they are copied back (pull). Every public
// value class names its implementation class `Impl` and its field list `Fields` and befriends this.
#pragma once

#include "core/geometry/ValueFields.h"

namespace qen {
namespace core {

struct __IntValueAccess {
  template <class Public>
  static typename Public::Impl* impl(const Public& value) {
    return value.impl;
  }

  // Copies the public fields into the value's own implementation object and returns that object.
  template <class Public>
  static typename Public::Impl& push(const Public& value) {
    geo::fields::copy<typename Public::Fields>(value, *value.impl);
    return *value.impl;
  }

  template <class Public>
  static void pull(Public& value) {
    geo::fields::copy<typename Public::Fields>(*value.impl, value);
  }

  template <class Public>
  static void destroy(Public& value) {
    delete value.impl;  // the value owns its one implementation object
    value.impl = nullptr;
  }

  // A new implementation object holding the public fields of `source`.
  template <class Public>
  static typename Public::Impl* implFrom(const Public& source) {
    auto* made = new typename Public::Impl();
    geo::fields::copy<typename Public::Fields>(source, *made);
    return made;
  }

  // Public fields only; the implementation object follows at the next push.
  template <class Public>
  static Public& assign(Public& target, const Public& source) {
    if (&target != &source) geo::fields::copy<typename Public::Fields>(source, target);
    return target;
  }

  template <class Public>
  static bool equal(const Public& first, const Public& second) {
    return geo::fields::nearlyEqualRelative<typename Public::Fields>(first, second);
  }

  // An operation that changes the value: push, run it on the implementation, pull.
  template <class Public, class Op>
  static Public& update(Public& value, Op op) {
    op(push(value));
    pull(value);
    return value;
  }

  // An operation that answers a number or a flag.
  template <class Public, class Op>
  static auto query(const Public& value, Op op) {
    return op(push(value));
  }

  // An operation that answers a new value: the implementation's result wrapped as a public Result.
  template <class Result, class Public, class Op>
  static Result make(const Public& value, Op op) {
    return Result(typename Result::Impl(op(push(value))));
  }
};

}  // namespace core
}  // namespace qen

// Assignment and tolerance equality of a public value class: public fields only.
#define QEN_PUBLIC_VALUE_COMPARISON(Class) \
  Class& Class::operator=(const Class& other) { return ::qen::core::__IntValueAccess::assign(*this, other); } \
  bool Class::operator==(const Class& other) const { return ::qen::core::__IntValueAccess::equal(*this, other); } \
  bool Class::operator!=(const Class& other) const { return !(*this == other); }

// + += - -= of a public value class, delegated to its implementation with both operands pushed.
#define QEN_PUBLIC_VALUE_ARITHMETIC(Class) \
  QEN_PUBLIC_VALUE_OPERATOR(Class, +, +=) \
  QEN_PUBLIC_VALUE_OPERATOR(Class, -, -=)
#define QEN_PUBLIC_VALUE_OPERATOR(Class, op, opAssign) \
  Class Class::operator op(const Class& other) const { \
    using Access = ::qen::core::__IntValueAccess; \
    return Access::make<Class>(*this, [&other](Impl& impl) { return impl op Access::push(other); }); \
  } \
  Class& Class::operator opAssign(const Class& other) { \
    using Access = ::qen::core::__IntValueAccess; \
    return Access::update(*this, [&other](Impl& impl) { impl opAssign Access::push(other); }); \
  }

// Default, copy and framework-internal construction and destruction of a public value class: the
// public fields are mirrored from a new implementation object (for a copy, one made from the
// source's public fields).
#define QEN_DEFINE_PUBLIC_VALUE_LIFETIME(Class) \
  Class::Class() : impl(new Impl()) { ::qen::core::__IntValueAccess::pull(*this); } \
  Class::Class(const Class& other) : impl(::qen::core::__IntValueAccess::implFrom(other)) { \
    ::qen::core::__IntValueAccess::pull(*this); \
  } \
  Class::Class(const Impl& source) : impl(new Impl(source)) { ::qen::core::__IntValueAccess::pull(*this); } \
  Class::~Class() { ::qen::core::__IntValueAccess::destroy(*this); }
