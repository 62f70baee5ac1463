#include "core/art/aipDocumentState.h"

#include "core/art/aipArtboard.h"
#include "core/art/aipDocumentView.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIDocumentSuite.h"
#include "platform/host/AIDocumentViewSuite.h"

namespace qen {
namespace aip {

DocumentState::DocumentState() {
  const AIDocumentSuite* documents = hostSuite<AIDocumentSuite>();
  HostDocumentHandle document = nullptr;
  if (documents && documents->GetCurrentDocument(&document) == kHostNoErr) document_ = document;
}

DocumentState::~DocumentState() {
  delete currentView_;
  delete activeArtboard_;
}

DocumentView* DocumentState::currentView() {
  delete currentView_;
  currentView_ = nullptr;
  const AIDocumentViewSuite* views = hostSuite<AIDocumentViewSuite>();
  int32_t count = 0;
  if (!views || views->CountDocumentViews(&count) != kHostNoErr || count <= 0) return nullptr;
  HostDocumentViewHandle view = nullptr;
  if (views->GetNthDocumentView(0, &view) != kHostNoErr || !view) return nullptr;
  currentView_ = new DocumentView(view);
  return currentView_;
}

int32_t DocumentState::viewCount() const {
  const AIDocumentViewSuite* views = hostSuite<AIDocumentViewSuite>();
  int32_t count = 0;
  if (!views || views->CountDocumentViews(&count) != kHostNoErr) return 0;
  return count;
}

Artboard* DocumentState::activeArtboard() {
  delete activeArtboard_;
  activeArtboard_ = nullptr;
  int32_t index = 0;
  if (ArtboardList().activeIndex(index)) activeArtboard_ = new Artboard(index);
  return activeArtboard_;
}

Artboard* DocumentState::artboardAt(int32_t index) const {
  return index >= 0 && index < artboardCount() ? new Artboard(index) : nullptr;
}

int32_t DocumentState::artboardCount() const {
  int32_t count = 0;
  ArtboardList().count(count);
  return count;
}

double documentScale() {
  double scale = 1.0;
  const AIDocumentSuite* documents = hostSuite<AIDocumentSuite>();
  if (!documents || documents->GetDocumentScale(&scale) != kHostNoErr) return 1.0;
  return scale;
}

double currentDocumentScale() {
  IllustratorApp* app = IllustratorApp::instance();
  return app && app->currentDocument() ? documentScale() : 1.0;
}

}  // namespace aip
}  // namespace qen
