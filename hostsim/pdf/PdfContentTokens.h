// The operators of a PDF content stream and where each stands in its decoded bytes, as poppler's
// lexer splits them: the import names the operator that painted each art by its index here, and the
// save finds the same operator again in the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

// What an operator does, as bits a query combines.
enum PdfOperatorClass : uint8_t {
  kPdfPathPaint = 1,         // f F f* B B* b b* S s
  kPdfTextShow = 2,          // Tj TJ ' "
  kPdfShadingPaint = 4,      // sh
  kPdfXObject = 8,           // Do
  kPdfInlineImage = 16,      // BI ... ID ... EI, one operator
  kPdfPathConstruction = 32  // m l c v y h re, and the clips W W* that stand before the painting
};

struct PdfContentOperator {
  uint32_t operandsStart = 0;  // just past the operator before it
  uint32_t start = 0;          // the operator itself
  uint32_t end = 0;            // past it (an inline image: past its EI)
  uint32_t token = 0;          // its index among the lexer's tokens
  uint8_t classes = 0;         // PdfOperatorClass bits
};

struct PdfContentTokens {
  std::vector<uint32_t> tokenEnds;  // where each lexer token ends, in order
  std::vector<PdfContentOperator> operators;
};

// Splits decoded content into tokens and operators. Keywords inside arrays and dictionaries are
// operands; true, false and null are operands too.
PdfContentTokens tokenizeContent(const std::string& bytes);

// The operator's name as its bytes spell it ("BI" for an inline image).
std::string operatorName(const std::string& bytes, const PdfContentOperator& op);

}  // namespace hostsim
