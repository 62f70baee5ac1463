// A window onto the current document, in artboard coordinates.
#pragma once

#include "core/geometry/aipArtboardRect.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class DocumentView {
 public:
  explicit DocumentView(HostDocumentViewHandle view);
  virtual ~DocumentView();
  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;

  virtual HostDocumentViewHandle hostView() const;
  // The visible bounds, scaled by the current document's scale.
  virtual ArtboardRect bounds() const;
  // The zoom factor, divided by the current document's scale.
  virtual double zoom() const;

 private:
  HostDocumentViewHandle view_;
};

}  // namespace aip
}  // namespace qen
