#include "hostsim/pdf/PdfContentTokens.h"

#include <cstring>

namespace hostsim {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\0'; }
bool isDelimiter(char c) { return c && std::strchr("()<>[]{}/%", c) != nullptr; }
bool isRegular(char c) { return !isSpace(c) && !isDelimiter(c); }

struct NamedClass {
  const char* name;
  uint8_t classes;
};
const NamedClass kOperatorClasses[] = {
    {"f", kPdfPathPaint},         {"F", kPdfPathPaint},        {"f*", kPdfPathPaint},
    {"B", kPdfPathPaint},         {"B*", kPdfPathPaint},       {"b", kPdfPathPaint},
    {"b*", kPdfPathPaint},        {"S", kPdfPathPaint},        {"s", kPdfPathPaint},
    {"Tj", kPdfTextShow},         {"TJ", kPdfTextShow},        {"'", kPdfTextShow},
    {"\"", kPdfTextShow},         {"sh", kPdfShadingPaint},    {"Do", kPdfXObject},
    {"m", kPdfPathConstruction},  {"l", kPdfPathConstruction}, {"c", kPdfPathConstruction},
    {"v", kPdfPathConstruction},  {"y", kPdfPathConstruction}, {"h", kPdfPathConstruction},
    {"re", kPdfPathConstruction}, {"W", kPdfPathConstruction}, {"W*", kPdfPathConstruction},
};

uint8_t classesOf(const std::string& bytes, size_t from, size_t to) {
  for (const NamedClass& entry : kOperatorClasses)
    if (bytes.compare(from, to - from, entry.name) == 0) return entry.classes;
  return 0;
}

// Past an inline image's data: its "EI" standing alone, or the end.
size_t pastInlineImage(const std::string& bytes, size_t at) {
  for (size_t i = at; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != 'E' || bytes[i + 1] != 'I') continue;
    const bool before = i == at || isSpace(bytes[i - 1]);
    const bool after = i + 2 >= bytes.size() || !isRegular(bytes[i + 2]);
    if (before && after) return i + 2;
  }
  return bytes.size();
}

}  // namespace

PdfContentTokens tokenizeContent(const std::string& bytes) {
  PdfContentTokens out;
  const size_t size = bytes.size();
  size_t at = 0;
  size_t operandsStart = 0;
  int depth = 0;  // open arrays and dictionaries
  size_t imageStart = std::string::npos;
  while (at < size) {
    const char c = bytes[at];
    if (isSpace(c)) {
      ++at;
      continue;
    }
    if (c == '%') {
      while (at < size && bytes[at] != '\n' && bytes[at] != '\r') ++at;
      continue;
    }
    const size_t start = at;
    bool keyword = false;
    if (c == '(') {
      int open = 0;
      for (; at < size; ++at) {
        if (bytes[at] == '\\') {
          ++at;
        } else if (bytes[at] == '(') {
          ++open;
        } else if (bytes[at] == ')' && --open == 0) {
          ++at;
          break;
        }
      }
      if (at > size) at = size;
    } else if (c == '<' && at + 1 < size && bytes[at + 1] == '<') {
      at += 2;
      ++depth;
    } else if (c == '>' && at + 1 < size && bytes[at + 1] == '>') {
      at += 2;
      if (depth > 0) --depth;
    } else if (c == '<') {
      const size_t close = bytes.find('>', at);
      at = close == std::string::npos ? size : close + 1;
    } else if (c == '[' || c == '{') {
      ++at;
      ++depth;
    } else if (c == ']' || c == '}') {
      ++at;
      if (depth > 0) --depth;
    } else if (c == '/') {
      ++at;
      while (at < size && isRegular(bytes[at])) ++at;
    } else if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) {
      ++at;
      while (at < size && ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == '.' || bytes[at] == '-')) ++at;
    } else if (isDelimiter(c)) {
      ++at;  // a stray ')' or '>'
    } else {
      while (at < size && isRegular(bytes[at])) ++at;
      keyword = true;
    }
    out.tokenEnds.push_back(static_cast<uint32_t>(at));
    if (!keyword || depth > 0) continue;
    const size_t length = at - start;
    if ((length == 4 && bytes.compare(start, 4, "true") == 0) ||
        (length == 5 && bytes.compare(start, 5, "false") == 0) || (length == 4 && bytes.compare(start, 4, "null") == 0))
      continue;
    if (imageStart != std::string::npos) {
      // Inside an inline image's dictionary: its ID ends it, and the data runs to EI.
      if (length != 2 || bytes.compare(start, 2, "ID") != 0) continue;
      at = pastInlineImage(bytes, at + 1);
      PdfContentOperator& image = out.operators.back();
      image.end = static_cast<uint32_t>(at);
      operandsStart = at;
      imageStart = std::string::npos;
      continue;
    }
    PdfContentOperator op;
    op.operandsStart = static_cast<uint32_t>(operandsStart);
    op.start = static_cast<uint32_t>(start);
    op.end = static_cast<uint32_t>(at);
    op.token = static_cast<uint32_t>(out.tokenEnds.size() - 1);
    op.classes = classesOf(bytes, start, at);
    if (length == 2 && bytes.compare(start, 2, "BI") == 0) {
      op.classes = kPdfInlineImage;
      imageStart = start;
    }
    out.operators.push_back(op);
    operandsStart = at;
  }
  return out;
}

std::string operatorName(const std::string& bytes, const PdfContentOperator& op) {
  if (op.classes & kPdfInlineImage) return "BI";
  return bytes.substr(op.start, op.end - op.start);
}

}  // namespace hostsim
