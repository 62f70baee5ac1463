#include "resources/Dialog20.h"

namespace melq {

// Section "qenres.<RT_DIALOG>.<20>." read through FindResourceW.
__attribute__((section("qenres.00000005.20."), used)) const std::array<uint8_t, kEmptyDialogSize> kEmptyDialogTemplate =
    makeEmptyDialogTemplate();

}  // namespace melq
