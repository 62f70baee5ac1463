// "AI Document Suite" 21: the host's current document.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIDocumentSuite {
  QEN_SUITE_RESERVED(0);
  QEN_SUITE_RESERVED(1);
  QEN_SUITE_RESERVED(2);
  QEN_SUITE_RESERVED(3);
  QEN_SUITE_RESERVED(4);
  QEN_SUITE_RESERVED(5);
  QEN_SUITE_RESERVED(6);
  QEN_SUITE_RESERVED(7);
  QEN_SUITE_RESERVED(8);
  QEN_SUITE_RESERVED(9);
  QEN_SUITE_RESERVED(10);
  QEN_SUITE_RESERVED(11);
  QEN_SUITE_RESERVED(12);
  QEN_SUITE_RESERVED(13);
  QEN_SUITE_RESERVED(14);
  QEN_SUITE_RESERVED(15);
  QEN_SUITE_RESERVED(16);
  QEN_SUITE_RESERVED(17);
  QEN_SUITE_RESERVED(18);
  QEN_SUITE_RESERVED(19);
  // *document is null when no document is open.
  HostErr (*GetCurrentDocument)(HostDocumentHandle* document);
};
QEN_SUITE_ENTRY(AIDocumentSuite, GetCurrentDocument, 20);
