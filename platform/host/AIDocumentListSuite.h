// "AI Document List Suite" 11: the documents open in the host.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIDocumentListSuite {
  HostErr (*CountDocuments)(int32_t* count);
};
QEN_SUITE_ENTRY(AIDocumentListSuite, CountDocuments, 0);
