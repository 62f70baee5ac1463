// SHA-1 and AES-CBC through OpenSSL's block functions (SHA1_Init, AES_cbc_encrypt, …): unlike the EVP
// interface they set up no library context and read no configuration file, which costs more than the
// digest of a short text, and they link only the code of the two algorithms.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "qen_plat/Sources/qenplatCrypt.h"

#include <openssl/aes.h>
#include <openssl/sha.h>

#include <cstring>
#include <memory>

#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace plat {

namespace {

constexpr size_t kBlock = 16;

// Zeroes bytes the compiler cannot leave out.
void wipe(void* bytes, size_t size) {
  if (size) explicit_bzero(bytes, size);
}

struct Wiped {
  std::string& text;
  ~Wiped() { wipe(text.data(), text.size()); }
};

// Runs whole blocks through AES-CBC; false when the key or vector is unusable or OpenSSL refuses.
bool cbc(const AESKey& key, const AESInitializationVector& vector, bool encrypt, const std::string& in,
         std::string& out) {
  const int32_t bits = key.keySize();
  if ((bits != 128 && bits != 192 && bits != 256) || vector.bytes().size() != kBlock || in.size() % kBlock)
    return false;
  AES_KEY schedule;
  const int made = encrypt ? AES_set_encrypt_key(key.bytes().data(), bits, &schedule)
                           : AES_set_decrypt_key(key.bytes().data(), bits, &schedule);
  if (made != 0) return false;
  unsigned char chain[kBlock];
  std::memcpy(chain, vector.bytes().data(), kBlock);
  out.assign(in.size(), '\0');
  AES_cbc_encrypt(reinterpret_cast<const unsigned char*>(in.data()), reinterpret_cast<unsigned char*>(out.data()),
                  in.size(), &schedule, chain, encrypt ? AES_ENCRYPT : AES_DECRYPT);
  wipe(&schedule, sizeof schedule);
  wipe(chain, sizeof chain);
  return true;
}

}  // namespace

AESKey::AESKey(const std::string& base64Key) {
  std::string decoded = utils::base64Decode(base64Key);
  Wiped wipe{decoded};
  if (decoded.size() != 16 && decoded.size() != 24 && decoded.size() != 32) return;
  keySize_ = static_cast<int32_t>(decoded.size() * 8);
  bytes_.assign(decoded.begin(), decoded.end());
}

AESKey::~AESKey() { wipe(bytes_.data(), bytes_.size()); }

AESInitializationVector::AESInitializationVector(const std::string& base64Vector) {
  const std::string decoded = utils::base64Decode(base64Vector);
  if (decoded.size() == kBlock) bytes_.assign(decoded.begin(), decoded.end());
}

AESInitializationVector::~AESInitializationVector() = default;

bool aesEncryptText(const AESKey& key, const AESInitializationVector& vector, const std::string& plainText,
                    std::string& cipherText) {
  std::string padded = plainText;
  Wiped wipe{padded};
  padded.resize((plainText.size() + kBlock) / kBlock * kBlock, '\0');
  std::string cipher;
  if (!cbc(key, vector, true, padded, cipher)) return false;
  cipherText = utils::base64Encode(cipher);
  return true;
}

bool aesDecryptText(const AESKey& key, const AESInitializationVector& vector, const std::string& cipherText,
                    std::string& plainText) {
  std::string cipher, plain;
  Wiped wipe{plain};
  if (!utils::base64Decode(cipherText, cipher) || !cbc(key, vector, false, cipher, plain)) return false;
  plainText.assign(plain.c_str());
  return true;
}

std::string sha1Hex(const std::string& bytes) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA_CTX context;
  if (!SHA1_Init(&context) || !SHA1_Update(&context, bytes.data(), bytes.size()) || !SHA1_Final(digest, &context))
    return {};
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : digest) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}

}  // namespace plat

namespace core {
namespace crypt {
namespace aes {

Key::Key(const std::string& base64Key) : key_(std::make_unique<plat::AESKey>(base64Key)) {}
Key::~Key() = default;

InitVector::InitVector(const std::string& base64Vector)
    : vector_(std::make_unique<plat::AESInitializationVector>(base64Vector)) {}
InitVector::~InitVector() = default;

}  // namespace aes
}  // namespace crypt
}  // namespace core
}  // namespace qen
