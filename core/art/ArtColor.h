// The public art colour: a value that owns one implementation colour and forwards to it. An empty
// colour (its allocation failed) answers every query with a neutral value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/Angle.h"
#include "core/geometry/ArtboardPoint.h"
#include "core/geometry/TransformMatrix.h"
#include "platform/host/HostArtColor.h"

namespace qen {
namespace aip {
class ArtColor;
}

namespace core {

class Gradient;
class Pattern;

class ArtColor {
 public:
  enum Type : int32_t {
    TypeNone = 1,
    TypeGray = 2,
    TypeRGB = 4,
    TypeCMYK = 8,
    TypeLab = 16,
    TypeHSB = 32,
    TypeCustomRGB = 1024,
    TypeCustomCMYK = 2048,
    TypeCustomLab = 4096,
    TypePattern = 0x100000,
    TypeGradient = 0x200000,
  };

  // Every channel of every model; lab is normalised (L / 100, a / 128, b / 128).
  struct Channels {
    class RGB {
     public:
      virtual ~RGB() = default;
      double red = 0, green = 0, blue = 0;
    };
    class CMYK {
     public:
      virtual ~CMYK() = default;
      double cyan = 0, magenta = 0, yellow = 0, black = 0;
    };
    class Lab {
     public:
      virtual ~Lab() = default;
      double L = 0, a = 0, b = 0;
    };
    class HSB {
     public:
      virtual ~HSB() = default;
      Angle hue;
      double saturation = 0, brightness = 0;
    };

    // The public type code of the model the colour is defined in; 1 for no paint, 0 when empty.
    uint8_t model = 0;
    double gray = 0;
    RGB rgb;
    CMYK cmyk;
    Lab lab;
    HSB hsb;
  };

  // How a gradient colour lays its gradient out (see the implementation's); `gradient` is null
  // when the colour is no gradient.
  class GradientStyle {
   public:
    GradientStyle();
    GradientStyle(GradientStyle&& other) noexcept;
    virtual ~GradientStyle();
    std::unique_ptr<Gradient> gradient;
    ArtboardPoint origin;
    Angle angle;
    double length = 0;
    TransformMatrix matrix;
    Angle hiliteAngle;
    double hiliteLength = 0;
  };

  // How a pattern colour lays its pattern out; `pattern` is null when the colour is no pattern.
  // Scales are factors (1 is unscaled).
  class PatternStyle {
   public:
    PatternStyle();
    PatternStyle(PatternStyle&& other) noexcept;
    virtual ~PatternStyle();
    std::unique_ptr<Pattern> pattern;
    double shiftDistance = 0;
    Angle shiftAngle;
    double scaleH = 0;
    double scaleV = 0;
    Angle rotation;
    bool reflect = false;
    Angle reflectAngle;
    Angle shearAngle;
    Angle shearAxis;
    TransformMatrix transform;
  };

  // No paint.
  ArtColor();
  explicit ArtColor(double gray);
  ArtColor(const ArtColor& other);
  // Framework-internal: owns a new copy of the implementation colour.
  explicit ArtColor(const aip::ArtColor& impl);

  virtual ~ArtColor();
  virtual int32_t colorType() const;
  virtual std::string customColorName() const;
  virtual ArtColor asGray() const;
  virtual ArtColor asRGB() const;
  virtual ArtColor asLab() const;
  virtual ArtColor asHSB() const;
  virtual ArtColor asCMYK() const;
  virtual Channels channels() const;
  virtual GradientStyle gradientStyle() const;
  virtual PatternStyle patternStyle() const;
  // True when the colour was a process colour (gray, RGB, CMYK, Lab, HSB), whether or not the host
  // made the custom colour.
  virtual bool makeCustomColor(const std::string& name, double tint, int32_t flags);
  virtual double customColorTint() const;
  virtual int32_t customColorFlags() const;
  virtual ArtColor& operator=(const ArtColor& other);
  virtual bool operator==(const ArtColor& other) const;
  virtual bool operator!=(const ArtColor& other) const;

 private:
  friend struct __IntValueAccess;
  using Impl = aip::ArtColor;

  // Adopts the implementation colour (null gives an empty colour).
  struct Adopt {};
  ArtColor(Adopt, aip::ArtColor* impl);
  ArtColor converted(aip::ArtColor* (aip::ArtColor::*as)() const) const;

  aip::ArtColor* impl;
};

// A public colour owning a new copy of `impl`.
ArtColor makeArtColor(const aip::ArtColor& impl);

}  // namespace core
}  // namespace qen
