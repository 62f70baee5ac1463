/*
 * Scans a decoded content stream once, from left to right, and calls back for each operator at
 * nesting depth zero with its end offset and its last two operands. Scanner::run sorts each byte
 * into strings, names, numbers or keywords, and routes operands through operand() and push() into
 * current_. Arrays, dictionaries and procedures raise depth_; when the outermost one closes, it
 * counts as one kOther operand named by the first name found inside it. Between BI and ID, push()
 * stores operands as key/value pairs in imageEntries_ instead. At ID the image data is skipped and
 * the operator is reported as BI.
 */
#include "hostsim/pdf/PdfContentScan.h"

#include <cstdlib>
#include <map>

namespace hostsim {

namespace {

bool isWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

bool isDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

// Any mix of digits, '.', '+' and '-' counts, "1.2.3" included; the text is kept so that atol can
// read it later.
bool isNumber(const std::string& token) {
  if (token.empty()) return false;
  for (char c : token)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) return false;
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The scanner over one stream's bytes.
class Scanner {
 public:
  // Both arguments are kept by reference, so the bytes and the callback must outlive run().
  Scanner(const std::string& bytes, const std::function<void(const PdfScannedOperator&)>& visit)
      : bytes_(bytes), visit_(visit) {}

  void run() {
    while (at_ < bytes_.size()) {
      const char c = bytes_[at_];
      if (isWhite(c)) {
        ++at_;
      } else if (c == '%') {
        while (at_ < bytes_.size() && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
      } else if (c == '(') {
        skipString();
        // A literal string is an operand, but its text is not kept.
        operand(PdfScannedOperand::kOther);
      } else if (c == '<' && next() == '<') {
        at_ += 2;
        // "<<" opens a dictionary, just as '[' and '{' open an array and a procedure.
        ++depth_;
      } else if (c == '>' && next() == '>') {
        at_ += 2;
        close();
      } else if (c == '<') {
        while (at_ < bytes_.size() && bytes_[at_] != '>') ++at_;
        // Steps past the closing '>' of a hex string.
        ++at_;
        operand(PdfScannedOperand::kOther);
      } else if (c == '[' || c == '{') {
        ++at_;
        ++depth_;
      } else if (c == ']' || c == '}') {
        ++at_;
        close();
      } else if (c == '/') {
        ++at_;
        PdfScannedOperand name;
        name.kind = PdfScannedOperand::kName;
        // Passing true decodes #xx escapes in the name.
        name.name = regularToken(true);
        // At depth 0 the name is an operand. Inside a composite, only the first name is
        // remembered: for "<</MCID 3>>" that name is "MCID".
        if (depth_ == 0) {
          push(std::move(name));
        } else if (firstNameInside_.empty()) {
          firstNameInside_ = name.name;
        }
      } else if (isDelimiter(c)) {
        ++at_;  // a stray delimiter
      } else {
        const std::string token = regularToken(false);
        if (isNumber(token)) {
          operand(PdfScannedOperand::kNumber, token);
        } else if (token == "true" || token == "false" || token == "null") {
          operand(PdfScannedOperand::kOther, token);
        } else if (depth_ == 0) {
          // Keywords inside a composite, such as the body of a procedure, are dropped. Only
          // depth-0 keywords become operators.
          op(token);
        }
      }
    }
  }

 private:
  char next() const { return at_ + 1 < bytes_.size() ? bytes_[at_ + 1] : '\0'; }

  void skipString() {
    // Starts at 0, so the opening '(' brings it to 1. A backslash skips the next byte, so "\)"
    // does not close the string. With no closing ')', at_ stops at the end.
    int nesting = 0;
    for (; at_ < bytes_.size(); ++at_) {
      const char c = bytes_[at_];
      if (c == '\\') {
        ++at_;
      } else if (c == '(') {
        ++nesting;
      } else if (c == ')' && --nesting == 0) {
        ++at_;
        return;
      }
    }
  }

  std::string regularToken(bool name) {
    std::string token;
    while (at_ < bytes_.size() && !isWhite(bytes_[at_]) && !isDelimiter(bytes_[at_])) {
      const char c = bytes_[at_++];
      // "#41" becomes 'A'. A '#' that is not followed by two hex digits is kept as it is.
      if (name && c == '#' && at_ + 1 < bytes_.size() && hexValue(bytes_[at_]) >= 0 && hexValue(bytes_[at_ + 1]) >= 0) {
        token += static_cast<char>(hexValue(bytes_[at_]) * 16 + hexValue(bytes_[at_ + 1]));
        at_ += 2;
      } else {
        token += c;
      }
    }
    return token;
  }

  void close() {
    // A closer with nothing open is ignored. Closing the outermost composite emits it as one
    // operand carrying the first name found inside it (empty when there is none), then forgets
    // that name.
    if (depth_ == 0) return;
    if (--depth_ == 0) {
      operand(PdfScannedOperand::kOther, std::string(), true);
      firstNameInside_.clear();
    }
  }

  void operand(PdfScannedOperand::Kind kind, const std::string& text = std::string(), bool composite = false) {
    if (depth_ > 0) return;
    PdfScannedOperand value;
    value.kind = kind;
    value.name = composite ? firstNameInside_ : text;
    push(std::move(value));
  }

  void push(PdfScannedOperand value) {
    // Inside an inline image's dictionary, a name with no key pending becomes the key and the next
    // operand becomes its value: "/W 8" stores imageEntries_["W"] with the text "8".
    if (inImageDictionary_) {
      if (imageKey_.empty() && value.kind == PdfScannedOperand::kName) {
        imageKey_ = value.name;
      } else {
        imageEntries_[imageKey_] = value;
        imageKey_.clear();
      }
      return;
    }
    // Operands shift left, so only the last two are kept: after "1 2 3" the array holds 2, then 3.
    current_.operands[0] = std::move(current_.operands[1]);
    current_.operands[1] = std::move(value);
  }

  void op(const std::string& name) {
    // BI only starts collecting the dictionary; the image is reported as a whole at ID.
    if (name == "BI") {
      inImageDictionary_ = true;
      imageEntries_.clear();
      imageKey_.clear();
      return;
    }
    if (name == "ID" && inImageDictionary_) {
      inImageDictionary_ = false;
      skipImageData();
      // The image is reported under BI, and its end lies past the data's EI.
      current_.op = "BI";
    } else {
      current_.op = name;
    }
    current_.end = at_;
    visit_(current_);
    // A fresh operator, so operands never carry over to the next one.
    current_ = PdfScannedOperator();
  }

  // Inline image keys may be abbreviated; the short key is looked up first.
  const PdfScannedOperand* entry(const char* shortKey, const char* key) const {
    auto found = imageEntries_.find(shortKey);
    if (found == imageEntries_.end()) found = imageEntries_.find(key);
    return found == imageEntries_.end() ? nullptr : &found->second;
  }

  // The size of an unfiltered inline image's data, 0 when the dictionary does not tell it.
  size_t imageDataSize() const {
    // A filtered image's length cannot be computed from its dictionary, so 0 tells skipImageData
    // to search for EI. For W 10, H 2, BPC 8 and CS /RGB the size is 2 * ((10*3*8 + 7) / 8) = 60
    // bytes.
    if (entry("F", "Filter")) return 0;
    const PdfScannedOperand* width = entry("W", "Width");
    const PdfScannedOperand* height = entry("H", "Height");
    if (!width || !height || width->kind != PdfScannedOperand::kNumber || height->kind != PdfScannedOperand::kNumber)
      return 0;
    const long w = std::atol(width->name.c_str());
    const long h = std::atol(height->name.c_str());
    long components = 0, bits = 0;
    const PdfScannedOperand* mask = entry("IM", "ImageMask");
    // An image mask has 1 component of 1 bit, so W 10 gives (10 + 7) / 8 = 2 bytes a row.
    if (mask && mask->name == "true") {
      components = 1;
      bits = 1;
    } else {
      const PdfScannedOperand* bpc = entry("BPC", "BitsPerComponent");
      if (bpc && bpc->kind == PdfScannedOperand::kNumber) bits = std::atol(bpc->name.c_str());
      const PdfScannedOperand* space = entry("CS", "ColorSpace");
      // For a composite value, such as an array, the name is the first name inside it.
      const std::string name = space ? space->name : std::string();
      if (name == "G" || name == "DeviceGray" || name == "CalGray" || name == "I" || name == "Indexed") components = 1;
      if (name == "RGB" || name == "DeviceRGB" || name == "CalRGB") components = 3;
      if (name == "CMYK" || name == "DeviceCMYK") components = 4;
    }
    // Any missing or out-of-range value gives 0, so the data is then found by its EI alone.
    if (w <= 0 || h <= 0 || components <= 0 || bits <= 0 || w > (1L << 24) || h > (1L << 24)) return 0;
    return static_cast<size_t>(h) * static_cast<size_t>((w * components * bits + 7) / 8);
  }

  // From just past `ID` to just past the image's `EI`.
  void skipImageData() {
    // One white-space byte after ID belongs to the operator, not to the data.
    if (at_ < bytes_.size() && isWhite(bytes_[at_])) ++at_;
    const size_t size = imageDataSize();
    // A size larger than the bytes that remain jumps to the end.
    at_ = size > bytes_.size() - at_ ? bytes_.size() : at_ + size;
    for (; at_ + 1 < bytes_.size(); ++at_) {
      if (bytes_[at_] != 'E' || bytes_[at_ + 1] != 'I') continue;
      // An EI ends the data only with white space (or the start) before it and white space, a
      // delimiter or the end after it.
      const bool before = at_ == 0 || isWhite(bytes_[at_ - 1]);
      const bool after = at_ + 2 == bytes_.size() || isWhite(bytes_[at_ + 2]) || isDelimiter(bytes_[at_ + 2]);
      if (before && after) {
        at_ += 2;
        return;
      }
    }
    // Without an EI, the rest of the stream counts as image data.
    at_ = bytes_.size();
  }

  const std::string& bytes_;
  const std::function<void(const PdfScannedOperator&)>& visit_;
  size_t at_ = 0;
  // The number of open arrays, dictionaries and procedures; operands and operators are reported
  // only at 0.
  int depth_ = 0;
  std::string firstNameInside_;
  PdfScannedOperator current_;
  bool inImageDictionary_ = false;
  std::string imageKey_;
  std::map<std::string, PdfScannedOperand> imageEntries_;
};

}  // namespace

void scanContent(const std::string& bytes, const std::function<void(const PdfScannedOperator&)>& visit) {
  Scanner(bytes, visit).run();
}

}  // namespace hostsim
