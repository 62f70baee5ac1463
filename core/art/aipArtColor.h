// The implementation colour: one host colour record plus the Lab or HSB values the host has no
// process colour for. A colour with such values has host kind none; hostColor() gives the record
// to hand to the host (Lab as four-colour, HSB as three-colour).
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "core/geometry/RecycledBlocks.h"
#include "core/geometry/aipArtboardPoint.h"
#include "core/geometry/aipSize.h"
#include "core/geometry/aipTransformMatrix.h"
#include "core/geometry/geoAngle.h"
#include "platform/host/HostArtColor.h"

namespace qen {
namespace aip {

class Gradient;
class Pattern;

class ArtColor {
 public:
  // Every public colour owns one, made and dropped per colour a scan reads.
  QEN_RECYCLED_ALLOCATION
  // The public colour's form: null when no block is to be had.
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
      return takeRecycledBlock(size);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  static void operator delete(void* block, const std::nothrow_t&) noexcept {
    giveBackRecycledBlock(block, sizeof(ArtColor));
  }
  // Implementation type codes.
  enum TypeCode : int32_t {
    NoneType = 0,
    GrayType = 1,
    RGBType = 2,
    CMYKType = 4,
    LabType = 8,
    HSBType = 16,
    CustomRGBType = 1024,
    CustomCMYKType = 2048,
    CustomLabType = 4096,
    PatternType = 0x100000,
    GradientType = 0x200000,
  };

  // How a gradient colour lays its gradient out: origin in artboard coordinates and document
  // units, lengths as the host keeps them. `gradient` is null when the colour is no gradient.
  class GradientStyle {
   public:
    GradientStyle();
    GradientStyle(GradientStyle&& other) noexcept;
    virtual ~GradientStyle();
    std::unique_ptr<Gradient> gradient;
    ArtboardPoint origin;
    geo::Angle angle;
    double length = 0;
    TransformMatrix matrix;
    geo::Angle hiliteAngle;
    double hiliteLength = 0;
  };

  // How a pattern colour lays its pattern out; `pattern` is null when the colour is no pattern.
  // Scale is a factor (1 is unscaled).
  class PatternStyle {
   public:
    PatternStyle();
    PatternStyle(PatternStyle&& other) noexcept;
    virtual ~PatternStyle();
    std::unique_ptr<Pattern> pattern;
    double shiftDistance = 0;
    geo::Angle shiftAngle;
    Size scale;
    geo::Angle rotation;
    bool reflect = false;
    geo::Angle reflectAngle;
    geo::Angle shearAngle;
    geo::Angle shearAxis;
    TransformMatrix transform;
  };

  struct RGB {
    double red, green, blue;
  };
  struct CMYK {
    double cyan, magenta, yellow, black;
  };
  // Host units: L 0 to 100, a and b about -128 to 127.
  struct Lab {
    double L, a, b;
  };
  // Hue in radians.
  struct HSB {
    double hue, saturation, brightness;
  };

  explicit ArtColor(const HostArtColor& host);
  ArtColor(const ArtColor& other);
  ArtColor& operator=(const ArtColor& other) = delete;
  static ArtColor* makeGray(double gray);
  static ArtColor* makeCMYK(double cyan, double magenta, double yellow, double black);
  static ArtColor* makeNone();
  static ArtColor* makeRGB(double red, double green, double blue);
  static ArtColor* makeLab(double L, double a, double b);
  static ArtColor* makeHSB(double hue, double saturation, double brightness);
  ArtColor* assign(const ArtColor& other);
  // Becomes the colour the host record describes.
  void assignHost(const HostArtColor& host);

  virtual ~ArtColor();
  virtual int32_t typeCode() const;
  // UTF-8; empty unless a custom colour.
  virtual std::string customColorName() const;
  virtual HostArtColor hostColor() const;
  // Conversions; see aipArtColorConversions.cpp.
  virtual double grayValue() const;
  virtual RGB rgbValues() const;
  virtual Lab labValues() const;
  virtual HSB hsbValues() const;
  virtual CMYK cmykValues() const;
  // What the five value functions answer, from one reading of the colour.
  struct Values {
    double gray;
    RGB rgb;
    CMYK cmyk;
    Lab lab;
    HSB hsb;
  };
  Values allValues() const;
  // New colours owned by the caller.
  virtual ArtColor* asGray() const;
  virtual ArtColor* asRGB() const;
  virtual ArtColor* asLab() const;
  virtual ArtColor* asHSB() const;
  virtual ArtColor* asCMYK() const;
  virtual GradientStyle gradientStyle() const;
  virtual PatternStyle patternStyle() const;
  // Turns a process colour into a new custom colour of that name; refused names change nothing.
  virtual void makeCustomColor(const std::string& name, double tint, uint16_t flags);
  virtual uint16_t customColorFlags() const;
  virtual double customColorTint() const;
  // 0x00BBGGRR.
  virtual uint32_t packedRGB() const;
  virtual bool operator==(const ArtColor& other) const;
  virtual bool operator!=(const ArtColor& other) const;

 private:
  ArtColor();
  // Acquires the custom colour and conversion suites when not yet held and clears the Lab and HSB
  // values.
  void acquireSuites();
  // The definition of a custom colour as the host reads it; kind -1 when it cannot be read.
  HostCustomColor customDefinition() const;

  // The colour as the conversions see it: which kind of source, and for process sources the
  // components in their own host colour space (gray as the CMYK sample (0, 0, 0, gray), HSB as the
  // RGB sample of its RGB values).
  struct Sample {
    int32_t source;
    int32_t space;
    float values[4];
  };
  Sample sample() const;
  // The sample's components in `space`: its own when already there, else the host's conversion;
  // zeros where the host gives none.
  void componentsIn(const Sample& sample, int32_t space, float (&out)[4]) const;
  // The value functions' answers for a sample of this colour.
  double grayOf(const Sample& sample) const;
  RGB rgbOf(const Sample& sample) const;
  CMYK cmykOf(const Sample& sample) const;
  Lab labOf(const Sample& sample) const;
  HSB hsbOf(const Sample& sample, const RGB& rgb) const;

  HostArtColor host_;
  bool labFlag_ = false;
  Lab lab_{};
  bool hsbFlag_ = false;
  HSB hsb_{};
};

}  // namespace aip
}  // namespace qen
