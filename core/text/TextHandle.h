// What every public text class opens with: a virtual table and one pointer to the shared holder of
// its engine object, on which the handle owns one count. A null pointer is the empty handle.
#pragma once

#include <memory>

#include "core/text/aipTextHolder.h"

// The first six virtual operations of every public text class, in this order, then the
// framework-internal constructor from a holder (which takes its own count of the holder
// registered for the same engine object; null gives the empty handle).
#define QEN_TEXT_HANDLE_FRAME(Class, EngineWrapper, ateGetter) \
 public: \
  using Holder = ::qen::aip::Class; \
  virtual ~Class(); \
  virtual Class& operator=(const Class& other); \
  /* Same holder; two empty handles are equal. */ \
  virtual bool operator==(const Class& other) const; \
  virtual bool operator!=(const Class& other) const; \
  /* A new wrapper with its own engine count, owned by the caller; null when empty. */ \
  virtual ::ATE::EngineWrapper* ateGetter() const; \
  virtual bool isEmpty() const; \
\
  explicit Class(Holder* holder); \
  Class(const Class& other); \
  QEN_RECYCLED_ALLOCATION \
\
 private: \
  friend Holder* accessImpl(const Class& object); \
  ::qen::aip::HolderPtr<Holder> holder_;

// The definitions of the frame, for a class whose holder pointer is `holder_`.
#define QEN_DEFINE_TEXT_HANDLE_FRAME(Class, EngineWrapper, ateGetter, builder) \
  Class::Class(Holder* holder) { \
    if (!holder) return; \
    const Holder::Wrapper copy = holder->copyWrapper(); \
    const Holder::EngineRef ref = copy.ref(); \
    holder_ = ::qen::aip::holdCount(Holder::getOrCreate(&ref)); \
  } \
  Class::Class(const Class& other) : holder_(other.holder_) {} \
  Class::~Class() = default; \
  Class& Class::operator=(const Class& other) { \
    holder_ = other.holder_; \
    return *this; \
  } \
  bool Class::operator==(const Class& other) const { return holder_ == other.holder_; } \
  bool Class::operator!=(const Class& other) const { return !(*this == other); } \
  ::ATE::EngineWrapper* Class::ateGetter() const { \
    return holder_ ? new ::ATE::EngineWrapper(holder_->copyWrapper()) : nullptr; \
  } \
  bool Class::isEmpty() const { return holder_ == nullptr; } \
  ::qen::aip::Class* accessImpl(const Class& object) { return object.holder_.get(); } \
  Class* builder(void* storage, ::qen::aip::Class* holder) { return ::new (storage) Class(holder); }

// The builder of each class: runs the constructor from a holder in storage the caller provides.
// The holder behind a handle, or null for the empty handle.
#define QEN_DECLARE_TEXT_BUILDER(Class, builder) \
  Class* builder(void* storage, ::qen::aip::Class* holder); \
  ::qen::aip::Class* accessImpl(const Class& object);

// Operations a handle forwards to its engine object: the wrapper's answer, or `empty` (nothing
// for a void operation) on an empty handle, where no engine call is made.
#define QEN_TEXT_FORWARD(Class, R, operation, empty, call) \
  R Class::operation const { return holder_ ? holder_->wrapper.call : empty; }
#define QEN_TEXT_FORWARD_DO(Class, operation, call) \
  void Class::operation const { \
    if (holder_) holder_->wrapper.call; \
  }

namespace qen {
namespace core {

// What a set's `iterator` returns: the one owner of an engine iterator (null when none was made),
// so it moves but never copies.
template <class EngineIterator>
class TextSetIterator {
 public:
  TextSetIterator(TextSetIterator&&) noexcept = default;
  TextSetIterator& operator=(TextSetIterator&&) noexcept = default;
  TextSetIterator(const TextSetIterator&) = delete;
  TextSetIterator& operator=(const TextSetIterator&) = delete;
  ~TextSetIterator() = default;
  const EngineIterator* engineIterator() const { return engine_.get(); }

 protected:
  explicit TextSetIterator(std::unique_ptr<EngineIterator> engine) : engine_(std::move(engine)) {}

 private:
  std::unique_ptr<EngineIterator> engine_;
};

}  // namespace core
}  // namespace qen
