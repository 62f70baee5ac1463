// A quick pass over a decoded content stream's bytes, before poppler interprets them: each operator
// with where it ends and its last two operands, for what poppler does not report (marked content
// whose property is a name, the forms a `Do` draws) and to count the operators a page costs.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace hostsim {

struct PdfScannedOperand {
  enum Kind { kNone, kName, kNumber, kOther };
  Kind kind = kNone;
  std::string name;  // a name's text without its slash, #xx escapes decoded
};

struct PdfScannedOperator {
  std::string op;
  size_t end = 0;  // the offset just past the operator
  // The operator's last two operands, the last one second (kNone where it has fewer).
  PdfScannedOperand operands[2];
};

// Calls `visit` for each operator of `bytes` in order. An inline image's data (after `ID`) is
// skipped: by its size where its dictionary gives it unfiltered, else up to an `EI` with white space
// (or the end) on both sides.
void scanContent(const std::string& bytes, const std::function<void(const PdfScannedOperator&)>& visit);

}  // namespace hostsim
