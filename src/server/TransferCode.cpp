/*
 * Draws transfer codes, brings typed ones to their stored form, and derives two things from a
 * code: the digest a store finds it by and the AES-256-GCM key that seals a secret. Digest, Seal
 * and Unseal hash the code's exact characters, so typed text must go through Canonical first.
 * Sealed bytes are laid out as a 12-byte nonce, the ciphertext and a 16-byte tag, which Seal and
 * Unseal must agree on.
 */
#include "server/TransferCode.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>
#include <stdexcept>

namespace tumblor::server {

namespace {

constexpr int kNonceBytes = 12, kTagBytes = 16;

// Separate uses of the one code: the lookup digest reveals nothing of the sealing key.
TokenDigest SealKey(std::string_view code) { return Secrets::Sha256("tumblor transfer key:" + std::string(code)); }

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() {
  // The deleter frees the context on every way out, the throws and early returns of Seal and
  // Unseal included.
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) throw std::runtime_error("no cipher context");
  return context;
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

}  // namespace

std::string TransferCode::New() {
  // One byte is drawn per character: byte 42 gives 42 % 32 = 10, the letter C.
  const std::string random = Secrets::RandomBytes(kLength);
  std::string code;
  // 256 is a multiple of 32: the low five bits of a random byte are uniform.
  for (char byte : random) code += kAlphabet[static_cast<unsigned char>(byte) % kAlphabet.size()];
  return code;
}

std::optional<std::string> TransferCode::Canonical(std::string_view typed) {
  std::string code;
  for (char c : typed) {
    // Separators are skipped before the length test, so they may also follow the eighth character:
    // "abcd-2345 " becomes ABCD2345.
    if (c == ' ' || c == '-') continue;
    // toupper is undefined for a negative char, hence the cast to unsigned.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (kAlphabet.find(upper) == std::string_view::npos || code.size() == kLength) return std::nullopt;
    code += upper;
  }
  if (code.size() != kLength) return std::nullopt;
  return code;
}

TokenDigest TransferCode::Digest(std::string_view code) {
  // Changing this prefix would leave the codes already stored impossible to find.
  return Secrets::Sha256("tumblor transfer code:" + std::string(code));
}

std::string TransferCode::Seal(std::string_view secret, std::string_view code) {
  const TokenDigest key = SealKey(code);
  std::string sealed = Secrets::RandomBytes(kNonceBytes);
  // GCM ciphertext is as long as its plaintext, so a 40-byte secret seals to 12 + 40 + 16 = 68
  // bytes. The nonce already drawn stays in front.
  sealed.resize(kNonceBytes + secret.size() + kTagBytes);
  CipherContext context = NewContext();
  int length = 0;
  // No nonce length is set because 12 bytes is GCM's default. The tag can be fetched only after
  // the final step.
  if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), Bytes(sealed)) != 1 ||
      EVP_EncryptUpdate(context.get(), Bytes(sealed) + kNonceBytes, &length, Bytes(secret),
                        static_cast<int>(secret.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), Bytes(sealed) + kNonceBytes + length, &length) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes,
                          Bytes(sealed) + kNonceBytes + secret.size()) != 1)
    throw std::runtime_error("sealing failed");
  return sealed;
}

std::optional<std::string> TransferCode::Unseal(std::string_view sealed, std::string_view code) {
  // This also keeps the unsigned subtraction below from wrapping round.
  if (sealed.size() < kNonceBytes + kTagBytes) return std::nullopt;
  const TokenDigest key = SealKey(code);
  const size_t size = sealed.size() - kNonceBytes - kTagBytes;
  std::string secret(size, '\0');
  std::string tag(sealed.substr(kNonceBytes + size));
  CipherContext context = NewContext();
  int length = 0;
  // The tag must be set before the final step, which checks it. Until that passes the decrypted
  // bytes are unproven, so a failure returns nothing of them.
  if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), Bytes(sealed)) != 1 ||
      EVP_DecryptUpdate(context.get(), Bytes(secret), &length, Bytes(sealed) + kNonceBytes, static_cast<int>(size)) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, Bytes(tag)) != 1 ||
      EVP_DecryptFinal_ex(context.get(), Bytes(secret) + length, &length) != 1)
    return std::nullopt;
  return secret;
}

}  // namespace tumblor::server
