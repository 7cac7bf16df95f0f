/*
 * Escapes each line once, as it is written, and keeps that form, so lines(), contains and the sink
 * all see the same text. A sink set late is first given the kept lines, oldest first.
 */
#include "platform/engine/debug_log.h"

#include <algorithm>

namespace vt {

namespace {

// At this many lines the older half (2048) goes in one erase, so the shift of the rest is paid
// once in 2048 writes, not on each.
constexpr size_t kKeptLines = 4096;

// Bytes of the UTF-8 sequence that starts at `at`, or 0 when none does
// (a stray continuation byte, an overlong or cut sequence, a surrogate).
size_t utf8Length(std::string_view s, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  char32_t value = 0;
  // 0xC0 and 0xC1 could only start overlong forms, so beginning at 0xC2 leaves no overlong check
  // to make for two bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
  } else {
    return 0;
  }
  // Must come before the loop, which would otherwise read past the end of a cut sequence.
  if (at + length > s.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (byte(at + i) & 0x3Fu);
  }
  const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
  return length;
}

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xFu];
}

}  // namespace

std::string escapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c < 0x80) {
      switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: appendHex(out, "\\x", c, 2);
      }
      ++i;
      continue;
    }
    const size_t length = utf8Length(text, i);
    if (length == 0) {
      appendHex(out, "\\x", c, 2);
      // Steps over the one bad byte only, so what follows is still read: E2 41 comes out as \xe2A.
      ++i;
    } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      appendHex(out, "\\u", static_cast<unsigned char>(text[i + 1]), 4);  // U+0080..U+009F
      i += 2;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

void DebugLog::write(std::string_view line) {
  if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
  lines_.push_back(escapeControls(line));
  // The sink gets a view of the kept string, which a later write may move or drop; a sink that
  // needs it longer has to copy it.
  if (sink_) sink_(lines_.back());
}

void DebugLog::setSink(std::function<void(std::string_view)> sink) {
  sink_ = std::move(sink);
  if (sink_) {
    for (const std::string& line : lines_) sink_(line);
  }
}

bool DebugLog::contains(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace vt
