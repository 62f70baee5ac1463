#include "hostsim/preflight/FileList.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "hostsim/pdf/PdfImport.h"

namespace hostsim {
namespace preflight {

namespace {

// What a file that is not a regular one is.
std::string kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a folder";
  return "no regular file";
}

// Why the path cannot be opened through a link: the link's target is missing or a loop.
std::string statCause(int error) {
  if (error == ELOOP) return "a loop of symbolic links";
  return std::strerror(error);
}

class Lister {
 public:
  explicit Lister(std::vector<std::string>& notes) : notes_(notes) {}

  // A file named on the command line, or found in a folder (`inFolder`) with a PDF's name.
  void addFile(const std::string& path, bool inFolder) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
      const int error = errno;
      struct stat link {};
      const bool dangling = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
      add({path, dangling && error == ENOENT ? "a symbolic link to nothing" : statCause(error), inFolder});
      return;
    }
    if (!S_ISREG(info.st_mode)) {
      add({path, "not a regular file: " + kindOf(info.st_mode), inFolder});
      return;
    }
    if (!seen_.insert({info.st_dev, info.st_ino}).second) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      add({path, std::string("cannot read it: ") + std::strerror(errno), false});
      return;
    }
    ::close(fd);
    add({path, std::string(), false});
  }

  // A folder named on the command line: its PDF files, in the order of their paths.
  void addFolder(const std::string& folder) {
    std::vector<Found> found;
    search(folder, found);
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.path < b.path; });
    for (const Found& each : found) {
      if (each.folderProblem.empty())
        addFile(each.path, true);
      else
        add({each.path, each.folderProblem, false});
    }
    if (found.empty()) notes_.push_back("the folder " + folder + " holds no PDF file");
  }

  std::vector<ListedFile> files() { return std::move(files_); }

 private:
  // A file with a PDF's name found in a folder, or a folder that cannot be searched.
  struct Found {
    std::string path;
    std::string folderProblem;
  };

  void add(ListedFile file) { files_.push_back(std::move(file)); }

  void search(const std::string& folder, std::vector<Found>& found) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
      found.push_back({folder, std::string("cannot search the folder: ") + std::strerror(errno)});
      return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) {
      const std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
      struct stat link {};
      if (::lstat(path.c_str(), &link) != 0) continue;  // gone since it was listed
      // Folders are searched, but links to folders are not followed, so that none is searched twice
      // or forever.
      if (S_ISDIR(link.st_mode)) {
        search(path, found);
        continue;
      }
      struct stat target {};
      if (S_ISLNK(link.st_mode) && ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) continue;
      if (hasPdfExtension(name)) found.push_back({path, std::string()});
    }
  }

  std::vector<std::string>& notes_;
  std::vector<ListedFile> files_;
  // The regular files listed, by device and inode.
  std::set<std::pair<dev_t, ino_t>> seen_;
};

}  // namespace

std::vector<ListedFile> listFiles(const std::vector<std::string>& paths, std::vector<std::string>& notes) {
  Lister lister(notes);
  for (const std::string& path : paths) {
    struct stat info {};
    if (!path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      lister.addFolder(path);
    else
      lister.addFile(path, false);
  }
  return lister.files();
}

}  // namespace preflight
}  // namespace hostsim
