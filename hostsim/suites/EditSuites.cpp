// "AI Undo Suite" and "AI Cursor Snap Suite".
#include "hostsim/suites/EditSuites.h"

#include "hostsim/Host.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/AICursorSnapSuite.h"
#include "platform/host/AIUndoSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

// Every undo-suite entry below first asks the host for a failure injected under its own entry
// number and returns that failure, which leaves UndoState unchanged.
constexpr const char* kUndo = kHostSuiteName<AIUndoSuite>;
constexpr const char* kSnap = kHostSuiteName<AICursorSnapSuite>;

HostErr setUndoText(HostUnicodeString undo, HostUnicodeString redo) {
  Host& host = Host::current();
  if (HostErr error = host.injected(kUndo, 0)) return error;
  UndoState& state = host.state<UndoState>();
  // Both texts replace whatever an earlier call stored; nothing is appended.
  state.undoText = hostStringText(host, undo);
  state.redoText = hostStringText(host, redo);
  return kHostNoErr;
}

HostErr undoChanges() {
  Host& host = Host::current();
  if (HostErr error = host.injected(kUndo, 4)) return error;
  // Only counts calls; no artwork is changed.
  ++host.state<UndoState>().undoChanges;
  return kHostNoErr;
}

HostErr setUndoContext(int32_t kind) {
  Host& host = Host::current();
  if (HostErr error = host.injected(kUndo, 10)) return error;
  // Kinds are kept in call order, duplicates included.
  host.state<UndoState>().contexts.push_back(kind);
  return kHostNoErr;
}

// Not recorded and not open to injected failures; the bool flag converts to 1 or 0 whatever view
// is passed.
int32_t useSmartGuides(HostDocumentViewHandle) { return Host::current().state<CursorSnapState>().smartGuides; }

HostErr track(HostDocumentViewHandle, const HostRealPoint*, const HostToolEvent*, const char* control,
              HostRealPoint* snapped) {
  Host& host = Host::current();
  if (HostErr error = host.injected(kSnap, 4)) return error;
  CursorSnapState& state = host.state<CursorSnapState>();
  // A null control is kept as "" so the log still holds one entry per request.
  state.controls.push_back(control ? control : "");
  // The incoming point and event are ignored.
  if (snapped) *snapped = state.snapped;
  return kHostNoErr;
}

void install(Host& host) {
  AIUndoSuite undo;
  undo.SetUndoTextUS = &setUndoText;
  undo.UndoChanges = &undoChanges;
  undo.SetUndoContext = &setUndoContext;
  host.provide(undo);

  AICursorSnapSuite snap;
  snap.UseSmartGuides = &useSmartGuides;
  snap.Track = &track;
  host.provide(snap);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
