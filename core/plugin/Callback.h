// Callable objects that bind a target object to a member action. Framework objects that keep a
// client's callback store a clone of it and delete that clone themselves; deleting a callback never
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

template <class T>
class __Callback : public Callback {
 public:
  using Action = void (T::*)();
  using ConstAction = void (T::*)() const;

  __Callback(T* target, Action action) : target_(target), action_(action) {}
  __Callback(const T* target, ConstAction action) : target_(const_cast<T*>(target)), constAction_(action) {}

  void execute() override {
    if (!target_) return;
    if (action_)
      (target_->*action_)();
    else if (constAction_)
      (target_->*constAction_)();
  }
  Callback* clone() const override { return new __Callback(*this); }

 private:
  T* target_ = nullptr;
  Action action_ = nullptr;
  ConstAction constAction_ = nullptr;
};

}  // namespace core

namespace utils {

class Callback {
 public:
  virtual void execute() = 0;
  virtual Callback* clone() const = 0;
  virtual ~Callback() = default;
};

template <class T>
class __Callback : public Callback {
 public:
  using Action = void (T::*)();
  using ConstAction = void (T::*)() const;

  __Callback(T* target, Action action, ConstAction constAction = nullptr)
      : target_(target), action_(action), constAction_(constAction) {}

  void execute() override {
    if (!target_) return;
    if (action_)
      (target_->*action_)();
    else if (constAction_)
      (target_->*constAction_)();
  }
  Callback* clone() const override { return new __Callback(*this); }

 private:
  T* target_ = nullptr;
  Action action_ = nullptr;
  ConstAction constAction_ = nullptr;
};

}  // namespace utils
}  // namespace qen
