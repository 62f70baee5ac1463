// Pictures of buttons, labels and radio buttons: PNG resources per UI scale, theme and rollover, or
// SVG resources rendered at any scale; the variant for a scale is loaded on first use and kept.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/geometry/aipColor.h"
#include "core/geometry/aipSize.h"

class CGdiPlusBitmapResource;

namespace qen {
namespace pui {

// Light normal, dark normal, light rollover and dark rollover ids for the scales 1, 1.5, 2, 3 and
// 4, then the rollover flag.
struct PngImageIds {
  std::array<uint16_t, 21> ids{};
};

// Light normal, dark normal, light rollover and dark rollover ids, then the rollover flag.
struct SvgImageIds {
  std::array<uint16_t, 5> ids{};
};

enum ImageSet : uint32_t { kLightImages = 0, kDarkImages = 1, kLightRolloverImages = 2, kDarkRolloverImages = 3 };

constexpr size_t kImageScales = 5;
constexpr size_t kRolloverFlagIndex = 20;
constexpr size_t kSvgRolloverFlagIndex = 4;

// The slot (0..4) of the variant for a scale among five ids, and the scale that variant is drawn at:
// the largest of 4, 3, 2 and 1.5 the scale exceeds (by 0.01) with a non-zero id, else 1.
size_t imageVariantForScale(const uint16_t* ids, double scale, double& bitmapScale);

class ImageWidget {
 public:
  ImageWidget();
  explicit ImageWidget(const PngImageIds& ids);
  virtual ~ImageWidget();
  ImageWidget(const ImageWidget&) = delete;
  ImageWidget& operator=(const ImageWidget&) = delete;

  virtual bool hasImage() const;
  virtual bool hasRolloverImage() const;
  virtual PngImageIds imageIds() const;
  virtual void setImageIds(const PngImageIds& ids);
  virtual bool hasPngIds() const;
  virtual bool hasRolloverPngIds() const;
  virtual SvgImageIds svgIds() const;
  virtual void setSvgIds(const SvgImageIds& ids);
  virtual bool hasSvgIds() const;
  virtual bool hasRolloverSvgIds() const;
  // False when the image could not be had; `bitmap` may then be left alone.
  virtual bool lightImage(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                          const aip::Color* background);
  virtual bool lightRolloverImage(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                                  const aip::Color* background);
  virtual bool darkImage(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                         const aip::Color* background);
  virtual bool darkRolloverImage(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                                 const aip::Color* background);

  // 0 × 0: the widget's frame size.
  void setSvgSize(const aip::Size& size) { svgSize_ = size; }
  aip::Size svgSize() const { return svgSize_; }

  // Reads PNG resource `id` into `target`: false for id 0, no target, no UI plug-in object, a
  // missing resource or bytes that do not decode.
  static bool loadPngResource(uint16_t id, CGdiPlusBitmapResource* target);
  // Renders SVG resource `id` at `size` × `scale` on the background (or the theme's); cached.
  static bool renderSvgResource(uint16_t id, const aip::Size& size, double scale, CGdiPlusBitmapResource*& out,
                                const aip::Color* background);

 private:
  bool image(ImageSet set, double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
             const aip::Color* background);
  void clearCache();

  PngImageIds pngIds_;
  SvgImageIds svgIds_;
  aip::Size svgSize_;
  std::array<CGdiPlusBitmapResource*, 20> cache_{};
  // A slot whose load failed keeps answering false until the ids change.
  std::array<bool, 20> failed_{};
};

}  // namespace pui
}  // namespace qen
