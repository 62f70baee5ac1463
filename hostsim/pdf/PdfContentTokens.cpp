/*
 * Tokenizes a decoded content stream with PdfContentLexer into PdfContentTokens. For each operator
 * it records its byte ranges, its token index, its class bits and how far poppler's lexer has read
 * once it interprets the operator; it also records the token count and a digest of the bytes.
 * tokenizeContent keeps up to kPdfMaxOperands operands per operator, folds each outermost array,
 * dictionary or procedure into one operand, and passes each operator to the optional visitor.
 * Between BI and ID, operands go to InlineImage, which records the entries that size the data; the
 * image then becomes one operator named BI.
 */
#include "hostsim/pdf/PdfContentTokens.h"

#include <cstdlib>

#include "hostsim/pdf/PdfOrigin.h"

namespace hostsim {

namespace {

struct NamedClass {
  const char* name;
  uint8_t classes;
};
// Each operator name maps to its class bits; a name missing from the list gets 0.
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

uint8_t classesOf(std::string_view name) {
  for (const NamedClass& entry : kOperatorClasses)
    if (name == entry.name) return entry.classes;
  return 0;
}

bool opens(PdfContentToken::Kind kind) {
  return kind == PdfContentToken::kArrayOpen || kind == PdfContentToken::kDictOpen ||
         kind == PdfContentToken::kProcOpen;
}

bool closes(PdfContentToken::Kind kind) {
  return kind == PdfContentToken::kArrayClose || kind == PdfContentToken::kDictClose ||
         kind == PdfContentToken::kProcClose;
}

std::string_view textOf(const std::string& bytes, size_t start, size_t end) {
  return std::string_view(bytes.data() + start, end - start);
}

// The entries of an inline image's dictionary that give its data's size, each under its short and
// its full key (the short one counts first).
struct ImageKey {
  const char* shortName;
  const char* name;
};
const ImageKey kImageKeys[] = {
    {"W", "Width"},       {"H", "Height"}, {"BPC", "BitsPerComponent"},
    {"CS", "ColorSpace"}, {"F", "Filter"}, {"IM", "ImageMask"},
};
// The order follows kImageKeys. InlineImage gives each entry two slots: 2*entry for the short key
// and 2*entry+1 for the full one.
enum ImageEntry { kImageWidth, kImageHeight, kImageBits, kImageSpace, kImageFilter, kImageMask, kImageEntries };
static_assert(sizeof kImageKeys / sizeof kImageKeys[0] == kImageEntries, "a key for each entry");

class InlineImage {
 public:
  explicit InlineImage(const std::string& bytes) : bytes_(bytes) {}

  void clear() {
    for (bool& given : given_) given = false;
    keyed_ = false;
  }

  // The dictionary's next key or value.
  void add(const PdfContentOperand& operand) {
    // A name with no key pending chooses the slot: "/BPC 8" puts 8 in values_[4]. An unknown key
    // sets the slot to -1, so its value is dropped.
    if (!keyed_ && operand.kind == PdfContentToken::kName) {
      keyed_ = true;
      slot_ = -1;
      const std::string key = firstNameOf(bytes_, operand);
      for (int entry = 0; entry < kImageEntries; ++entry) {
        if (key == kImageKeys[entry].shortName) slot_ = 2 * entry;
        if (key == kImageKeys[entry].name) slot_ = 2 * entry + 1;
      }
      return;
    }
    if (keyed_ && slot_ >= 0) {
      values_[slot_] = operand;
      given_[slot_] = true;
    }
    keyed_ = false;
  }

  // The size of its data when unfiltered and the dictionary tells it, else 0.
  size_t dataSize() const {
    // For W 4, H 3, CS /G and BPC 8 the size is 3 * ((4*1*8 + 7) / 8) = 12 bytes.
    if (entry(kImageFilter)) return 0;
    const long w = number(entry(kImageWidth));
    const long h = number(entry(kImageHeight));
    long components = 0, bits = 0;
    const PdfContentOperand* mask = entry(kImageMask);
    if (mask && textOf(bytes_, mask->start, mask->end) == "true") {
      components = 1;
      bits = 1;
    } else {
      bits = number(entry(kImageBits));
      const PdfContentOperand* space = entry(kImageSpace);
      const std::string name = space ? firstNameOf(bytes_, *space) : std::string();
      if (name == "G" || name == "DeviceGray" || name == "CalGray" || name == "I" || name == "Indexed") components = 1;
      if (name == "RGB" || name == "DeviceRGB" || name == "CalRGB") components = 3;
      if (name == "CMYK" || name == "DeviceCMYK") components = 4;
    }
    if (w <= 0 || h <= 0 || components <= 0 || bits <= 0 || w > (1L << 24) || h > (1L << 24) || bits > 32) return 0;
    return static_cast<size_t>(h) * static_cast<size_t>((w * components * bits + 7) / 8);
  }

 private:
  const PdfContentOperand* entry(ImageEntry which) const {
    // When both keys are given, the short one wins.
    if (given_[2 * which]) return &values_[2 * which];
    if (given_[2 * which + 1]) return &values_[2 * which + 1];
    return nullptr;
  }

  long number(const PdfContentOperand* value) const {
    if (!value || value->kind != PdfContentToken::kNumber) return 0;
    // strtol reads the token's leading digits in place and stops at the first other byte, so "8.5"
    // gives 8.
    return std::strtol(bytes_.c_str() + value->start, nullptr, 10);
  }

  const std::string& bytes_;
  PdfContentOperand values_[2 * kImageEntries];
  bool given_[2 * kImageEntries] = {};
  bool keyed_ = false;
  int slot_ = -1;
};

}  // namespace

PdfContentTokens tokenizeContent(const std::string& bytes, const PdfOperationVisitor& visit) {
  PdfContentTokens out;
  PdfContentLexer lexer(bytes);
  PdfContentToken token;
  PdfContentOperand operands[kPdfMaxOperands];
  size_t operandCount = 0;
  // The offset where the next operator's operands begin: the end of the previous operator, or the
  // end of the skipped image data.
  size_t operandsStart = 0;
  size_t depth = 0;  // open arrays, dictionaries and procedures
  PdfContentOperand composite;
  InlineImage image(bytes);
  bool inImage = false;  // between an inline image's BI and its ID
  // Operands beyond kPdfMaxOperands are dropped.
  const auto operand = [&](const PdfContentOperand& value) {
    if (inImage) {
      image.add(value);
    } else if (operandCount < kPdfMaxOperands) {
      operands[operandCount++] = value;
    }
  };
  const auto visited = [&](std::string_view name) {
    // out.operators.back() is the operator that was just pushed.
    if (visit) visit(PdfContentOperation{out.operators.back(), name, operands, operandCount});
    operandCount = 0;
  };
  const auto size = static_cast<uint32_t>(bytes.size());
  while (lexer.next(token)) {
    // The operators whose second token after is this one.
    const uint32_t index = out.tokenCount++;
    for (auto op = out.operators.rbegin(); op != out.operators.rend() && op->token + 2 >= index; ++op)
      if (op->token + 2 == index && !(op->classes & kPdfInlineImage))
        op->interpreted = static_cast<uint32_t>(token.readTo);
    const PdfContentOperand value{token.kind, static_cast<uint32_t>(token.start), static_cast<uint32_t>(token.end)};
    if (opens(token.kind)) {
      // Only the outermost opener sets the composite's start; nested openers only deepen it.
      if (depth++ == 0) composite = value;
      continue;
    }
    if (closes(token.kind)) {
      // An unmatched closer is ignored. Closing the outermost composite gives one operand spanning
      // from its opener to its closer.
      if (depth > 0 && --depth == 0) {
        composite.end = value.end;
        operand(composite);
      }
      continue;
    }
    // Tokens inside a composite and stray delimiters are neither operands nor operators.
    if (depth > 0 || token.kind == PdfContentToken::kStray) continue;
    const std::string_view name = textOf(bytes, token.start, token.end);
    if (token.kind != PdfContentToken::kKeyword || name == "true" || name == "false" || name == "null") {
      operand(value);
      continue;
    }
    if (inImage) {
      // Its dictionary ends at ID, and its data runs to EI.
      if (name != "ID") continue;
      // BI is taken as interpreted once ID and the byte after it are read, and its end moves past
      // the image data.
      out.operators.back().interpreted = static_cast<uint32_t>(token.readTo);
      lexer.skipInlineImage(image.dataSize());
      out.operators.back().end = static_cast<uint32_t>(lexer.at());
      operandsStart = lexer.at();
      inImage = false;
      visited("BI");
      continue;
    }
    PdfContentOperator op;
    op.operandsStart = static_cast<uint32_t>(operandsStart);
    op.start = value.start;
    op.end = value.end;
    op.token = index;
    // Stays at the stream's size until the token two places after this one is read.
    op.interpreted = size;
    op.classes = classesOf(name);
    operandsStart = token.end;
    inImage = name == "BI";
    if (inImage) {
      // BI's class bits are only kPdfInlineImage. It is reported at its ID, not here.
      op.classes = kPdfInlineImage;
      image.clear();
    }
    out.operators.push_back(op);
    if (!inImage) visited(name);
  }
  // An image the bytes end in is still reported, with the operands gathered so far.
  if (inImage) visited("BI");  // an inline image the bytes end in
  out.digest = pdfDigest(bytes.data(), bytes.size());
  return out;
}

// Lexes again from the operand's start and returns the first name read, decoded, or "" when there
// is none. For "[/Indexed /RGB 1 <00>]" the result is "Indexed".
std::string firstNameOf(const std::string& bytes, const PdfContentOperand& operand) {
  PdfContentLexer lexer(bytes, operand.start);
  PdfContentToken token;
  while (lexer.at() < operand.end && lexer.next(token))
    if (token.kind == PdfContentToken::kName) return pdfNameText(bytes, token);
  return std::string();
}

std::string operatorName(const std::string& bytes, const PdfContentOperator& op) {
  // An inline image's range spans its dictionary and its data, so its name is fixed as BI.
  if (op.classes & kPdfInlineImage) return "BI";
  return bytes.substr(op.start, op.end - op.start);
}

}  // namespace hostsim
