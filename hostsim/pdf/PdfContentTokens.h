// The operators of a PDF content stream and where each stands in its decoded bytes, as poppler's
// lexer splits them: the import counts them, reads the operands of those poppler does not report
// (marked content whose property is a name, the forms a `Do` draws) and names the operator that
// painted each art by its index here; the save finds the same operator again in the same bytes, which
// it knows for the same by their digest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hostsim/pdf/PdfContentLexer.h"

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
  // How far poppler has read the bytes while it interprets the operator: its parser holds the two
  // tokens after it, so past the second of them as PdfContentToken::readTo says, or to the end; an
  // inline image's, to the start of its data. Never less than an earlier operator's.
  uint32_t interpreted = 0;
  uint8_t classes = 0;  // PdfOperatorClass bits
};

struct PdfContentTokens {
  uint32_t tokenCount = 0;  // the lexer's tokens
  std::vector<PdfContentOperator> operators;
  uint64_t digest = 0;  // of the bytes, pdfDigest
};

// An operand outside arrays and dictionaries: one token, or an array, dictionary or procedure whole
// (its kind then the opening's).
struct PdfContentOperand {
  PdfContentToken::Kind kind = PdfContentToken::kStray;
  uint32_t start = 0;
  uint32_t end = 0;
};

// The operands an operator keeps, the first ones read, as poppler keeps them.
constexpr size_t kPdfMaxOperands = 33;

// An operator as it is read, with its operands (those of an inline image: the ones before its BI).
struct PdfContentOperation {
  const PdfContentOperator& op;
  std::string_view name;  // "BI" for an inline image
  const PdfContentOperand* operands;
  size_t operandCount;
};
using PdfOperationVisitor = std::function<void(const PdfContentOperation&)>;

// Splits decoded content into tokens and operators, and calls `visit` (when given) for each
// operator in order. Keywords inside arrays and dictionaries are operands; true, false and null are
// operands too. An inline image is one operator, from its BI to past its data's EI.
PdfContentTokens tokenizeContent(const std::string& bytes, const PdfOperationVisitor& visit = nullptr);

// The first name inside an array or dictionary operand, or the operand's own name; empty when none.
std::string firstNameOf(const std::string& bytes, const PdfContentOperand& operand);

// The operator's name as its bytes spell it ("BI" for an inline image).
std::string operatorName(const std::string& bytes, const PdfContentOperator& op);

}  // namespace hostsim
