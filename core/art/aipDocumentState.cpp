#include "core/art/aipDocumentState.h"

#include "core/host/SuitePointers.h"
#include "platform/host/AIDocumentSuite.h"

namespace qen {
namespace aip {

DocumentState::DocumentState() {
  const AIDocumentSuite* documents = hostSuite<AIDocumentSuite>();
  HostDocumentHandle document = nullptr;
  if (documents && documents->GetCurrentDocument(&document) == kHostNoErr) document_ = document;
}

DocumentState::~DocumentState() = default;

}  // namespace aip
}  // namespace qen
