#include "qen_plat/Sources/qenplatFileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/win/WinFile.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace plat {

namespace {

bool setError(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

std::string systemError(const std::string& what, int code) { return what + ": " + std::strerror(code); }

std::string tooLarge(size_t limit) { return "it is larger than " + std::to_string(limit) + " bytes"; }

// What stands at a path that is not a regular file.
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something other than a file";
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path stands for: the target of a symbolic link (also of a chain, and of one whose
// target does not exist yet), else the path itself.
std::string resolveLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
    if (length <= 0) return current;
    const std::string link(target, static_cast<size_t>(length));
    current = link[0] == '/' ? link : folderOf(current) + "/" + link;
  }
  return current;
}

// "<name>.<pid>.<sequence>.qentmp": the pid says whether the save that made it may still run.
const char kTemporarySuffix[] = ".qentmp";

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Removes temporary files of `name` in `folder` whose process no longer exists.
void removeStaleTemporaries(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string prefix = name + ".";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string candidate = entry->d_name;
    if (candidate.compare(0, prefix.size(), prefix) != 0 || !endsWith(candidate, kTemporarySuffix)) continue;
    const std::string middle =
        candidate.substr(prefix.size(), candidate.size() - prefix.size() - (sizeof kTemporarySuffix - 1));
    const size_t dot = middle.find('.');
    if (dot == 0 || dot == std::string::npos || middle.find_first_not_of("0123456789.") != std::string::npos) continue;
    const long pid = std::strtol(middle.substr(0, dot).c_str(), nullptr, 10);
    if (pid <= 0 || pid == static_cast<long>(::getpid())) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlink((folder + "/" + candidate).c_str());
  }
  ::closedir(dir);
}

// Creates a new temporary file beside `target`; -1 with errno set when none can be made.
int createTemporary(const std::string& target, std::string& temporary) {
  static std::atomic<unsigned> sequence{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target + "." + std::to_string(::getpid()) + "." + std::to_string(sequence++) + kTemporarySuffix;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<size_t>(count);
  }
  return true;
}

}  // namespace

std::string nativeFilePath(const std::string& path) { return winstub::nativePath(utils::utf8ToUtf16(path).c_str()); }

namespace {
// A descriptor opened for reading, closed when it goes (what a read has read needs no check of close).
struct ReadDescriptor {
  explicit ReadDescriptor(int fd) : fd(fd) {}
  ~ReadDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  ReadDescriptor(const ReadDescriptor&) = delete;
  ReadDescriptor& operator=(const ReadDescriptor&) = delete;
  const int fd;
};
}  // namespace

FileReadResult readWholeFile(const std::string& path, std::string& bytes, size_t limit, std::string* error) {
  bytes.clear();
  const std::string native = nativeFilePath(path);
  struct stat info;
  if (::stat(native.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileReadResult::Missing;
    setError(error, systemError("cannot look at the file", errno));
    return FileReadResult::Unreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    setError(error, std::string(kindOf(info.st_mode)) + " is there, not a file");
    return FileReadResult::Unreadable;
  }
  if (static_cast<uintmax_t>(info.st_size) > limit) {
    setError(error, tooLarge(limit));
    return FileReadResult::Unreadable;
  }
  // Without blocking, should a pipe have taken the file's place since it was looked at.
  const ReadDescriptor file(::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.fd < 0) {
    setError(error, systemError("the file cannot be read", errno));
    return FileReadResult::Unreadable;
  }
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    setError(error, "the file was replaced while it was read");
    return FileReadResult::Unreadable;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t count = ::read(file.fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      bytes.clear();
      setError(error, systemError("the file cannot be read", errno));
      return FileReadResult::Unreadable;
    }
    if (count == 0) break;
    // A file that grows while it is read stops at the limit too.
    if (bytes.size() + static_cast<size_t>(count) > limit) {
      bytes.clear();
      setError(error, tooLarge(limit));
      return FileReadResult::Unreadable;
    }
    bytes.append(buffer, static_cast<size_t>(count));
  }
  return FileReadResult::Read;
}

bool replaceFileContents(const std::string& path, const std::string& bytes, std::string* error) {
  const std::string native = nativeFilePath(path);
  if (native.empty()) return setError(error, "no file name");
  const std::string target = resolveLinks(native);
  struct stat folder;
  if (target != native && (::stat(folderOf(target).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)))
    return setError(error, "it is a link to " + target + ", whose folder does not exist");

  struct stat existing;
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists) {
    if (!S_ISREG(existing.st_mode)) return setError(error, "something other than a file is there");
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return setError(error, "the file is read-only");
    const int probe = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (probe < 0) return setError(error, systemError("the file cannot be read", errno));
    ::close(probe);
  }
  removeStaleTemporaries(folderOf(target), nameOf(target));

  std::string temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) return setError(error, systemError("cannot create a temporary file beside it", errno));
  bool written = writeAll(fd, bytes);
  int code = written ? 0 : errno;
  if (written && exists) {
    // Keep the file's permissions; its owner too where the process may give files away.
    written = ::fchmod(fd, existing.st_mode & 07777) == 0;
    if (!written) code = errno;
    if (written && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
      // Without the right to give files away the new file stays the saver's.
      const int given = ::fchown(fd, existing.st_uid, existing.st_gid);
      (void)given;
    }
  }
  if (written && ::fsync(fd) != 0) {
    written = false;
    code = errno;
  }
  if (::close(fd) != 0 && written) {
    written = false;
    code = errno;
  }
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
    written = false;
    code = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return setError(error, systemError("cannot write the file", code));
  }
  return true;
}

}  // namespace plat
}  // namespace qen
