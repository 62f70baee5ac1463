// "AI String Format Utils Suite" 3: the host's locale texts and the codes it gives them.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// Bytes the host hands out in a block of "SP Blocks Suite"; the receiver frees the block.
struct HostByteBuffer {
  int32_t count;
  void* block;
};

struct AIStringFormatUtilsSuite {
  HostErr (*GetLocaleText)(int32_t selector, HostByteBuffer* text);
  HostErr (*GetLocaleCode)(const char* text, int32_t* code);
};
QEN_SUITE_ENTRY(AIStringFormatUtilsSuite, GetLocaleText, 0);
QEN_SUITE_ENTRY(AIStringFormatUtilsSuite, GetLocaleCode, 1);
