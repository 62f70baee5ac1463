/*
 * Maps each open host document to its native document window in the core globals' documentWindows.
 * When a document opens, every visible window is enumerated through __docWindowEnumProc. The
 * "OWL.Document" windows whose top owner or parent is the host main window, and that no document
 * holds yet, are kept, and the single newcomer is recorded under the current document's handle. A
 * closing document's entry is erased. Each step writes a startup log line, and a failed step
 * returns without changing the map.
 */
#include "core/plugin/DocumentWindows.h"

#include <string>

#include "core/art/aipDocumentState.h"
#include "core/host/HostString.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "core/host/aiError.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/IntPluginSubclass.h"
#include "platform/host/AIContextSuite.h"

namespace qen {
namespace core {

namespace {

const char kDocumentWindowClass[] = "OWL.Document";
constexpr int kClassNameSize = 256;

// Uses the wide or narrow call to match the window. The zeroed buffer yields an empty name when
// the call fails, and longer names are cut to 255 characters.
std::string classNameOf(HWND window) {
  if (IsWindowUnicode(window)) {
    WCHAR name[kClassNameSize] = {};
    GetClassNameW(window, name, kClassNameSize);
    return aip::utf16ToUtf8(name);
  }
  char name[kClassNameSize] = {};
  GetClassNameA(window, name, kClassNameSize);
  return aip::hostStringToUtf8(aip::HostString::fromBytes(name, 0));
}

LONG windowLong(HWND window, int index) {
  return IsWindowUnicode(window) ? GetWindowLongW(window, index) : GetWindowLongA(window, index);
}

// The owner of a top-level window or the parent of a child window; null at the top.
HWND ownerOrParent(HWND window) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(windowLong(window, GWL_HWNDPARENT)));
}

bool descendsFrom(HWND window, HWND ancestor) {
  // Climbs owner-or-parent links to the topmost window and compares only that one. For W whose
  // parent is P and whose owner is M, the answer is true for M but false for P. A window with no
  // owner or parent matches only itself.
  for (HWND up = ownerOrParent(window); up; up = ownerOrParent(window)) window = up;
  return window == ancestor;
}

// The core globals, with the current document's host handle in `document`; null when either is
// missing, after writing that step's line.
__IntCoreGlobals* globalsAndCurrentDocument(const __IntPluginSubclass& layer, HostDocumentHandle& document) {
  __IntCoreGlobals* globals = coreGlobals();
  if (!globals) {
    layer.startupLog("qen_core globals appear to be missing");
    return nullptr;
  }
  layer.startupLog("Getting current document");
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  const aip::DocumentState* current = app ? app->currentDocument() : nullptr;
  if (!current) {
    layer.startupLog("Current document acquisition failed");
    return nullptr;
  }
  document = current->documentHandle();
  return globals;
}

}  // namespace

BOOL CALLBACK __docWindowEnumProc(HWND window, LPARAM lParam) {
  auto* collector = reinterpret_cast<__DocWindowCollector*>(lParam);
  if (!window || !collector || !IsWindowVisible(window)) return TRUE;
  // EnumChildWindows reaches every descendant, so only a top-level window's are enumerated: nested
  // under each child too, a window would be offered once per ancestor.
  if (!(windowLong(window, GWL_STYLE) & WS_CHILD)) EnumChildWindows(window, &__docWindowEnumProc, lParam);
  std::string className;
  try {
    className = classNameOf(window);
  } catch (const ai::Error&) {
    // A name the host cannot convert is no document window's; the enumeration goes on.
    return TRUE;
  }
  // The seen set stops a window reached more than once from being listed twice. A top-level
  // window's descendants are tested before the window itself, so they come before it in found.
  if (className == kDocumentWindowClass && collector->seen.insert(window).second) collector->found.push_back(window);
  return TRUE;
}

void __IntPluginSubclass::docOpenedHandler() {
  startupLog("Starting intermediate plugin doc opened handler");
  const AIContextSuite* contexts = aip::hostSuite<AIContextSuite>();
  HostDocumentHandle document = nullptr;
  __IntCoreGlobals* globals = globalsAndCurrentDocument(*this, document);
  if (!globals) return;
  startupLog("Checking for current document HWND");
  // The enumeration runs only for a document that has no window yet.
  if (globals->documentWindows.count(document)) {
    startupLog("HWND already acquired for current document");
    return;
  }
  startupLog("Getting main Illustrator HWND");
  HWND mainWindow = nullptr;
  if (!contexts || !QEN_HOST_CALL(contexts, GetMainWindow, &mainWindow) || !mainWindow) {
    startupLog("Main Illustrator HWND acquisition failed");
    return;
  }
  startupLog("Enumerating all open windows");
  __DocWindowCollector collector;
  EnumWindows(&__docWindowEnumProc, reinterpret_cast<LPARAM>(&collector));
  startupLog("Finished enumerating");
  if (collector.found.empty()) {
    startupLog("No data returned from enumerator");
    return;
  }
  startupLog("Looking for descendants of main AI window");
  // Windows already held by other documents; null entries are left out.
  std::set<HWND> known;
  for (const auto& entry : globals->documentWindows)
    if (entry.second) known.insert(entry.second);
  std::vector<HWND> fresh;
  for (HWND window : collector.found)
    if (descendsFrom(window, mainWindow) && !known.count(window)) fresh.push_back(window);
  // Exactly one candidate must be new. With two documents mapped to A and B and a third opening in
  // C, fresh holds only C. If two windows are unmapped, for example after an earlier search
  // failed, nothing is recorded and the document stays unmapped for its next handler call.
  if (fresh.size() != 1) {
    startupLog("Number of found new document windows doesn't fit assumptions");
    return;
  }
  startupLog("New document window found");
  globals->documentWindows.emplace(document, fresh.front());
  startupLog("Ending intermediate plugin doc opened handler");
}

void __IntPluginSubclass::docClosedHandler() {
  startupLog("Starting intermediate plugin doc closed handler");
  HostDocumentHandle document = nullptr;
  __IntCoreGlobals* globals = globalsAndCurrentDocument(*this, document);
  if (!globals) return;
  startupLog("Forgetting document HWND, if applicable");
  // Erasing a document that was never mapped leaves the map unchanged.
  globals->documentWindows.erase(document);
  startupLog("Ending intermediate plugin doc closed handler");
}

}  // namespace core
}  // namespace qen
