// "AI Document Suite" 21: the host's current document.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIDocumentSuite {
  QEN_SUITE_RESERVED_RANGE(0, 19);
  // *document is null when no document is open.
  HostErr (*GetCurrentDocument)(HostDocumentHandle* document);
  QEN_SUITE_RESERVED_RANGE(21, 29);
  // 0 gray, 1 RGB, 2 CMYK.
  HostErr (*GetDocumentColorModel)(int16_t* colorModel);
  QEN_SUITE_RESERVED_RANGE(31, 36);
  HostErr (*DeselectAllArt)();
  QEN_SUITE_RESERVED_RANGE(38, 77);
  // The factor between the document's stored coordinates and artboard coordinates.
  HostErr (*GetDocumentScale)(double* scale);
  // Brings the document's layers (their art, visibility and locks) up to date before they are read.
  HostErr (*RefreshLayers)();
};
QEN_SUITE_ENTRY(AIDocumentSuite, GetCurrentDocument, 20);
QEN_SUITE_ENTRY(AIDocumentSuite, GetDocumentColorModel, 30);
QEN_SUITE_ENTRY(AIDocumentSuite, DeselectAllArt, 37);
QEN_SUITE_ENTRY(AIDocumentSuite, GetDocumentScale, 78);
QEN_SUITE_ENTRY(AIDocumentSuite, RefreshLayers, 79);
