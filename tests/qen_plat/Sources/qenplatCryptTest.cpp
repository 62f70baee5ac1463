/*
 * Checks the SHA-1 and AES helpers against known answers and against their own round trips. Keys,
 * vectors and cipher texts travel base64-encoded, so the tests build raw bytes with fromHex and
 * wrap them with base64Encode. The AES tests pin several behaviours: zero padding to the next
 * whole block, plain text cut at its first zero byte, and invalid keys, vectors or cipher texts
 * failing while the output string stays as it was.
 */
#include "qen_plat/Sources/qenplatCrypt.h"

#include <gtest/gtest.h>

#include <string>

#include "qen_plat/Sources/qenplatString.h"

namespace {

using namespace qen::plat;
using qen::utils::base64Decode;
using qen::utils::base64Encode;

// Turns each pair of hex digits into one byte, so "2b7e" gives the two bytes 0x2b and 0x7e.
std::string fromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

TEST(Sha1Hex, MatchesPublishedDigests) {
  EXPECT_EQ(sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  // A million-byte input runs the digest over many blocks rather than just one.
  EXPECT_EQ(sha1Hex(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// NIST SP 800-38A, F.2.1, F.2.3 and F.2.5.
const std::string kVectorIV = "000102030405060708090a0b0c0d0e0f";
const std::string kVectorPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
struct Vector {
  const char* key;
  const char* cipher;
} const kVectors[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
    {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
     "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
    {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
};

TEST(AesText, MatchesPublishedCbcVectors) {
  const AESInitializationVector iv(base64Encode(fromHex(kVectorIV)));
  const std::string plain = fromHex(kVectorPlain);
  for (const auto& v : kVectors) {
    const AESKey key(base64Encode(fromHex(v.key)));
    // keySize counts bits and each hex digit holds four, so a 32-digit key is 128 and a 64-digit
    // key is 256.
    EXPECT_EQ(key.keySize(), static_cast<int32_t>(std::string(v.key).size() * 4));
    std::string cipher;
    ASSERT_TRUE(aesEncryptText(key, iv, plain, cipher)) << v.key;
    const std::string bytes = base64Decode(cipher);
    ASSERT_EQ(bytes.size(), 80u);  // a whole block of zeros follows a block-aligned text
    // The 80 bytes are 64 of text followed by 16 of padding, and only the text part is compared
    // with the vector.
    EXPECT_EQ(bytes.substr(0, 64), fromHex(v.cipher)) << v.key;

    std::string decrypted;
    // The 64-byte vector, given without any padding block, still decrypts back to the full plain
    // text.
    ASSERT_TRUE(aesDecryptText(key, iv, base64Encode(fromHex(v.cipher)), decrypted));
    EXPECT_EQ(decrypted, plain);
  }
}

class AesRoundTrip : public ::testing::Test {
 protected:
  AESKey key{base64Encode(std::string(32, '\x5A'))};
  AESInitializationVector iv{base64Encode(std::string(16, '\x01'))};
};

TEST_F(AesRoundTrip, PadsToTheNextBlockAndDecryptsBack) {
  // Each pair is a plain length and the base64 length of its cipher. Lengths 0, 1 and 15 pad to
  // one 16-byte block, which encodes as 24 characters. Lengths 16 and 17 pad to 32 bytes, or 44
  // characters. Length 100 pads to 112 bytes, or 152 characters.
  const std::pair<size_t, size_t> lengths[] = {{0, 24}, {1, 24}, {15, 24}, {16, 44}, {17, 44}, {100, 152}};
  for (const auto& l : lengths) {
    const std::string plain(l.first, 'p');
    // back starts non-empty, so the check shows that decryption replaces the output rather than
    // appending to it.
    std::string cipher, back = "stale";
    ASSERT_TRUE(aesEncryptText(key, iv, plain, cipher));
    EXPECT_EQ(cipher.size(), l.second) << l.first;
    ASSERT_TRUE(aesDecryptText(key, iv, cipher, back));
    EXPECT_EQ(back, plain);
  }
}

TEST_F(AesRoundTrip, PlainTextIsCutAtItsFirstZeroByte) {
  std::string cipher, back;
  // The padding is zeros, so decrypted text ends at its first zero byte and anything after it in
  // the plain text is lost.
  ASSERT_TRUE(aesEncryptText(key, iv, std::string("ab\0cd", 5), cipher));
  ASSERT_TRUE(aesDecryptText(key, iv, cipher, back));
  EXPECT_EQ(back, "ab");
}

TEST_F(AesRoundTrip, InvalidKeysVectorsAndCipherTextsFailWithoutTouchingTheOutput) {
  // Twenty bytes is not an AES key length, so the key reports size 0 and holds no bytes, and empty
  // or non-base64 text does the same.
  const AESKey badKey(base64Encode(std::string(20, 'k')));
  EXPECT_EQ(badKey.keySize(), 0);
  EXPECT_TRUE(badKey.bytes().empty());
  EXPECT_EQ(AESKey("").keySize(), 0);
  EXPECT_EQ(AESKey("not base64!").keySize(), 0);
  // A vector one byte short of 16 or one byte over holds no bytes.
  EXPECT_TRUE(AESInitializationVector(base64Encode(std::string(15, 'v'))).bytes().empty());
  EXPECT_TRUE(AESInitializationVector(base64Encode(std::string(17, 'v'))).bytes().empty());
  const AESInitializationVector noVector("");

  std::string good;
  ASSERT_TRUE(aesEncryptText(key, iv, "text", good));
  struct Case {
    const AESKey& key;
    const AESInitializationVector& iv;
    std::string cipher;
  } cases[] = {
      {badKey, iv, good},
      {key, noVector, good},
      {key, iv, base64Encode(std::string(15, 'c'))},  // not whole blocks
      {key, iv, good.substr(0, 20)},                  // cut to 15 bytes
      {key, iv, "*" + good},                          // not base64
  };
  for (const auto& c : cases) {
    // Each case starts from the same marker, so any write to the output by a failing call would
    // show.
    std::string out = "untouched";
    EXPECT_FALSE(aesDecryptText(c.key, c.iv, c.cipher, out)) << c.cipher;
    EXPECT_EQ(out, "untouched");
  }
  std::string out = "untouched";
  // Encryption also fails with an invalid key or an empty vector, and it leaves its output alone.
  EXPECT_FALSE(aesEncryptText(badKey, iv, "text", out));
  EXPECT_FALSE(aesEncryptText(key, noVector, "text", out));
  EXPECT_EQ(out, "untouched");
}

}  // namespace
