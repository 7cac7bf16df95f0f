/*
 * Computes SHA-256 with libmd, whose context is built inside the object's own byte buffer, so the
 * header need not include the library. Construction starts the hash, update feeds it in order, and
 * finish comes last; sha256 does all three for bytes already in one piece.
 */
#include "platform/replay/sha256.h"

#include <sys/types.h>

#include <sha2.h>

#include <new>

namespace vt {

static_assert(sizeof(SHA2_CTX) <= 256, "the context's room in Sha256 is too small");

namespace {
SHA2_CTX& context(unsigned char* room) { return *std::launder(reinterpret_cast<SHA2_CTX*>(room)); }
}  // namespace

Sha256::Sha256() {
  new (context_) SHA2_CTX;
  SHA256Init(&context(context_));
}

Sha256::~Sha256() = default;

void Sha256::update(std::string_view bytes) {
  SHA256Update(&context(context_), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

Sha256Digest Sha256::finish() {
  Sha256Digest out{};
  SHA256Final(out.data(), &context(context_));
  return out;
}

Sha256Digest sha256(std::string_view bytes) {
  Sha256 h;
  h.update(bytes);
  return h.finish();
}

std::string hexOf(const Sha256Digest& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(64);
  for (const std::uint8_t b : digest) {
    // High half first: 0x3a gives '3', then 'a'.
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

}  // namespace vt
