// The public handle of one gradient of the document. Every handle of the same host gradient shares
// one record, registered in the plug-in's gradient registry under the host gradient handle; an
// empty handle answers every query neutrally.
#pragma once

#include <cstdint>
#include <string>

#include "core/art/ArtColor.h"
#include "core/plugin/Counted.h"
#include "platform/host/HostArtColor.h"

namespace qen {
namespace aip {
class Gradient;
}  // namespace aip
namespace core {

struct __IntGradientData {
  __IntGradientData() = default;
  virtual ~__IntGradientData();
  __IntGradientData(const __IntGradientData&) = delete;
  __IntGradientData& operator=(const __IntGradientData&) = delete;

  utils::RefCount count;
  void* key = nullptr;
  aip::Gradient* gradient = nullptr;
};

// Gradient type codes.
enum GradientType : int32_t {
  LinearGradientType = 10,
  RadialGradientType = 20,
};

class Gradient {
 public:
  // One stop of the ramp; the constructor with values clamps the three numbers into 0 to 1.
  class Stop {
   public:
    Stop();
    Stop(double midPoint, double rampPoint, const ArtColor& color, double opacity);
    virtual ~Stop();
    double midPoint = 0;
    double rampPoint = 0;
    ArtColor color;
    double opacity = 1.0;
  };

  // Empty.
  Gradient();
  // Takes over `gradient` or shares the record registered for its host gradient (see makeGradient).
  explicit Gradient(aip::Gradient*& gradient);
  Gradient(const Gradient& other);
  virtual ~Gradient();

  virtual Gradient& operator=(const Gradient& other);
  virtual bool dispose();
  virtual HostGradientHandle hostHandle() const;
  virtual bool isEmpty() const;
  virtual bool isValid();
  virtual int32_t gradientType() const;
  virtual void setGradientType(int32_t type);
  virtual bool operator==(const Gradient& other) const;
  virtual bool operator!=(const Gradient& other) const;
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  virtual int16_t stopCount() const;
  // A new stop owned by the caller; null for an index outside the stops or on failure.
  virtual Stop* stopAt(int16_t index) const;
  virtual bool setStop(int16_t index, const Stop& stop);
  // `out` changes only on success.
  virtual bool insertStop(int16_t index, Stop& out);
  virtual bool removeStop(int16_t index, Stop& out);
  virtual bool colorAt(double location, ArtColor& out) const;

  __IntGradientData* data = nullptr;

 private:
  aip::Gradient* impl() const;
};

// The handle of an implementation gradient: shares the record registered for its host gradient
// (deleting `gradient` and clearing the pointer unless it is the record's own) or registers a new
// one that takes it over.
Gradient makeGradient(aip::Gradient*& gradient);

}  // namespace core
}  // namespace qen
