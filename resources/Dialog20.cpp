#include "qen_pui/Sources/qenpuiEmptyDialog.h"

namespace melq {

// Section "qenres.<RT_DIALOG>.<20>." read through FindResourceW.
__attribute__((section("qenres.00000005.20."), used)) const std::array<uint8_t, qen::pui::kEmptyDialogSize>
    kEmptyDialogTemplate = qen::pui::makeEmptyDialogTemplate();

}  // namespace melq
