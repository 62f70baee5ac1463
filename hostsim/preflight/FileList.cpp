#include "hostsim/preflight/FileList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "hostsim/FileCheck.h"

namespace hostsim {
namespace preflight {

namespace fs = std::filesystem;

bool isPdfName(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".pdf";
}

std::vector<ListedFile> listFiles(const std::vector<std::string>& paths, std::vector<std::string>& notes) {
  std::vector<ListedFile> files;
  for (const std::string& path : paths) {
    std::error_code error;
    if (!fs::is_directory(path, error)) {
      files.push_back({path, fileProblem(path, "file")});
      continue;
    }
    std::vector<std::string> found;
    // Links to folders are not followed, so that no folder is searched twice or forever.
    for (fs::recursive_directory_iterator entry(path, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
      std::error_code kind;
      if (entry->is_regular_file(kind) && isPdfName(entry->path().string())) found.push_back(entry->path().string());
    }
    if (error) files.push_back({path, "cannot search the folder " + path + ": " + error.message()});
    std::sort(found.begin(), found.end());
    if (found.empty() && !error) notes.push_back("the folder " + path + " holds no PDF file");
    for (std::string& file : found) files.push_back({std::move(file), std::string()});
  }
  return files;
}

}  // namespace preflight
}  // namespace hostsim
