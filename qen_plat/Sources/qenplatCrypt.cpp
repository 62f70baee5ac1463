// SHA-1 through the digest's own functions (SHA1_Init, …): unlike EVP_Digest they set up no library
// context and read no configuration file, which costs more than the digest of a short text.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "qen_plat/Sources/qenplatCrypt.h"

#include <openssl/evp.h>
#include <openssl/sha.h>
#include <string.h>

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

const EVP_CIPHER* cbcCipher(int32_t keySize) {
  switch (keySize) {
    case 128: return EVP_aes_128_cbc();
    case 192: return EVP_aes_192_cbc();
    case 256: return EVP_aes_256_cbc();
    default: return nullptr;
  }
}

// Runs whole blocks through AES-CBC; false when the key or vector is unusable or OpenSSL refuses.
bool cbc(const AESKey& key, const AESInitializationVector& vector, bool encrypt, const std::string& in,
         std::string& out) {
  if (key.keySize() == 0 || vector.bytes().size() != kBlock || in.size() % kBlock) return false;
  const EVP_CIPHER* cipher = cbcCipher(key.keySize());
  if (!cipher) return false;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&::EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  out.assign(in.size(), '\0');
  int written = 0, finalWritten = 0;
  auto* target = reinterpret_cast<unsigned char*>(out.data());
  return context &&
         EVP_CipherInit_ex(context.get(), cipher, nullptr, key.bytes().data(), vector.bytes().data(),
                           encrypt ? 1 : 0) &&
         EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
         EVP_CipherUpdate(context.get(), target, &written, reinterpret_cast<const unsigned char*>(in.data()),
                          static_cast<int>(in.size())) &&
         EVP_CipherFinal_ex(context.get(), target + written, &finalWritten) &&
         static_cast<size_t>(written + finalWritten) == in.size();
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
