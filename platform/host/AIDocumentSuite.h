// "AI Document Suite" 21: the host's current document.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIDocumentSuite {
  QEN_SUITE_RESERVED_RANGE(0, 19);
  // *document is null when no document is open.
  HostErr (*GetCurrentDocument)(HostDocumentHandle* document);
  QEN_SUITE_RESERVED_RANGE(21, 77);
  // The factor between the document's stored coordinates and artboard coordinates.
  HostErr (*GetDocumentScale)(double* scale);
};
QEN_SUITE_ENTRY(AIDocumentSuite, GetCurrentDocument, 20);
QEN_SUITE_ENTRY(AIDocumentSuite, GetDocumentScale, 78);
