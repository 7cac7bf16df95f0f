/*
 * Turns a Replay into one block of bytes and back. The layout is a magic word, a version byte,
 * named sections, an empty name as the end mark, and a SHA-256 over all that comes before it.
 * Reading goes from the outside in: magic, length, checksum, version, then the sections, so that
 * each failure gets its own kind of error and no section is parsed from bytes whose checksum does
 * not match.
 */
#include "platform/replay/replay_file.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/byte_codec.h"
#include "platform/replay/input_codec.h"
#include "platform/replay/sha256.h"
#include "platform/storage/atomic_file.h"

namespace vt {

namespace {

constexpr std::string_view kMagic = "VTREPLAY";
// The size of a SHA-256 digest in bytes.
constexpr size_t kTrailer = 32;

void putSection(ByteWriter& out, std::string_view name, std::string_view bytes) {
  out.sized(name);
  out.sized(bytes);
}

std::string encodeState(const std::vector<std::pair<std::string, std::string>>& files) {
  ByteWriter out;
  out.number(files.size());
  for (const auto& [name, bytes] : files) {
    out.sized(name);
    out.sized(bytes);
  }
  return out.take();
}

// A stored file's name is a plain name in the data folder: nothing that
// climbs out of the scratch folder a replay writes it to.
bool plainName(std::string_view name) {
  // The zero byte is refused as well, since a file system call would end the name there.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::optional<std::vector<std::pair<std::string, std::string>>> decodeState(std::string_view bytes) {
  ByteReader c(bytes);
  uint64_t count = 0;
  // Each file takes up some bytes, so a count above the size of the data cannot be true.
  if (!c.number(count) || count > bytes.size()) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> files;
  for (uint64_t i = 0; i < count; ++i) {
    std::string_view name, data;
    if (!c.sized(name) || !c.sized(data) || !plainName(name)) return std::nullopt;
    files.emplace_back(std::string(name), std::string(data));
  }
  // Bytes left over after the last file make the whole state unreadable.
  if (!c.done()) return std::nullopt;
  return files;
}

using Result = std::pair<std::optional<Replay>, ReplayReadError>;

Result failed(ReplayReadError::Kind kind, std::string what) { return {std::nullopt, {kind, std::move(what)}}; }

}  // namespace

// Finds only the additional sections; header, state and input have fields of their own. The first
// match wins, and the pointer holds until the sections change.
const std::string* Replay::section(const std::string& name) const {
  for (const auto& [n, bytes] : sections) {
    if (n == name) return &bytes;
  }
  return nullptr;
}

std::string encodeReplay(const Replay& replay) {
  ByteWriter out;
  out.raw(kMagic);
  out.byte(static_cast<uint8_t>(Replay::kFormatVersion));
  // A command line's text may be no UTF-8; it is kept replaced rather than lost.
  putSection(out, "header", replay.header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  putSection(out, "state", encodeState(replay.state));
  putSection(out, "input", encodeInput(replay.input));
  // A section name must not be empty here, as the reader would take it for the end mark and refuse
  // the file.
  for (const auto& [name, bytes] : replay.sections) putSection(out, name, bytes);
  out.number(0);  // the sections' end: a name of no bytes
  // Taken over everything written so far, magic and version included, so nothing may be added
  // between this line and the digest.
  const Sha256Digest check = sha256(out.bytes());
  out.raw(std::string_view(reinterpret_cast<const char*>(check.data()), check.size()));
  return out.take();
}

Result decodeReplay(std::string_view bytes) {
  using K = ReplayReadError::Kind;
  if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
    return failed(K::NotAReplay, "not a replay file");
  }
  // The shortest length let through is 8 + 1 + 32 = 41 bytes, which keeps the subtraction and the
  // version byte below within bounds.
  if (bytes.size() < kMagic.size() + 1 + kTrailer) return failed(K::Damaged, "damaged: cut short");
  const std::string_view body = bytes.substr(0, bytes.size() - kTrailer);
  const Sha256Digest check = sha256(body);
  if (std::memcmp(check.data(), bytes.data() + body.size(), kTrailer) != 0) {
    return failed(K::Damaged, "damaged: its whole-file check does not match (cut short or changed)");
  }
  const int version = static_cast<uint8_t>(body[kMagic.size()]);
  // Comes after the checksum, so another format is told apart from damage only if it keeps the
  // magic, the place of the version byte and the digest at the end.
  if (version != Replay::kFormatVersion) {
    return failed(K::NewerFormat, "a replay of format " + std::to_string(version) + "; this game reads format " +
                                      std::to_string(Replay::kFormatVersion));
  }
  ByteReader c(body.substr(kMagic.size() + 1));
  Replay replay;
  bool sawHeader = false, sawState = false, sawInput = false, ended = false;
  while (!c.done()) {
    std::string_view name, data;
    if (!c.sized(name)) return failed(K::Damaged, "damaged: a section cut short");
    if (name.empty()) {
      ended = true;
      break;
    }
    if (!c.sized(data)) return failed(K::Damaged, "damaged: the section \"" + std::string(name) + "\" cut short");
    if (name == "header" && !sawHeader) {
      // With exceptions turned off, bad JSON gives a discarded value, which is no object and so
      // fails the next test.
      replay.header = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
      if (!replay.header.is_object()) return failed(K::Damaged, "damaged: the header is no JSON object");
      sawHeader = true;
    } else if (name == "state" && !sawState) {
      auto state = decodeState(data);
      if (!state) return failed(K::Damaged, "damaged: the stored state cannot be read");
      replay.state = std::move(*state);
      sawState = true;
    } else if (name == "input" && !sawInput) {
      std::string error;
      auto input = decodeInput(data, &error);
      if (!input) return failed(K::Damaged, "damaged: the input: " + error);
      replay.input = std::move(*input);
      sawInput = true;
    } else {
      // An unknown section, or a second one of a known name, is kept as it is, so decoding and
      // encoding again does not lose it. The copies are needed because name and data only point
      // into the input.
      replay.sections.emplace_back(std::string(name), std::string(data));
    }
  }
  // The end mark must be present and be the last thing before the digest; bytes after it are
  // refused, as is a file without any one of the three required sections.
  if (!ended || !c.done() || !sawHeader || !sawState || !sawInput) {
    return failed(K::Damaged, "damaged: its sections are incomplete");
  }
  return {std::move(replay), {}};
}

Result readReplayFile(const std::filesystem::path& file) {
  std::string error;
  // The size limit applies while reading, before any of the content is looked at.
  const std::optional<std::string> bytes = readWholeFile(file, &error, kMaxReplayBytes);
  if (!bytes) return failed(ReplayReadError::Kind::Unreadable, "cannot be read: " + error);
  return decodeReplay(*bytes);
}

bool writeReplayFile(const std::filesystem::path& file, const Replay& replay, std::string* error) {
  // The replay is encoded in full before the file is touched.
  return writeFileAtomically(file, encodeReplay(replay), error);
}

}  // namespace vt
