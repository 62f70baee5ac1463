// Where tests write: folders under the build tree's test output folder (QEN_TEST_OUTPUT_DIR, which
// CMake defines), never the source tree.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testsupport {

// The test output folder, or its subfolder `name`; made when missing.
inline std::string testOutputFolder(const std::string& name = std::string()) {
  std::filesystem::path folder(QEN_TEST_OUTPUT_DIR);
  if (!name.empty()) folder /= name;
  std::filesystem::create_directories(folder);
  return folder.string();
}

// A new, empty folder under the test output folder, its name starting with `prefix`; "" when it
// cannot be made.
inline std::string scratchFolder(const std::string& prefix) {
  std::string pattern = testOutputFolder("scratch") + "/" + prefix + "-XXXXXX";
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace testsupport
