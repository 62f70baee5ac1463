#include "hostsim/pdf/PdfContentLexer.h"

namespace hostsim {

namespace {

// Each byte's class, from one table.
enum ByteClass : uint8_t { kRegular, kWhite, kDelimiter };

struct ByteClasses {
  ByteClass of[256];
  constexpr ByteClasses() : of() {
    for (ByteClass& entry : of) entry = kRegular;
    for (unsigned char c : {' ', '\t', '\n', '\r', '\f', '\0'}) of[c] = kWhite;
    for (unsigned char c : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'}) of[c] = kDelimiter;
  }
};
constexpr ByteClasses kByteClasses;

ByteClass classOf(char c) { return kByteClasses.of[static_cast<unsigned char>(c)]; }
bool isRegular(char c) { return classOf(c) == kRegular; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes of a keyword poppler keeps.
constexpr size_t kKeywordBytes = 127;

// Whether `c` opens or closes an array or a procedure, and the token it is.
bool isBracket(char c, PdfContentToken::Kind& kind) {
  switch (c) {
    case '[': kind = PdfContentToken::kArrayOpen; return true;
    case ']': kind = PdfContentToken::kArrayClose; return true;
    case '{': kind = PdfContentToken::kProcOpen; return true;
    case '}': kind = PdfContentToken::kProcClose; return true;
    default: return false;
  }
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool isPdfWhiteSpace(char c) { return classOf(c) == kWhite; }
bool isPdfDelimiter(char c) { return classOf(c) == kDelimiter; }

bool PdfContentLexer::next(PdfContentToken& token) {
  const size_t size = bytes_.size();
  for (;;) {
    while (at_ < size && classOf(bytes_[at_]) == kWhite) ++at_;
    if (at_ >= size) return false;
    if (bytes_[at_] != '%') break;
    while (at_ < size && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
  }
  token.start = at_;
  // Whether the token's end is found by reading the byte after it (a number's, a name's, a
  // keyword's, a stray '>''s), which a reader has then read too.
  bool readsPast = false;
  const char c = bytes_[at_];
  const char after = at_ + 1 < size ? bytes_[at_ + 1] : '\0';
  if (c == '(') {
    token.kind = PdfContentToken::kString;
    size_t open = 0;
    for (; at_ < size; ++at_) {
      const char s = bytes_[at_];
      if (s == '\\') {
        ++at_;
      } else if (s == '(') {
        ++open;
      } else if (s == ')' && --open == 0) {
        ++at_;
        break;
      }
    }
    if (at_ > size) at_ = size;  // a backslash ending the bytes
  } else if (c == '<' && after == '<') {
    token.kind = PdfContentToken::kDictOpen;
    at_ += 2;
  } else if (c == '>' && after == '>') {
    token.kind = PdfContentToken::kDictClose;
    at_ += 2;
  } else if (c == '<') {
    token.kind = PdfContentToken::kHexString;
    const size_t close = bytes_.find('>', at_);
    at_ = close == std::string::npos ? size : close + 1;
  } else if (isBracket(c, token.kind)) {
    ++at_;
  } else if (c == '/') {
    token.kind = PdfContentToken::kName;
    readsPast = true;
    ++at_;
    while (at_ < size && isRegular(bytes_[at_])) ++at_;
  } else if (c == '+' || c == '-' || c == '.' || isDigit(c)) {
    // A sign only first, digits, then one point and the fraction, in which poppler reads a '-' and
    // ignores it: "1-2" is two numbers, "1.-2" one.
    token.kind = PdfContentToken::kNumber;
    readsPast = true;
    bool fraction = c == '.';
    for (++at_; at_ < size; ++at_) {
      const char d = bytes_[at_];
      if (d == '.' && !fraction) {
        fraction = true;
      } else if (!isDigit(d) && !(fraction && d == '-')) {
        break;
      }
    }
  } else if (classOf(c) == kDelimiter) {
    token.kind = PdfContentToken::kStray;
    readsPast = c == '>';
    ++at_;
  } else {
    // Poppler keeps a keyword's first 127 bytes and reads past the byte after them, which it drops.
    token.kind = PdfContentToken::kKeyword;
    readsPast = true;
    while (at_ < size && isRegular(bytes_[at_]) && at_ - token.start < kKeywordBytes) ++at_;
    if (at_ - token.start == kKeywordBytes && at_ < size && isRegular(bytes_[at_])) {
      token.end = at_++;
      token.readTo = at_;
      return true;
    }
  }
  token.end = at_;
  token.readTo = readsPast && at_ < size ? at_ + 1 : at_;
  return true;
}

void PdfContentLexer::skipInlineImage(size_t size) {
  const size_t total = bytes_.size();
  if (at_ < total) ++at_;
  const size_t from = size > total - at_ ? total : at_ + size;
  for (size_t i = from; i + 1 < total; ++i) {
    if (bytes_[i] != 'E' || bytes_[i + 1] != 'I') continue;
    const bool before = i == from || classOf(bytes_[i - 1]) == kWhite;
    const bool after = i + 2 == total || !isRegular(bytes_[i + 2]);
    if (before && after) {
      at_ = i + 2;
      return;
    }
  }
  at_ = total;
}

std::string pdfNameText(const std::string& bytes, const PdfContentToken& name) {
  std::string text;
  for (size_t at = name.start + 1; at < name.end; ++at) {
    const char c = bytes[at];
    if (c == '#' && at + 2 < name.end && hexValue(bytes[at + 1]) >= 0 && hexValue(bytes[at + 2]) >= 0) {
      text += static_cast<char>(hexValue(bytes[at + 1]) * 16 + hexValue(bytes[at + 2]));
      at += 2;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace hostsim
