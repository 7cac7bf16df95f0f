#include "core/save_tool.h"

#include <charconv>
#include <string_view>

#include "core/nrbf_reader.h"
#include "core/unlock_file.h"

namespace vt {

namespace {

constexpr std::string_view kUsage = "usage: vroomtrail save show FILE | vroomtrail save write FILE key=value...";

int failure(std::ostream& err, std::string_view message) {
  err << "save: " << message << '\n';
  return 2;
}

int show(const std::string& file, std::ostream& out, std::ostream& err) {
  const UnlockFileResult loaded = loadUnlockFile(file);
  if (!loaded) return failure(err, loaded.error);
  for (const auto& [key, value] : *loaded.table) out << key << '=' << value << '\n';
  return 0;
}

int write(const std::string& file, std::span<const std::string> pairs, std::ostream& err) {
  UnlockTable table;
  for (const std::string& pair : pairs) {
    const auto eq = pair.find('=');
    if (eq == std::string::npos) return failure(err, "\"" + pair + "\" is not key=value");
    const std::string_view key(pair.data(), eq);
    const std::string_view text(pair.data() + eq + 1, pair.size() - eq - 1);
    if (key.empty()) return failure(err, "\"" + pair + "\" has an empty key");
    if (!nrbf::isValidUtf8(key)) return failure(err, "\"" + pair + "\" has a key that is not UTF-8");
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
      return failure(err, "\"" + pair + "\" has a value that is not a 32-bit integer");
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
  if (args.size() >= 3 && args[0] == "write") return write(args[1], args.subspan(2), err);
  return failure(err, kUsage);
}

}  // namespace vt
