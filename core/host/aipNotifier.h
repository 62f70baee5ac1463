// One subscription at the host to one host notifier type, fired by the host message handling.
#pragma once

#include <memory>
#include <string>

#include "core/plugin/Callback.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class Notifier {
 public:
  // Registers `registrationName` for the host notifier `type`; takes ownership of `callback` (may
  // be null). A refused registration leaves the handle null.
  Notifier(const std::string& registrationName, const std::string& type, utils::Callback* callback);
  virtual ~Notifier();
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;

  virtual HostNotifierHandle handle() const;
  virtual void fire();
  virtual std::string name() const;
  virtual std::string type() const;
  virtual bool isActive() const;
  virtual void setActive(bool active);
  virtual void activate();
  virtual void deactivate();
  virtual utils::Callback* callback() const;
  virtual void setCallback(utils::Callback* callback);

 private:
  HostNotifierHandle handle_ = nullptr;
  std::unique_ptr<utils::Callback> callback_;
};

}  // namespace aip
}  // namespace qen
