// SHA-1 digests and AES-CBC text encryption. Keys, initialisation vectors and cipher texts travel
// as base64 text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qen {
namespace plat {

// A 128-, 192- or 256-bit key; invalid (size 0, no bytes) unless the text decodes to 16, 24 or 32
// bytes. The bytes are wiped when the key goes.
class AESKey {
 public:
  explicit AESKey(const std::string& base64Key);
  virtual ~AESKey();

  int32_t keySize() const { return keySize_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  AESKey(const AESKey&) = delete;
  AESKey& operator=(const AESKey&) = delete;

  int32_t keySize_ = 0;
  std::vector<uint8_t> bytes_;
};

// 16 bytes, or none unless the text decodes to exactly 16 bytes.
class AESInitializationVector {
 public:
  explicit AESInitializationVector(const std::string& base64Vector);
  virtual ~AESInitializationVector();

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Zero-pads the text to the next multiple of 16 bytes above its length (always 1 to 16 zero bytes)
// and encrypts it. False, with cipherText untouched, for an invalid key or vector.
bool aesEncryptText(const AESKey& key, const AESInitializationVector& vector, const std::string& plainText,
                    std::string& cipherText);
// The decrypted bytes up to the first zero byte. False, with plainText untouched, for an invalid key
// or vector, a cipher text that is not base64, or one whose length is not a multiple of 16.
bool aesDecryptText(const AESKey& key, const AESInitializationVector& vector, const std::string& cipherText,
                    std::string& plainText);

// 40 lower-case hexadecimal digits.
std::string sha1Hex(const std::string& bytes);

}  // namespace plat

namespace core {
namespace crypt {
namespace aes {

class Key {
 public:
  explicit Key(const std::string& base64Key);
  virtual ~Key();

 private:
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  std::unique_ptr<plat::AESKey> key_;
};

class InitVector {
 public:
  explicit InitVector(const std::string& base64Vector);
  virtual ~InitVector();

 private:
  InitVector(const InitVector&) = delete;
  InitVector& operator=(const InitVector&) = delete;

  std::unique_ptr<plat::AESInitializationVector> vector_;
};

}  // namespace aes
}  // namespace crypt
}  // namespace core
}  // namespace qen
