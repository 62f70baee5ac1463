// What the screen reader's lines say: the first text of each window reported shown (an alert's
// message), in order. Lines may carry a prefix, as the command line's "host: " lines do.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> firstShownTexts(const std::string& log) {
  std::vector<std::string> texts;
  std::istringstream lines(log);
  std::string line;
  bool shown = false;
  while (std::getline(lines, line)) {
    if (shown) {
      const size_t open = line.find('"');
      const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
      if (close != std::string::npos) texts.push_back(line.substr(open + 1, close - open - 1));
    }
    shown = line.find("window \"") != std::string::npos && line.find("\" shown,") != std::string::npos;
  }
  return texts;
}

}  // namespace testsupport
