// A client's periodic timer. The handles of one timer share one record, registered in the core
// globals' timer registry under the host timer handle, which owns the host-side timer. The timer
// fires once it has been added to the plug-in's dispatcher.
#pragma once

#include <cstdint>
#include <string>

#include "core/plugin/Callback.h"
#include "core/plugin/Counted.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {
class Timer;
}
namespace core {

struct __IntTimerData {
  __IntTimerData() = default;
  // Deletes the host-side timer, which makes the host timer inactive.
  virtual ~__IntTimerData();
  __IntTimerData(const __IntTimerData&) = delete;
  __IntTimerData& operator=(const __IntTimerData&) = delete;

  utils::RefCount count;
  // The registry key; null for an empty handle.
  HostTimerHandle key = nullptr;
  aip::Timer* timer = nullptr;
};

class Timer {
 public:
  Timer();
  Timer(const Timer& other);
  // Registers the timer `name` with the host, active, with a period in seconds and a clone of
  // `callback`. The handle stays empty when the host refuses.
  Timer(const std::string& name, double period, const utils::Callback& callback);
  virtual ~Timer();

  virtual Timer& operator=(const Timer& other);
  virtual bool operator==(const Timer& other) const;
  virtual bool operator!=(const Timer& other) const;
  // Ends the host-side timer for every handle sharing it; they are all empty afterwards.
  virtual void destroy();
  virtual HostTimerHandle hostHandle() const;
  virtual bool isEmpty() const;
  virtual std::string name() const;
  virtual bool isActive() const;
  virtual void setActive(bool active);
  virtual void activate();
  virtual void deactivate();
  // Seconds.
  virtual double period() const;
  virtual void setPeriod(double seconds);
  virtual utils::Callback* callback() const;
  // Gives the host-side timer a clone of `callback`.
  virtual void setCallback(const utils::Callback& callback);

  __IntTimerData* data = nullptr;

 private:
  aip::Timer* hostTimer() const;
};

}  // namespace core
}  // namespace qen
