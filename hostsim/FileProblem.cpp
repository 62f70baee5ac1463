/*
 * Checks in order that a path is non-empty, exists, is not a directory and opens for reading, and
 * returns the first failure as a sentence, or "" if all pass.
 */
#include "hostsim/FileProblem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hostsim {

std::string fileProblem(const std::string& path, const std::string& kind) {
  if (path.empty()) return "no " + kind + " file named (the name is empty)";
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return "cannot open " + kind + " " + path + ": " + std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "cannot open " + kind + " " + path + ": it is a folder, not a file";
  // O_NONBLOCK keeps opening a FIFO from blocking; the descriptor is closed at once, since only
  // whether it opens is tested.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "cannot read " + kind + " " + path + ": " + std::strerror(errno);
  ::close(fd);
  return "";
}

}  // namespace hostsim
