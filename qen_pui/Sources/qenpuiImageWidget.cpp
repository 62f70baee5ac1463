/*
 * Picks and loads the bitmap a widget draws for a theme, a rollover state and a UI scale. SVG ids,
 * when present, win and are rendered at the exact scale. Otherwise the PNG slot for the set and
 * scale is chosen, loaded on first use into cache_ and kept. failed_ remembers loads that failed
 * until the ids change.
 */
#include "qen_pui/Sources/qenpuiImageWidget.h"

#include <algorithm>
#include <cmath>

#include "qen_pui/Sources/qenpuiNativeUI.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

namespace {

// A PNG slot, the scale the UI scale must exceed to use it, and the scale its bitmap is drawn at.
struct ScaleStep {
  size_t slot;
  double above;
  double scale;
};
// Largest first; the 1x slot is the fallback.
constexpr ScaleStep kScaleSteps[] = {{4, 3.01, 4.0}, {3, 2.01, 3.0}, {2, 1.51, 2.0}, {1, 1.01, 1.5}};

bool anyId(const uint16_t* first, const uint16_t* last) {
  return std::any_of(first, last, [](uint16_t id) { return id != 0; });
}

}  // namespace

size_t imageVariantForScale(const uint16_t* ids, double scale, double& bitmapScale) {
  // For example, scale 2.5 with id 3 zero and id 2 set: it is not above 3.01, above 2.01 but slot
  // 3 is empty, so slot 2 drawn at 2. Scale 1.0 exceeds no step and gives slot 0 at 1.
  for (const ScaleStep& step : kScaleSteps)
    if (scale > step.above && ids[step.slot]) {
      bitmapScale = step.scale;
      return step.slot;
    }
  bitmapScale = 1.0;
  return 0;
}

ImageWidget::ImageWidget() = default;
ImageWidget::ImageWidget(const PngImageIds& ids) : pngIds_(ids) {}
ImageWidget::~ImageWidget() { clearCache(); }

void ImageWidget::clearCache() {
  for (CGdiPlusBitmapResource*& bitmap : cache_) {
    deleteNativeBitmap(bitmap);
    bitmap = nullptr;
  }
  // Resetting failed_ lets the next call retry every load.
  failed_.fill(false);
}

bool ImageWidget::hasImage() const { return hasPngIds() || hasSvgIds(); }
bool ImageWidget::hasRolloverImage() const { return hasRolloverPngIds() || hasRolloverSvgIds(); }
PngImageIds ImageWidget::imageIds() const { return pngIds_; }

void ImageWidget::setImageIds(const PngImageIds& ids) {
  pngIds_ = ids;
  clearCache();
  // dynamic_cast finds the Widget this mix-in is part of; a bare ImageWidget is not redrawn.
  if (Widget* widget = dynamic_cast<Widget*>(this)) widget->update();
}

bool ImageWidget::hasPngIds() const { return anyId(pngIds_.ids.data(), pngIds_.ids.data() + 20); }
bool ImageWidget::hasRolloverPngIds() const { return anyId(pngIds_.ids.data() + 10, pngIds_.ids.data() + 20); }
SvgImageIds ImageWidget::svgIds() const { return svgIds_; }

void ImageWidget::setSvgIds(const SvgImageIds& ids) {
  svgIds_ = ids;
  if (Widget* widget = dynamic_cast<Widget*>(this)) widget->update();
}

bool ImageWidget::hasSvgIds() const { return anyId(svgIds_.ids.data(), svgIds_.ids.data() + 4); }
bool ImageWidget::hasRolloverSvgIds() const { return svgIds_.ids[2] || svgIds_.ids[3]; }

bool ImageWidget::image(ImageSet set, double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                        const aip::Color* background) {
  if (hasSvgIds()) {
    bitmapScale = scale;
    aip::Size size = svgSize_;
    // A 0 × 0 size, within 1e-6, is replaced by the widget's frame size.
    if (std::fabs(size.width) < 1e-6 && std::fabs(size.height) < 1e-6)
      if (Widget* widget = dynamic_cast<Widget*>(this)) size = widget->frame().size;
    return renderSvgResource(svgIds_.ids[set], size, scale, bitmap, background);
  }
  const size_t first = set * kImageScales;
  // For example, the dark set at scale 2 with id 7 set: first is 5, and the slot is 7.
  const size_t slot = first + imageVariantForScale(pngIds_.ids.data() + first, scale, bitmapScale);
  bool result = !failed_[slot];
  // A slot that exists is not loaded again, even if its load failed; failed_ then keeps answering
  // false.
  if (!cache_[slot]) {
    cache_[slot] = makeNativeBitmap();
    result = loadPngResource(pngIds_.ids[slot], cache_[slot]);
    failed_[slot] = !result;
  }
  bitmap = cache_[slot];
  return result;
}

#define QEN_PUI_IMAGE_GETTER(name, set) \
  bool ImageWidget::name(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale, \
                         const aip::Color* background) { \
    return image(set, scale, bitmap, bitmapScale, background); \
  }
QEN_PUI_IMAGE_GETTER(lightImage, kLightImages)
QEN_PUI_IMAGE_GETTER(darkImage, kDarkImages)
QEN_PUI_IMAGE_GETTER(lightRolloverImage, kLightRolloverImages)
QEN_PUI_IMAGE_GETTER(darkRolloverImage, kDarkRolloverImages)
#undef QEN_PUI_IMAGE_GETTER

}  // namespace pui
}  // namespace qen
