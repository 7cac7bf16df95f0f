#pragma once
// The game's compact files (replays, rider paths) write whole numbers in
// 7 bits a byte, low bits first, the top bit saying another byte follows;
// signed ones zigzagged first, so a small change either way is one byte.
// The reader checks every step against the bytes it was given and says
// false rather than reading past them, as files from outside must be read.

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

class ByteWriter {
 public:
  void byte(uint8_t b) { out_ += static_cast<char>(b); }
  void number(uint64_t v) {
    while (v >= 0x80) {
      byte(static_cast<uint8_t>((v & 0x7F) | 0x80));
      v >>= 7;
    }
    byte(static_cast<uint8_t>(v));
  }
  void signedNumber(int64_t v) { number((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  // The size, then the bytes.
  void sized(std::string_view bytes) {
    number(bytes.size());
    out_ += bytes;
  }
  void raw(std::string_view bytes) { out_ += bytes; }
  const std::string& bytes() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view in) : in_(in) {}
  bool done() const { return at_ >= in_.size(); }
  size_t left() const { return in_.size() - at_; }
  bool byte(uint8_t& b) {
    if (done()) return false;
    b = static_cast<uint8_t>(in_[at_++]);
    return true;
  }
  // False at the end of the bytes, or past ten bytes (no 64-bit number).
  bool number(uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b = 0;
      if (!byte(b)) return false;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool signedNumber(int64_t& v) {
    uint64_t u = 0;
    if (!number(u)) return false;
    v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    return true;
  }
  // A size and that many bytes, viewed in place; false when they are not all there.
  bool sized(std::string_view& out) {
    uint64_t size = 0;
    if (!number(size) || size > left()) return false;
    out = in_.substr(at_, size);
    at_ += size;
    return true;
  }

 private:
  std::string_view in_;
  size_t at_ = 0;
};

}  // namespace vt
