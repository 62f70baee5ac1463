/*
 * Windows-style file calls mapped onto POSIX. Wide paths become UTF-8 with '/' separators.
 * CreateDirectoryW turns a security descriptor into mode bits, and _wstat copies only the mode and
 * size. _wfsopen always opens the file in binary mode; for text mode it wraps that FILE in an
 * fopencookie stream whose TextStream cookie owns it, and readText and writeText translate line
 * ends on each transfer.
 */
#include "platform/win/WinFile.h"

#include <sys/stat.h>

#include "platform/win/WinNls.h"

namespace {

struct TextStream {
  FILE* file;
  // Once set, every later read returns 0, so bytes after a Ctrl-Z are never delivered.
  bool ended = false;  // a Ctrl-Z or the end of the file was read
};

// Example: the bytes "a\r\nb" then Ctrl-Z then "c" read as "a\nb" and then end of file. Returns -1
// only when nothing was read and the file reports an error.
ssize_t readText(void* cookie, char* buffer, size_t size) {
  auto* stream = static_cast<TextStream*>(cookie);
  size_t count = 0;
  while (count < size && !stream->ended) {
    int c = std::getc(stream->file);
    if (c == EOF || c == 0x1A) {
      stream->ended = true;
      break;
    }
    // A CR not followed by LF is kept, and its follower is pushed back to be read next.
    if (c == '\r') {
      const int next = std::getc(stream->file);
      if (next == '\n')
        c = '\n';
      else if (next != EOF)
        std::ungetc(next, stream->file);
    }
    buffer[count++] = static_cast<char>(c);
  }
  if (count == 0 && std::ferror(stream->file)) return -1;
  return static_cast<ssize_t>(count);
}

// Answers `size` on success, not counting the added CRs; a failed putc answers -1 after a partial
// write.
ssize_t writeText(void* cookie, const char* buffer, size_t size) {
  auto* stream = static_cast<TextStream*>(cookie);
  for (size_t i = 0; i < size; ++i) {
    if (buffer[i] == '\n' && std::putc('\r', stream->file) == EOF) return -1;
    if (std::putc(buffer[i], stream->file) == EOF) return -1;
  }
  return static_cast<ssize_t>(size);
}

int closeText(void* cookie) {
  auto* stream = static_cast<TextStream*>(cookie);
  const int result = std::fclose(stream->file);
  // The cookie is freed whether or not fclose succeeded.
  delete stream;
  return result == 0 ? 0 : EOF;
}

std::string narrow(LPCWSTR text) {
  std::string out;
  // Keeps only the low byte of each unit, enough for the ASCII letters of a mode string.
  for (; text && *text; ++text) out += static_cast<char>(*text);
  return out;
}

}  // namespace

namespace winstub {
std::string nativePath(LPCWSTR path) {
  if (!path || !*path) return {};
  // The length of -1 counts the terminator, which is dropped after the conversion.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, path, -1, nullptr, 0, nullptr, nullptr);
  std::string out(bytes > 0 ? static_cast<size_t>(bytes) : 0, '\0');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, path, -1, out.data(), bytes, nullptr, nullptr);
  if (!out.empty()) out.pop_back();  // the converted terminator
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}
}  // namespace winstub

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes) {
  const std::string native = winstub::nativePath(path);
  if (native.empty()) return FALSE;
  const bool secured = attributes && attributes->lpSecurityDescriptor;
  const mode_t mode = secured ? winstub::ownerModeFromDescriptor(attributes->lpSecurityDescriptor) : 0777;
  if (::mkdir(native.c_str(), mode) != 0) return FALSE;
  // mkdir applies the umask to `mode`, so this chmod restores the full bits.
  if (secured) ::chmod(native.c_str(), mode);  // exactly these bits, whatever the umask
  return TRUE;
}

int _wstat(LPCWSTR path, struct _stat* status) {
  struct stat native;
  if (!status || ::stat(winstub::nativePath(path).c_str(), &native) != 0) return -1;
  status->st_mode = native.st_mode;
  status->st_size = native.st_size;
  return 0;
}

FILE* _wfsopen(LPCWSTR path, LPCWSTR mode, int /*shareFlag*/) {
  std::string flags = narrow(mode);
  // Example: "rt" opens as "rb" with translation; "r+" opens as "r+b" without it.
  const bool text = flags.find('b') == std::string::npos && flags.find('+') == std::string::npos;
  std::string binary;
  for (char c : flags)
    if (c != 't' && c != 'b') binary += c;
  binary += 'b';
  FILE* file = std::fopen(winstub::nativePath(path).c_str(), binary.c_str());
  if (!file || !text) return file;
  cookie_io_functions_t functions{readText, writeText, nullptr, closeText};
  auto* cookie = new TextStream{file};
  FILE* stream = fopencookie(cookie, binary.c_str(), functions);
  // If the wrapping fails, both the file and the cookie are freed and null is returned.
  if (!stream) {
    std::fclose(file);
    delete cookie;
  }
  return stream;
}
