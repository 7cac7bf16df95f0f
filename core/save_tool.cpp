/*
 * Prints an unlock file's table as text and builds such a file from key=value arguments.
 * runSaveTool picks the command by its first word, and failures leave through failure with status
 * 2. unescapeKey undoes escapeKey, so a pair that show printed can be given back to write.
 */
#include "core/save_tool.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "core/nrbf_reader.h"
#include "core/unlock_file.h"
#include "platform/engine/debug_log.h"

namespace vt {

namespace {

constexpr std::string_view kUsage = "usage: vroomtrail save show FILE | vroomtrail save write FILE [key=value...]";

int failure(std::ostream& err, std::string_view message) {
  err << "save: " << escapeControls(message) << '\n';  // it may quote a file's name
  return 2;
}

constexpr char kHex[] = "0123456789ABCDEF";

// One line a pair however odd the key: a backslash, '=' and control bytes
// are escaped, so the first bare '=' always ends the key.
std::string escapeKey(std::string_view key) {
  std::string out;
  for (const char c : key) {
    // Where char is signed, a byte such as 0xC3 would be negative, pass the test below 0x20 and
    // index kHex out of bounds.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '=': out += "\\="; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Takes uppercase digits only, as kHex has them, and gives -1 for the rest. strchr also finds the
// closing NUL, which would otherwise read as 16.
int hexValue(char c) {
  const char* at = std::strchr(kHex, c);
  return c != '\0' && at ? static_cast<int>(at - kHex) : -1;
}

// The key of "key=value" with the escapes show writes undone, and where its
// value begins; nullopt for an escape show never writes.
std::optional<std::pair<std::string, std::size_t>> unescapeKey(std::string_view pair) {
  std::string key;
  for (std::size_t i = 0; i < pair.size(); ++i) {
    const char c = pair[i];
    // For a\=b=5 the escaped '=' was consumed below, so this stops at index 4 with key "a=b" and
    // value start 5.
    if (c == '=') return std::pair{key, i + 1};
    if (c != '\\') {
      key += c;
      continue;
    }
    if (++i == pair.size()) return std::nullopt;
    switch (pair[i]) {
      case '\\': key += '\\'; break;
      case '=': key += '='; break;
      case 'n': key += '\n'; break;
      case 'r': key += '\r'; break;
      case 't': key += '\t'; break;
      case 'x': {
        // A digit past the end counts as -1, so a cut-off \x1 is refused; \x1F gives 1 * 16 + 15 =
        // 31.
        const int hi = i + 1 < pair.size() ? hexValue(pair[i + 1]) : -1;
        const int lo = i + 2 < pair.size() ? hexValue(pair[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        key += static_cast<char>(hi * 16 + lo);
        // Skips both digits; the loop's own ++i then leaves the second one.
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  // No bare '=' was met: npos lets write report this apart from a bad escape.
  return std::pair{key, std::string_view::npos};
}

int show(const std::string& file, std::ostream& out, std::ostream& err) {
  const UnlockFileResult loaded = loadUnlockFile(file);
  if (!loaded) return failure(err, loaded.error);
  for (const auto& [key, value] : *loaded.table) out << escapeKey(key) << '=' << value << '\n';
  return 0;
}

// The file is saved only after every pair has passed, so a bad one leaves it as it was.
int write(const std::string& file, std::span<const std::string> pairs, std::ostream& err) {
  UnlockTable table;
  for (const std::string& pair : pairs) {
    const auto parsed = unescapeKey(pair);
    if (!parsed) return failure(err, "\"" + escapeKey(pair) + "\" has a key with a bad escape");
    const auto& [key, valueAt] = *parsed;
    if (valueAt == std::string_view::npos) return failure(err, "\"" + escapeKey(pair) + "\" is not key=value");
    const std::string_view text = std::string_view(pair).substr(valueAt);
    if (key.empty()) return failure(err, "\"" + escapeKey(pair) + "\" has an empty key");
    // An \xHH escape can form any byte, and the decoder refuses a key that is not UTF-8, so such a
    // file could not be loaded again.
    if (!nrbf::isValidUtf8(key)) return failure(err, "\"" + escapeKey(pair) + "\" has a key that is not UTF-8");
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so end must reach the end of the
    // text: 12x yields 12 but is refused. 2147483648 sets ec, and a leading '+' or space is not
    // accepted.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
      return failure(err, "\"" + escapeKey(pair) + "\" has a value that is not a 32-bit integer");
    }
    table.addOrUpdate(key, value);
  }
  std::string error;
  if (!saveUnlockFile(file, table, &error)) return failure(err, error);
  return 0;
}

}  // namespace

int runSaveTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() == 2 && args[0] == "show") return show(args[1], out, err);
  // No pair at all writes an empty table, which is a valid file.
  if (args.size() >= 2 && args[0] == "write") return write(args[1], args.subspan(2), err);
  return failure(err, kUsage);
}

}  // namespace vt
