// The host's own windows in the stand-in's window table: a visible main window and, under it, one
// visible child window of class "OWL.Document" per open document. Made on the thread that opens the
// documents and destroyed with the host.
#pragma once

struct HWND__;

namespace hostsim {

class Host;

struct HostWindowState {
  HostWindowState() = default;
  // Destroys the main window with every document window, and the classes it registered.
  ~HostWindowState();
  HostWindowState(const HostWindowState&) = delete;
  HostWindowState& operator=(const HostWindowState&) = delete;

  HWND__* mainWindow = nullptr;
  bool registeredMainClass = false;
  bool registeredDocumentClass = false;
};

// The host's main window, made on first use; the context state reports it as the main window unless
// a test set another there.
HWND__* hostMainWindow(Host& host);
// A new document window under the main window. An "OWL.Document" class registered already (for
// instance as an ANSI class by a test) is used as it is.
HWND__* openDocumentWindow(Host& host);
void closeDocumentWindow(HWND__* window);

}  // namespace hostsim
