// "AI Folders Suite" 5: the host's folders by type.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIFoldersSuite {
  // Writes the folder of the given type into an existing file path; create is 0 or 1.
  HostErr (*FindFolder)(int32_t type, uint8_t create, HostFilePathRef path);
};
QEN_SUITE_ENTRY(AIFoldersSuite, FindFolder, 0);
