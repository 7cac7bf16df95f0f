#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 over bytes given in pieces (libmd's, the same library as the MD5).
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void update(std::string_view bytes);
  Sha256Digest finish();

 private:
  alignas(8) unsigned char context_[256];
};

Sha256Digest sha256(std::string_view bytes);
std::string hexOf(const Sha256Digest& digest);

}  // namespace vt
