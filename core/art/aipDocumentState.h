// The framework's object for the host's current document, made and owned by the application object.
#pragma once

#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class DocumentState {
 public:
  // Made for the document the host reports as current (null when it reports none or fails).
  DocumentState();
  ~DocumentState();
  DocumentState(const DocumentState&) = delete;
  DocumentState& operator=(const DocumentState&) = delete;

  HostDocumentHandle documentHandle() const { return document_; }

 private:
  HostDocumentHandle document_ = nullptr;
};

}  // namespace aip
}  // namespace qen
