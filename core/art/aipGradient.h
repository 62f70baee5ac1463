// The framework's object over one host gradient, through "AI Gradient Suite". Disposing of it
// clears the valid flag; an invalid object answers neutrally without calling the host.
#pragma once

#include <cstdint>
#include <string>

#include "core/art/aipArtColor.h"
#include "platform/host/AIGradientSuite.h"

namespace qen {
namespace aip {

class Gradient {
 public:
  // One stop of the ramp; the constructor with values clamps the three numbers into 0 to 1.
  class Stop {
   public:
    // 0, 0, a none colour, 1.
    Stop();
    Stop(double midPoint, double rampPoint, const ArtColor& color, double opacity);
    Stop(const Stop& other) = default;
    Stop& operator=(const Stop& other);
    virtual ~Stop() = default;
    double midPoint = 0;
    double rampPoint = 0;
    ArtColor color;
    double opacity = 1.0;
  };

  explicit Gradient(HostGradientHandle handle);
  Gradient(const Gradient& other);
  virtual ~Gradient();
  Gradient& operator=(const Gradient&) = delete;

  virtual HostGradientHandle hostHandle() const { return handle_; }
  // A new copy (flag and handle), owned by the caller.
  virtual Gradient* clone() const;
  virtual bool dispose();
  virtual bool isValid();
  // 10 linear, 20 radial, 0 otherwise or on failure.
  virtual int32_t gradientType() const;
  // Codes other than 10 and 20 change nothing.
  virtual void setGradientType(int32_t code);
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  virtual int16_t stopCount() const;
  // Index checks: negative or past the last stop (past the count for insertStop) answers false
  // without a host call. `out` changes only on success.
  virtual bool stopAt(int16_t index, Stop& out) const;
  virtual bool setStop(int16_t index, const Stop& stop);
  virtual bool insertStop(int16_t index, Stop& out);
  virtual bool removeStop(int16_t index, Stop& out);
  // The colour at `location` (clamped into 0 to 1).
  virtual bool colorAt(double location, ArtColor& out) const;

 private:
  bool valid_ = true;
  HostGradientHandle handle_;
};

}  // namespace aip
}  // namespace qen
