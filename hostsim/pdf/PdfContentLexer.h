// The lexical tokens of a decoded PDF content stream: white space and comments between tokens,
// literal strings (nested parentheses, backslash escapes), hex strings, names (#xx escapes), numbers,
// keywords and the delimiters of arrays, dictionaries and procedures. A token ends where poppler's
// lexer ends it, and each says how far that lexer has read once it has the token: a number is a sign
// only first, digits and one point ("1-2" and "1.2.3" are two numbers each; in the fraction a '-' is
// read and ignored), a keyword is cut after 127 bytes, and the byte after an inline image's ID is
// skipped whatever it is. Each step is bounded and nothing recurses, so hostile bytes (an
// unterminated string, deep nesting) cost no more than their length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace hostsim {

struct PdfContentToken {
  enum Kind : uint8_t {
    kNumber,
    kName,
    kString,     // (...), to its closing parenthesis or the end
    kHexString,  // <...>, to its '>' or the end
    kKeyword,    // an operator, or true, false, null
    kArrayOpen,
    kArrayClose,
    kDictOpen,
    kDictClose,
    kProcOpen,   // {
    kProcClose,  // }
    kStray       // a ')' or '>' that closes nothing
  };
  Kind kind = kStray;
  size_t start = 0;
  size_t end = 0;     // past its last byte
  size_t readTo = 0;  // past the bytes read to find its end: the byte after a number, name, keyword
                      // or stray '>' (and the one a cut keyword drops), when there is one
};

class PdfContentLexer {
 public:
  // Reads `bytes` from `from`.
  explicit PdfContentLexer(const std::string& bytes, size_t from = 0) : bytes_(bytes), at_(from) {}
  // It keeps a reference: never to a temporary.
  explicit PdfContentLexer(std::string&& bytes, size_t from = 0) = delete;

  // Reads the next token; false at the end of the bytes.
  bool next(PdfContentToken& token);
  // Skips an inline image's data, from just past its ID: the byte after ID, then `size`
  // bytes when the image's dictionary gives its size (0 when not), then up to past an EI with white
  // space before it (or standing where the data ends) and white space, a delimiter or the end after.
  // Without an EI, to the end.
  void skipInlineImage(size_t size);
  size_t at() const { return at_; }

 private:
  const std::string& bytes_;
  size_t at_;
};

// Whether `c` is PDF white space, a delimiter, or neither (a regular character).
bool isPdfWhiteSpace(char c);
bool isPdfDelimiter(char c);

// A name token's text without its slash, #xx escapes decoded.
std::string pdfNameText(const std::string& bytes, const PdfContentToken& name);

}  // namespace hostsim
