#include "qen_plat/Sources/qenplatCrypt.h"

#include <openssl/evp.h>
#include <string.h>

#include <memory>

#include "platform/win/SharedLibrary.h"
#include "platform/win/WinDebug.h"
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

// The OpenSSL functions used here. The library is loaded on first use: a life that encrypts nothing
// does not load it.
#define QEN_CRYPTO_FUNCTIONS(X) \
  X(EVP_aes_128_cbc) \
  X(EVP_aes_192_cbc) \
  X(EVP_aes_256_cbc) \
  X(EVP_CIPHER_CTX_new) \
  X(EVP_CIPHER_CTX_free) \
  X(EVP_CipherInit_ex) \
  X(EVP_CIPHER_CTX_set_padding) \
  X(EVP_CipherUpdate) \
  X(EVP_CipherFinal_ex)

struct CryptoApi {
#define QEN_CRYPTO_MEMBER(function) decltype(&::function) function = nullptr;
  QEN_CRYPTO_FUNCTIONS(QEN_CRYPTO_MEMBER)
#undef QEN_CRYPTO_MEMBER
};

// The loaded library, or null when it cannot be loaded (the cause is written to the debug output once).
const CryptoApi* crypto() {
  static const CryptoApi* const api = [] {
    static CryptoApi loaded;
#define QEN_CRYPTO_SYMBOL(function) {#function, reinterpret_cast<void**>(&loaded.function)},
    const winstub::LibrarySymbol symbols[] = {QEN_CRYPTO_FUNCTIONS(QEN_CRYPTO_SYMBOL)};
#undef QEN_CRYPTO_SYMBOL
    const std::string error = winstub::loadLibrarySymbols("libcrypto.so.3", symbols);
    if (error.empty()) return &loaded;
    OutputDebugStringA(("Encryption is unavailable: " + error + "\n").c_str());
    return static_cast<CryptoApi*>(nullptr);
  }();
  return api;
}

const EVP_CIPHER* cbcCipher(const CryptoApi& api, int32_t keySize) {
  switch (keySize) {
    case 128: return api.EVP_aes_128_cbc();
    case 192: return api.EVP_aes_192_cbc();
    case 256: return api.EVP_aes_256_cbc();
    default: return nullptr;
  }
}

// Runs whole blocks through AES-CBC; false when the key or vector is unusable or OpenSSL refuses.
bool cbc(const AESKey& key, const AESInitializationVector& vector, bool encrypt, const std::string& in,
         std::string& out) {
  if (key.keySize() == 0 || vector.bytes().size() != kBlock || in.size() % kBlock) return false;
  const CryptoApi* api = crypto();
  const EVP_CIPHER* cipher = api ? cbcCipher(*api, key.keySize()) : nullptr;
  if (!cipher) return false;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&::EVP_CIPHER_CTX_free)> context(api->EVP_CIPHER_CTX_new(),
                                                                            api->EVP_CIPHER_CTX_free);
  out.assign(in.size(), '\0');
  int written = 0, finalWritten = 0;
  auto* target = reinterpret_cast<unsigned char*>(out.data());
  return context &&
         api->EVP_CipherInit_ex(context.get(), cipher, nullptr, key.bytes().data(), vector.bytes().data(),
                                encrypt ? 1 : 0) &&
         api->EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
         api->EVP_CipherUpdate(context.get(), target, &written, reinterpret_cast<const unsigned char*>(in.data()),
                               static_cast<int>(in.size())) &&
         api->EVP_CipherFinal_ex(context.get(), target + written, &finalWritten) &&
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

// Computed here: every plug-in life names a window by a digest, and that should not cost loading
// libcrypto.
std::string sha1Hex(const std::string& bytes) {
  auto rotate = [](uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); };
  std::string message = bytes;
  const uint64_t bitLength = static_cast<uint64_t>(bytes.size()) * 8;
  message.push_back('\x80');
  while (message.size() % 64 != 56) message.push_back('\0');
  for (int shift = 56; shift >= 0; shift -= 8) message.push_back(static_cast<char>(bitLength >> shift));
  uint32_t state[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  for (size_t chunk = 0; chunk < message.size(); chunk += 64) {
    uint32_t words[80];
    for (int i = 0; i < 16; ++i) {
      words[i] = 0;
      for (int j = 0; j < 4; ++j) words[i] = (words[i] << 8) | static_cast<uint8_t>(message[chunk + 4 * i + j]);
    }
    for (int i = 16; i < 80; ++i) words[i] = rotate(words[i - 3] ^ words[i - 8] ^ words[i - 14] ^ words[i - 16], 1);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i) {
      uint32_t mix = 0, constant = 0;
      if (i < 20) {
        mix = (b & c) | (~b & d);
        constant = 0x5A827999;
      } else if (i < 40) {
        mix = b ^ c ^ d;
        constant = 0x6ED9EBA1;
      } else if (i < 60) {
        mix = (b & c) | (b & d) | (c & d);
        constant = 0x8F1BBCDC;
      } else {
        mix = b ^ c ^ d;
        constant = 0xCA62C1D6;
      }
      const uint32_t next = rotate(a, 5) + mix + e + constant + words[i];
      e = d;
      d = c;
      c = rotate(b, 30);
      b = a;
      a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint32_t word : state)
    for (int shift = 28; shift >= 0; shift -= 4) hex.push_back(kDigits[(word >> shift) & 15]);
  return hex;
}

}  // namespace plat

namespace core {
namespace crypt {
namespace aes {

Key::Key(const std::string& base64Key) : key_(new plat::AESKey(base64Key)) {}
Key::~Key() { delete key_; }

InitVector::InitVector(const std::string& base64Vector) : vector_(new plat::AESInitializationVector(base64Vector)) {}
InitVector::~InitVector() { delete vector_; }

}  // namespace aes
}  // namespace crypt
}  // namespace core
}  // namespace qen
