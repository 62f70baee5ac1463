#include "tests/support/IccProfile.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace testicc {

namespace {

void putU8(std::string& out, unsigned value) { out.push_back(static_cast<char>(value & 0xFF)); }
void putU16(std::string& out, unsigned value) {
  putU8(out, value >> 8);
  putU8(out, value);
}
void putU32(std::string& out, uint32_t value) {
  putU16(out, value >> 16);
  putU16(out, value & 0xFFFF);
}
void putS15Fixed16(std::string& out, double value) {
  // Stores value × 65536, rounded: 0.9642 becomes 63190 (0xF6D6); a negative value passes through
  // int32 so it is stored in two's complement.
  putU32(out, static_cast<uint32_t>(static_cast<int32_t>(std::lround(value * 65536.0))));
}
void putSignature(std::string& out, const char (&signature)[5]) { out.append(signature, 4); }

// The D50 illuminant, the profile connection space's white.
constexpr double kD50[3] = {0.9642, 1.0, 0.8249};

std::string xyzTag(double x, double y, double z) {
  std::string tag;
  putSignature(tag, "XYZ ");
  // Four reserved zero bytes follow every tag type's signature.
  putU32(tag, 0);
  putS15Fixed16(tag, x);
  putS15Fixed16(tag, y);
  putS15Fixed16(tag, z);
  return tag;
}

// A curve of no entries: the identity.
std::string identityCurve() {
  std::string tag;
  putSignature(tag, "curv");
  putU32(tag, 0);
  putU32(tag, 0);
  return tag;
}

std::string descriptionTag(const std::string& text) {
  std::string tag;
  putSignature(tag, "desc");
  putU32(tag, 0);
  // The ASCII count includes the terminating zero: "Test gray" counts 10.
  putU32(tag, static_cast<uint32_t>(text.size() + 1));
  tag += text;
  putU8(tag, 0);
  putU32(tag, 0);  // Unicode language
  putU32(tag, 0);  // Unicode count
  putU16(tag, 0);  // ScriptCode code
  putU8(tag, 0);   // ScriptCode count
  // The rest of the fixed 67-byte ScriptCode string, left zero.
  tag.append(67, '\0');
  return tag;
}

std::string textTag(const std::string& text) {
  std::string tag;
  putSignature(tag, "text");
  putU32(tag, 0);
  tag += text;
  putU8(tag, 0);
  return tag;
}

// An 8-bit table (lut8Type): identity matrix and curves, a grid of 2 points per input whose
// entries `clut` gives, the first input varying slowest.
std::string lut8Tag(unsigned inputs, unsigned outputs, const std::vector<unsigned>& clut) {
  std::string tag;
  putSignature(tag, "mft1");
  putU32(tag, 0);
  // Input count, output count and grid points take one byte each, followed by one padding byte.
  putU8(tag, inputs);
  putU8(tag, outputs);
  putU8(tag, 2);
  putU8(tag, 0);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) putS15Fixed16(tag, row == column ? 1.0 : 0.0);
  // Identity input tables of 256 entries per channel, and identity output tables after the grid;
  // clut must hold 2^inputs × outputs entries: 48 for CMYK to Lab, 32 for Lab to CMYK.
  for (unsigned channel = 0; channel < inputs; ++channel)
    for (unsigned value = 0; value < 256; ++value) putU8(tag, value);
  for (unsigned entry : clut) putU8(tag, entry);
  for (unsigned channel = 0; channel < outputs; ++channel)
    for (unsigned value = 0; value < 256; ++value) putU8(tag, value);
  return tag;
}

class Profile {
 public:
  Profile(const char (&deviceClass)[5], const char (&colorSpace)[5], const char (&connectionSpace)[5])
      : deviceClass_(deviceClass), colorSpace_(colorSpace), connectionSpace_(connectionSpace) {}

  void add(const char (&signature)[5], std::string data) { tags_.emplace_back(signature, std::move(data)); }

  std::string bytes() const {
    // Four bytes of count plus 12 per tag (signature, offset, size); with three tags that is 40,
    // so the first tag's data starts at 128 + 40 = 168.
    const size_t tableSize = 4 + 12 * tags_.size();
    std::string table;
    std::string data;
    putU32(table, static_cast<uint32_t>(tags_.size()));
    for (const auto& [signature, tag] : tags_) {
      while (data.size() % 4) data.push_back('\0');
      table.append(signature, 4);
      putU32(table, static_cast<uint32_t>(128 + tableSize + data.size()));
      putU32(table, static_cast<uint32_t>(tag.size()));
      data += tag;
    }
    while (data.size() % 4) data.push_back('\0');
    std::string header;
    // The first header field is the whole profile's length, trailing padding included.
    putU32(header, static_cast<uint32_t>(128 + tableSize + data.size()));
    putU32(header, 0);           // preferred module
    putU32(header, 0x02100000);  // version 2.1
    header.append(deviceClass_, 4);
    header.append(colorSpace_, 4);
    header.append(connectionSpace_, 4);
    // Six 16-bit date and time fields.
    for (unsigned field : {2026u, 1u, 1u, 0u, 0u, 0u}) putU16(header, field);
    putSignature(header, "acsp");
    header.append(4 * 5 + 8, '\0');  // platform, flags, maker, model, attributes
    putU32(header, 0);               // perceptual intent
    for (double component : kD50) putS15Fixed16(header, component);
    // Zero-fills the reserved rest of the header up to its fixed 128 bytes.
    header.append(128 - header.size(), '\0');
    return header + table + data;
  }

 private:
  const char* deviceClass_;
  const char* colorSpace_;
  const char* connectionSpace_;
  // Tags keep the order they were added in, which is the order of the tag table.
  std::vector<std::pair<const char*, std::string>> tags_;
};

void addCommonTags(Profile& profile, const std::string& description) {
  profile.add("desc", descriptionTag(description));
  profile.add("cprt", textTag("No copyright, use freely"));
  profile.add("wtpt", xyzTag(kD50[0], kD50[1], kD50[2]));
}

}  // namespace

std::string grayProfile() {
  Profile profile("mntr", "GRAY", "XYZ ");
  addCommonTags(profile, "Test gray");
  profile.add("kTRC", identityCurve());
  return profile.bytes();
}

std::string rgbProfile() {
  Profile profile("mntr", "RGB ", "XYZ ");
  addCommonTags(profile, "Test RGB");
  // sRGB's primaries adapted to D50; their sum is the white point.
  profile.add("rXYZ", xyzTag(0.4361, 0.2225, 0.0139));
  profile.add("gXYZ", xyzTag(0.3851, 0.7169, 0.0971));
  profile.add("bXYZ", xyzTag(0.1430, 0.0606, 0.7139));
  profile.add("rTRC", identityCurve());
  profile.add("gTRC", identityCurve());
  profile.add("bTRC", identityCurve());
  return profile.bytes();
}

std::string cmykProfile() {
  Profile profile("prtr", "CMYK", "Lab ");
  addCommonTags(profile, "Test CMYK");
  // To Lab: lightness falls with each ink; cyan and magenta, yellow and magenta pull a and b.
  std::vector<unsigned> toLab;
  // Corner bits are C, M, Y, K from high to low, so C varies slowest as lut8Tag's grid expects.
  // Corner 0 (no ink) gives L 255 with a and b at 128; corner 8 (cyan only) gives 140, 88, 78;
  // corner 15 gives 6, 148, 158.
  for (unsigned corner = 0; corner < 16; ++corner) {
    const unsigned c = corner >> 3 & 1, m = corner >> 2 & 1, y = corner >> 1 & 1, k = corner & 1;
    const double lightness = 255.0 * (1 - 0.45 * c) * (1 - 0.5 * m) * (1 - 0.1 * y) * (1 - 0.9 * k);
    toLab.push_back(static_cast<unsigned>(lightness));
    toLab.push_back(128 + 60 * m - 40 * c);
    toLab.push_back(128 + 80 * y - 50 * c);
  }
  profile.add("A2B0", lut8Tag(4, 3, toLab));
  // From Lab: lightness to black, a and b to magenta and yellow.
  std::vector<unsigned> fromLab;
  // Corner bits are L, a, b; each corner's inks are C 0, M from a, Y from b, and full K where L is
  // 0, so corner 0 gives 0, 0, 0, 255.
  for (unsigned corner = 0; corner < 8; ++corner) {
    const unsigned lightness = corner >> 2 & 1, a = corner >> 1 & 1, b = corner & 1;
    for (unsigned ink : {0u, a * 255, b * 255, (1 - lightness) * 255}) fromLab.push_back(ink);
  }
  profile.add("B2A0", lut8Tag(3, 4, fromLab));
  return profile.bytes();
}

std::string hexText(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0xF]);
    // A line break after every 32 bytes (64 digits) keeps lines short; the text ends with '>' even
    // for empty input.
    if (i % 32 == 31) text.push_back('\n');
  }
  return text + ">";
}

}  // namespace testicc
