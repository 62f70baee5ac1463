// The framework's object for the host's current document, made and owned by the application object.
#pragma once

#include <cstdint>

#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class Artboard;
class DocumentView;

class DocumentState {
 public:
  // Made for the document the host reports as current (null when it reports none or fails).
  DocumentState();
  ~DocumentState();
  DocumentState(const DocumentState&) = delete;
  DocumentState& operator=(const DocumentState&) = delete;

  HostDocumentHandle documentHandle() const { return document_; }

  // The current view (view 0), rebuilt on each call; the previous one is deleted. Null when the
  // document has no view.
  DocumentView* currentView();
  int32_t viewCount() const;

  // The host's active artboard, kept until the next call and deleted by it and by the destructor;
  // null when the host cannot say.
  Artboard* activeArtboard();
  // A new artboard owned by the caller; null for an index outside 0 to artboardCount() - 1.
  Artboard* artboardAt(int32_t index) const;
  // 0 when the host cannot say.
  int32_t artboardCount() const;

 private:
  HostDocumentHandle document_ = nullptr;
  DocumentView* currentView_ = nullptr;
  Artboard* activeArtboard_ = nullptr;
};

// The current document's scale factor; 1.0 when the host call fails.
double documentScale();
// documentScale() when the application object has a current document, else 1.0.
double currentDocumentScale();

}  // namespace aip
}  // namespace qen
