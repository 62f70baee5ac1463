// One periodic timer at the host, fired by the host message handling while the host reports it
// active. Periods are given in seconds and kept by the host in ticks of 1/60 second.
#pragma once

#include <memory>
#include <string>

#include "core/plugin/Callback.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class Timer {
 public:
  // Registers `name` with the host; takes ownership of `callback` (may be null). A refused
  // registration leaves the handle null.
  Timer(const std::string& name, double period, utils::Callback* callback);
  // Always makes the host timer inactive.
  virtual ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  virtual HostTimerHandle handle() const;
  // Runs the callback; objects the callback destroys go when the outermost run ends.
  virtual void fire();
  virtual std::string name() const;
  virtual bool isActive() const;
  virtual void setActive(bool active);
  virtual void activate();
  virtual void deactivate();
  // Seconds.
  virtual double period() const;
  virtual void setPeriod(double seconds);
  virtual utils::Callback* callback() const;
  // Takes ownership; the callback held before is deleted unless it is this one.
  virtual void setCallback(utils::Callback* callback);

 private:
  HostTimerHandle handle_ = nullptr;
  std::unique_ptr<utils::Callback> callback_;
};

// Host ticks of a period in seconds (half away from zero), and back.
int32_t timerTicks(double seconds);
double timerSeconds(int32_t ticks);

}  // namespace aip
}  // namespace qen
