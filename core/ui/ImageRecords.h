// Framework-internal: the public image ids read from and written to a platform widget's image
// record, shared by the handle classes that show images. Replacing ids keeps the images flag.
#pragma once

#include "core/ui/ImageIDs.h"

namespace qen {
namespace pui {
class ImageWidget;
}
namespace core {
namespace imageRecords {

// All zero without a record.
ImageWithRolloverIDs pngIds(const pui::ImageWidget* images);
void setPngIds(pui::ImageWidget* images, const ImageWithRolloverIDs& ids);
SVGWithRolloverIDs svgIds(const pui::ImageWidget* images);
void setSvgIds(pui::ImageWidget* images, const SVGWithRolloverIDs& ids);
// Set when either copy of the flag is.
bool flag(const pui::ImageWidget* images);
void setFlag(pui::ImageWidget* images, bool flag);

}  // namespace imageRecords
}  // namespace core
}  // namespace qen
