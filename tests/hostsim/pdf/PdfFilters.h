// Encoders of the filters a content stream may use, each writing its data with its end-of-data mark,
// for content a test writes whole or cut short.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace pdftest {

inline uint32_t adler32(const std::string& data) {
  uint32_t a = 1, b = 0;
  for (const unsigned char c : data) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

inline std::string withAdler32(std::string zlib, const std::string& data) {
  const uint32_t sum = adler32(data);
  for (int shift = 24; shift >= 0; shift -= 8) zlib += static_cast<char>(sum >> shift & 0xff);
  return zlib;
}

// Deflate with the fixed Huffman codes, every byte a literal: compressed data, as producers write.
inline std::string flate(const std::string& data) {
  std::string out = "\x78\x01";
  unsigned bits = 0;
  int count = 0;
  const auto put = [&](unsigned value, int length) {
    for (int i = 0; i < length; ++i) {
      bits |= (value >> i & 1u) << count;
      if (++count == 8) {
        out += static_cast<char>(bits);
        bits = 0;
        count = 0;
      }
    }
  };
  const auto code = [&](unsigned value, int length) {
    for (int i = length - 1; i >= 0; --i) put(value >> i & 1u, 1);
  };
  put(1, 1);  // the last block
  put(1, 2);  // fixed codes
  for (const unsigned char c : data) c <= 143 ? code(0x30 + c, 8) : code(0x190 + c - 144, 9);
  code(0, 7);  // the block's end
  if (count) out += static_cast<char>(bits);
  return withAdler32(out, data);
}

// Deflate in one stored block.
inline std::string storedFlate(const std::string& data) {
  const size_t n = data.size();
  std::string out = "\x78\x01\x01";
  out += {static_cast<char>(n & 0xff), static_cast<char>(n >> 8), static_cast<char>(~n & 0xff),
          static_cast<char>(~n >> 8 & 0xff)};
  return withAdler32(out + data, data);
}

// LZW of 9-bit literal codes, the table cleared every 200 of them.
inline std::string lzw(const std::string& data) {
  std::string out;
  unsigned long bits = 0;
  int count = 0;
  const auto put = [&](unsigned code) {
    bits = bits << 9 | code;
    for (count += 9; count >= 8; count -= 8) out += static_cast<char>(bits >> (count - 8) & 0xff);
  };
  for (size_t i = 0; i < data.size(); ++i) {
    if (i % 200 == 0) put(256);
    put(static_cast<unsigned char>(data[i]));
  }
  put(257);
  if (count) out += static_cast<char>(bits << (8 - count) & 0xff);
  return out;
}

inline std::string runLength(const std::string& data) {
  std::string out;
  for (size_t at = 0; at < data.size(); at += 128)
    out += static_cast<char>(std::min<size_t>(128, data.size() - at) - 1) + data.substr(at, 128);
  return out + "\x80";
}

inline std::string asciiHex(const std::string& data) {
  std::string out;
  for (const unsigned char c : data) out += "0123456789ABCDEF"[c >> 4] + std::string(1, "0123456789ABCDEF"[c & 15]);
  return out + ">";
}

inline std::string ascii85(const std::string& data) {
  std::string out;
  for (size_t at = 0; at < data.size(); at += 4) {
    const size_t n = std::min<size_t>(4, data.size() - at);
    uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i) word = word << 8 | (i < n ? static_cast<unsigned char>(data[at + i]) : 0u);
    char group[5];
    for (int i = 4; i >= 0; --i, word /= 85) group[i] = static_cast<char>('!' + word % 85);
    out.append(group, n + 1);
  }
  return out + "~>";
}

// The first half of encoded data, its end-of-data mark and what follows it cut off.
inline std::string cut(const std::string& encoded) { return encoded.substr(0, encoded.size() / 2); }

}  // namespace pdftest
