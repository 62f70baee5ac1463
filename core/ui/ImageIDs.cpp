/*
 * Constructors of the image id records. They only fill fixed arrays or fields; the copy,
 * assignment and destructor members are defaulted here, out of line, so these types can be copied
 * like plain values.
 */
#include "core/ui/ImageIDs.h"

namespace qen {
namespace core {

// `ids{}` value-initialises all ten slots to 0.
ImageIDs::ImageIDs() : ids{} {}

// The arguments fill the slots in the order given: the five light scales at 0 to 4, then the five
// dark scales at 5 to 9.
ImageIDs::ImageIDs(uint16_t light1, uint16_t light1_5, uint16_t light2, uint16_t light3, uint16_t light4,
                   uint16_t dark1, uint16_t dark1_5, uint16_t dark2, uint16_t dark3, uint16_t dark4)
    : ids{light1, light1_5, light2, light3, light4, dark1, dark1_5, dark2, dark3, dark4} {}

ImageIDs::ImageIDs(const ImageIDs& other) = default;
ImageIDs& ImageIDs::operator=(const ImageIDs& other) = default;
ImageIDs::~ImageIDs() = default;

ImageWithRolloverIDs::ImageWithRolloverIDs() : rolloverIds{} {}

// Slot 0 (light, scale 1) and slot 5 (dark, scale 1) are set in both arrays. For example, (7, 8,
// 9, 10) gives ids[0]=7, ids[5]=9, rolloverIds[0]=8 and rolloverIds[5]=10.
ImageWithRolloverIDs::ImageWithRolloverIDs(uint16_t light, uint16_t rolloverLight, uint16_t dark, uint16_t rolloverDark)
    : ImageIDs(light, 0, 0, 0, 0, dark, 0, 0, 0, 0), rolloverIds{rolloverLight, 0, 0, 0, 0, rolloverDark, 0, 0, 0, 0} {}

ImageWithRolloverIDs::ImageWithRolloverIDs(const ImageWithRolloverIDs& other) = default;
ImageWithRolloverIDs& ImageWithRolloverIDs::operator=(const ImageWithRolloverIDs& other) = default;
ImageWithRolloverIDs::~ImageWithRolloverIDs() = default;

SVGIDs::SVGIDs() : light(0), dark(0) {}
SVGIDs::SVGIDs(uint16_t lightId, uint16_t darkId) : light(lightId), dark(darkId) {}
SVGIDs::SVGIDs(const SVGIDs& other) = default;
SVGIDs& SVGIDs::operator=(const SVGIDs& other) = default;
SVGIDs::~SVGIDs() = default;

// The base default constructor runs first and zeroes light and dark, so all four ids start at 0.
SVGWithRolloverIDs::SVGWithRolloverIDs() : rolloverLight(0), rolloverDark(0) {}
SVGWithRolloverIDs::SVGWithRolloverIDs(const SVGWithRolloverIDs& other) = default;
SVGWithRolloverIDs& SVGWithRolloverIDs::operator=(const SVGWithRolloverIDs& other) = default;
SVGWithRolloverIDs::~SVGWithRolloverIDs() = default;

}  // namespace core
}  // namespace qen
