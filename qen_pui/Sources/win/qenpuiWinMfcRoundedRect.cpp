// The rounded-rectangle outline appended to a GDI+ path.
#include "platform/win/gdiplus/GdiPlus.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

void addRoundedRect(Gdiplus::GraphicsPath& path, const aip::Rect& rect, double radius) {
  // A failing segment leaves its status in the path; the others are still appended.
  for (const BezierSegment& segment : roundedRectSegments(rect, radius))
    path.AddBezier(segment[0].x, segment[0].y, segment[1].x, segment[1].y, segment[2].x, segment[2].y, segment[3].x,
                   segment[3].y);
}

}  // namespace pui
}  // namespace qen
