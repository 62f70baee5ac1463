/*
 * Copies image ids between the public id records and a platform image widget's PNG and SVG
 * records. Each setter reads the widget's current record, overwrites only the indexes it maps and
 * writes the whole record back, so indexes it does not touch keep the widget's values. A null
 * widget makes the getters return zeroed records or false and the setters do nothing.
 */
#include "core/ui/ImageRecords.h"

#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiImageWidget.h"

namespace qen {
namespace core {
namespace imageRecords {

ImageWithRolloverIDs pngIds(const pui::ImageWidget* images) {
  ImageWithRolloverIDs ids;
  if (!images) return ids;
  const pui::PngImageIds record = images->imageIds();
  // The platform record holds the ten normal ids first and the ten rollover ids right after them:
  // slot 3 reads index 3, and its rollover reads index 13.
  for (size_t slot = 0; slot < kImageSetSize; ++slot) {
    ids.ids[slot] = record.ids[slot];
    ids.rolloverIds[slot] = record.ids[kImageSetSize + slot];
  }
  return ids;
}

void setPngIds(pui::ImageWidget* images, const ImageWithRolloverIDs& ids) {
  if (!images) return;
  // Starting from the widget's own record, rather than a fresh one, leaves every index the loop
  // does not write as it was.
  pui::PngImageIds record = images->imageIds();
  for (size_t slot = 0; slot < kImageSetSize; ++slot) {
    record.ids[slot] = ids.ids[slot];
    record.ids[kImageSetSize + slot] = ids.rolloverIds[slot];
  }
  images->setImageIds(record);
}

SVGWithRolloverIDs svgIds(const pui::ImageWidget* images) {
  SVGWithRolloverIDs ids;
  if (!images) return ids;
  // The platform SVG record keeps light, dark, rollover light and rollover dark at indexes 0 to 3.
  const pui::SvgImageIds record = images->svgIds();
  ids.light = record.ids[0];
  ids.dark = record.ids[1];
  ids.rolloverLight = record.ids[2];
  ids.rolloverDark = record.ids[3];
  return ids;
}

void setSvgIds(pui::ImageWidget* images, const SVGWithRolloverIDs& ids) {
  if (!images) return;
  pui::SvgImageIds record = images->svgIds();
  record.ids[0] = ids.light;
  record.ids[1] = ids.dark;
  record.ids[2] = ids.rolloverLight;
  record.ids[3] = ids.rolloverDark;
  images->setSvgIds(record);
}

bool flag(const pui::ImageWidget* images) {
  return images && (images->imageIds().ids[pui::kRolloverFlagIndex] != 0 ||
                    images->svgIds().ids[pui::kSvgRolloverFlagIndex] != 0);
}

void setFlag(pui::ImageWidget* images, bool flag) {
  // One call writes 1 or 0 for the whole widget, so the getter then sees the same value in both
  // records.
  if (images) pui::setRolloverFlags(*images, flag ? 1 : 0);
}

}  // namespace imageRecords
}  // namespace core
}  // namespace qen
