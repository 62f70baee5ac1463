// The files a preflight checks: each file named, and the PDF files inside each folder named, found
// recursively, in the order given (a folder's files in the order of their paths). A file named
// twice (also through a folder, another spelling of its path or a link) is listed once.
#pragma once

#include <string>
#include <vector>

namespace hostsim {
namespace preflight {

struct ListedFile {
  std::string path;
  // Why it cannot be read ("" when it can be checked), without its path.
  std::string problem;
  // Found in a folder with a PDF's name but nothing to read there (a FIFO, a link to nothing or into
  // a loop): `problem` says what it is.
  bool skipped = false;
};

// The files of `paths`; a path that names nothing readable is listed with its problem. `notes` gets
// a line for each folder that holds no PDF file. Links to folders are not followed.
std::vector<ListedFile> listFiles(const std::vector<std::string>& paths, std::vector<std::string>& notes);

}  // namespace preflight
}  // namespace hostsim
