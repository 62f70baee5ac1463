// "AI String Format Utils Suite" 3: the host's locale texts and the codes it gives them.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SPBlocksSuite.h"
#include "platform/host/SuiteList.h"

struct AIStringFormatUtilsSuite {
  // The text in a new host block; the caller frees the block.
  HostErr (*GetLocaleText)(int32_t selector, HostByteBuffer* text);
  HostErr (*GetLocaleCode)(const char* text, int32_t* code);
};
QEN_SUITE_ENTRY(AIStringFormatUtilsSuite, GetLocaleText, 0);
QEN_SUITE_ENTRY(AIStringFormatUtilsSuite, GetLocaleCode, 1);
