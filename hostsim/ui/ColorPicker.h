// The host's colour picker: a modal window owned by the modal parent the plug-in set (else the host's
// main window) that runs its own message loop until the user answers it. The simulated user answers
// with a colour (--pick-color SPEC) or cancels it (--cancel-picker); a picker nobody answers is
// cancelled. Colours are written as the host's users know them: "RGB(255,255,255)" (0 to 255),
// "CMYK(0%,50%,100%,0%)", "Gray(40%)" (the amount of black) or "None".
#pragma once

#include <string>

#include "platform/host/HostArtColor.h"

struct HWND__;

namespace hostsim {

class Host;

// The modal parent of "AI Modal Parent Suite".
struct ModalParentState {
  bool set = false;
  HWND__* parent = nullptr;
  int sets = 0;
  int clears = 0;
};

// Shows the picker on *color and waits for the answer; true with *color rewritten when accepted.
bool runColorPicker(Host& host, HostArtColor* color);

bool colorPickerOpen();
// The window of the open picker, or null.
HWND__* colorPickerWindow();
// Accepts the open picker with `chosen`, or cancels it with null; false when no picker is open.
bool answerColorPicker(const HostArtColor* chosen);

// Reads a colour SPEC; false when it is none of the forms above.
bool parseColorSpec(const std::string& spec, HostArtColor& color);
// The SPEC of a colour record; "" for kinds without one (patterns, gradients, custom colours).
std::string colorSpec(const HostArtColor& color);

}  // namespace hostsim
