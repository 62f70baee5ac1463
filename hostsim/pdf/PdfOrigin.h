// What a document opened from a PDF keeps of its file, so that it can be saved back into it: the
// file and its digest, the content streams its art was drawn from with theirs, the paint each
// changed art had there, and the order the file paints its art in, which its layers do not keep. The
// save writes into the file only while it still has those bytes.
//
// An art names its content stream by `HostArt::sourceUse` (index + 1 into `uses`; 0: none, when the
// import could not tell it for certain) and the operator that painted it by `HostArt::sourceOperator`
// (its index among the stream's operators, PdfContentTokens).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace hostsim {

struct HostArt;

// A content stream as it was drawn: a page's contents, or a form XObject drawn by a Do operator of
// the content that drew it.
struct PdfContentUse {
  int32_t page = 0;        // 1 the first
  int32_t formObject = 0;  // the form's object number and generation; 0 for the page's contents
  int32_t formGeneration = 0;
  uint32_t parent = 0;      // the use that drew the form (index + 1); 0 for the page's contents
  uint32_t doOperator = 0;  // the Do operator's index in the parent
  uint64_t digest = 0;      // of its decoded bytes, as the import read them
};

// A file's bytes as they were read: how many, and their digest; no bytes when it could not be read.
struct PdfFileStamp {
  bool read = false;
  uint64_t size = 0;
  uint64_t digest = 0;
  bool operator==(const PdfFileStamp& other) const {
    return read && other.read && size == other.size && digest == other.digest;
  }
  bool operator!=(const PdfFileStamp& other) const { return !(*this == other); }
};

// A 64-bit digest of bytes (FNV-1a), continued from `from` for bytes that come in parts.
constexpr uint64_t kPdfDigestStart = 14695981039346656037ull;
uint64_t pdfDigest(const char* bytes, size_t size, uint64_t from = kPdfDigestStart);
// The stamp of bytes held, or of the file at `path` read now.
PdfFileStamp pdfFileStamp(const char* bytes, size_t size);
PdfFileStamp pdfFileStamp(const std::string& path);

struct PdfOrigin {
  std::string path;
  PdfFileStamp file;  // the file as the import read it
  std::vector<PdfContentUse> uses;
  // The art whose overprints the host changed (HostArt::sourceOverprints keeps the file's).
  std::unordered_set<const HostArt*> changed;
  // The art imported, page by page in the order the file paints it, whatever layer holds it (the
  // content of optional content follows the page's own art in its layers).
  std::vector<const HostArt*> paintOrder;
};

}  // namespace hostsim
