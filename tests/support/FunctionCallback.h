// Framework callbacks that run a function, for tests; a clone runs the same function.
#pragma once

#include <functional>
#include <utility>

#include "core/plugin/Callback.h"

namespace testsupport {

template <class Base>
struct BasicFunctionCallback : Base {
  explicit BasicFunctionCallback(std::function<void()> run) : run(std::move(run)) {}
  void execute() override { run(); }
  Base* clone() const override { return new BasicFunctionCallback(run); }
  std::function<void()> run;
};

using FunctionCallback = BasicFunctionCallback<qen::utils::Callback>;
using CoreFunctionCallback = BasicFunctionCallback<qen::core::Callback>;

}  // namespace testsupport
