/*
 * Computes stamps that tell whether a PDF's bytes are still those the import read: a byte count
 * and a 64-bit FNV-1a digest, taken over bytes held in memory or over the file at a path, read
 * now.
 */
#include "hostsim/pdf/PdfOrigin.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace hostsim {

// XORs in each byte, then multiplies by the FNV prime, wrapping modulo 2^64. Passing the previous
// result as from continues the digest, so chunked calls equal one call over all the bytes.
uint64_t pdfDigest(const char* bytes, size_t size, uint64_t from) {
  uint64_t digest = from;
  for (size_t i = 0; i < size; ++i) {
    digest ^= static_cast<unsigned char>(bytes[i]);
    digest *= 1099511628211ull;
  }
  return digest;
}

PdfFileStamp pdfFileStamp(const char* bytes, size_t size) {
  PdfFileStamp stamp;
  // Bytes held count as read, even when size is zero.
  stamp.read = true;
  stamp.size = size;
  stamp.digest = pdfDigest(bytes, size);
  return stamp;
}

PdfFileStamp pdfFileStamp(const std::string& path) {
  PdfFileStamp stamp;
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A file that cannot be opened leaves the stamp unread, and an unread stamp equals no stamp.
  if (file < 0) return stamp;
  stamp.digest = kPdfDigestStart;
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(file, buffer, sizeof buffer);
    // A read interrupted by a signal is retried; any other error leaves the stamp unread.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) break;
    if (count == 0) {
      // Only reaching the end of the file marks the stamp read, so a partial read never matches.
      stamp.read = true;
      break;
    }
    stamp.size += static_cast<uint64_t>(count);
    stamp.digest = pdfDigest(buffer, static_cast<size_t>(count), stamp.digest);
  }
  ::close(file);
  return stamp;
}

}  // namespace hostsim
