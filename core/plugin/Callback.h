// Callable objects that bind a target object to a member action. Framework objects that keep a
// client's callback store a clone of it and own that clone; deleting a callback never
// deletes its target.
#pragma once

namespace qen {
namespace core {

class Callback {
 public:
  // Does nothing when the callback has no target.
  virtual void execute() = 0;
  // A new callback of the same kind with the same target and actions, owned by the caller.
  virtual Callback* clone() const = 0;
  virtual ~Callback() = default;
};

}  // namespace core

namespace utils {

// The framework's own callbacks: the same three operations, so that one can stand wherever a client's
// callback is taken (a widget's event, a button's click).
class Callback : public core::Callback {
 public:
  Callback* clone() const override = 0;
};

// A target with a member action and a const member action: execute runs the action when set,
// else the const action, and nothing without a target. `Self` is the concrete callback class.
template <class Interface, class T, class Self>
class __BoundCallback : public Interface {
 public:
  using Action = void (T::*)();
  using ConstAction = void (T::*)() const;

  void execute() override {
    if (!target_) return;
    if (action_)
      (target_->*action_)();
    else if (constAction_)
      (target_->*constAction_)();
  }
  Interface* clone() const override { return new Self(static_cast<const Self&>(*this)); }

 protected:
  __BoundCallback(T* target, Action action, ConstAction constAction)
      : target_(target), action_(action), constAction_(constAction) {}

 private:
  T* target_ = nullptr;
  Action action_ = nullptr;
  ConstAction constAction_ = nullptr;
};

template <class T>
class __Callback : public __BoundCallback<Callback, T, __Callback<T>> {
  using Base = __BoundCallback<Callback, T, __Callback<T>>;

 public:
  __Callback(T* target, typename Base::Action action, typename Base::ConstAction constAction = nullptr)
      : Base(target, action, constAction) {}
};

}  // namespace utils

namespace core {

template <class T>
class __Callback : public utils::__BoundCallback<Callback, T, __Callback<T>> {
  using Base = utils::__BoundCallback<Callback, T, __Callback<T>>;

 public:
  __Callback(T* target, typename Base::Action action) : Base(target, action, nullptr) {}
  __Callback(const T* target, typename Base::ConstAction action) : Base(const_cast<T*>(target), nullptr, action) {}
};

}  // namespace core
}  // namespace qen
