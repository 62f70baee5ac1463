// What a document opened from a PDF keeps of its file, so that it can be saved back into it: the
// file, the content streams its art was drawn from, and the paint each changed art had there; and
// the order the file paints its art in, which its layers do not keep.
//
// An art names its content stream by `HostArt::sourceUse` (index + 1 into `uses`; 0: none) and the
// operator that painted it by `HostArt::sourceOperator` (its index among the stream's operators,
// PdfContentTokens).
#pragma once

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
};

struct PdfOrigin {
  std::string path;
  std::vector<PdfContentUse> uses;
  // The art whose overprints the host changed (HostArt::sourceOverprints keeps the file's).
  std::unordered_set<const HostArt*> changed;
  // The art imported, page by page in the order the file paints it, whatever layer holds it (the
  // content of optional content follows the page's own art in its layers).
  std::vector<const HostArt*> paintOrder;
};

}  // namespace hostsim
