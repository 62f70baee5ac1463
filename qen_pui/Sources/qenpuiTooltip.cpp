#include "qen_pui/Sources/qenpuiTooltip.h"

namespace qen {
namespace pui {

CWnd*& sharedTooltipWindow() {
  static CWnd* window = nullptr;
  return window;
}

void destroySharedTooltipWindow() {
  // The tooltip window comes with the native widgets; until one exists there is nothing to destroy.
  sharedTooltipWindow() = nullptr;
}

}  // namespace pui
}  // namespace qen
