// Values naming the plug-in's image resources: PNG ids per theme and display scale (with or without
// rollover images) and SVG ids per theme. An id of 0 means no image for that slot.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qen {
namespace core {

// Slots of a set of PNG ids: the light theme's scales 1, 1.5, 2, 3 and 4, then the dark theme's.
constexpr size_t kImageScaleCount = 5;
constexpr size_t kImageSetSize = 2 * kImageScaleCount;

class ImageIDs {
 public:
  ImageIDs();
  ImageIDs(uint16_t light1, uint16_t light1_5, uint16_t light2, uint16_t light3, uint16_t light4, uint16_t dark1,
           uint16_t dark1_5, uint16_t dark2, uint16_t dark3, uint16_t dark4);
  ImageIDs(const ImageIDs& other);
  ImageIDs& operator=(const ImageIDs& other);
  virtual ~ImageIDs();

  std::array<uint16_t, kImageSetSize> ids;
};

// The ten normal ids, then ten rollover ids in the same order.
class ImageWithRolloverIDs : public ImageIDs {
 public:
  ImageWithRolloverIDs();
  // The scale-1 ids; every other slot 0.
  ImageWithRolloverIDs(uint16_t light, uint16_t rolloverLight, uint16_t dark, uint16_t rolloverDark);
  ImageWithRolloverIDs(const ImageWithRolloverIDs& other);
  ImageWithRolloverIDs& operator=(const ImageWithRolloverIDs& other);
  ~ImageWithRolloverIDs() override;

  std::array<uint16_t, kImageSetSize> rolloverIds;
};

// The light theme's image, then the dark theme's.
class SVGIDs {
 public:
  SVGIDs();
  SVGIDs(uint16_t light, uint16_t dark);
  SVGIDs(const SVGIDs& other);
  SVGIDs& operator=(const SVGIDs& other);
  virtual ~SVGIDs();

  uint16_t light;
  uint16_t dark;
};

// The two ids above, then the rollover light and dark ids.
class SVGWithRolloverIDs : public SVGIDs {
 public:
  SVGWithRolloverIDs();
  SVGWithRolloverIDs(const SVGWithRolloverIDs& other);
  SVGWithRolloverIDs& operator=(const SVGWithRolloverIDs& other);
  ~SVGWithRolloverIDs() override;

  uint16_t rolloverLight;
  uint16_t rolloverDark;
};

}  // namespace core
}  // namespace qen
