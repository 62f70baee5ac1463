// What the UI layer's native side needs set up at start-up and torn down at shut-down.
#pragma once

namespace qen {
namespace pui {

// Starts the imaging library the controls draw pictures with.
void startNativeUI();
// Destroys the tooltip window, the hidden SVG windows and the cached renderings, then stops the
// imaging library.
void stopNativeUI();

}  // namespace pui
}  // namespace qen
