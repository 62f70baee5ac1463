// The files a preflight checks: each file named, and the PDF files inside each folder named, found
// recursively, in the order given (a folder's files in the order of their paths).
#pragma once

#include <string>
#include <vector>

namespace hostsim {
namespace preflight {

struct ListedFile {
  std::string path;
  // Why it cannot be read ("" when it can be checked).
  std::string problem;
};

// The files of `paths`; a path that names nothing readable is listed with its problem. `notes` gets
// a line for each folder that holds no PDF file.
std::vector<ListedFile> listFiles(const std::vector<std::string>& paths, std::vector<std::string>& notes);

// Whether a folder search takes the file: its name ends in ".pdf", in any case.
bool isPdfName(const std::string& path);

}  // namespace preflight
}  // namespace hostsim
