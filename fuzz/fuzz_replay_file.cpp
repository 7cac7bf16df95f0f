// Feeds arbitrary bytes to the replay reader. Recordings are shared between
// players, so a file is anyone's: it must be read or refused, never read
// past its end. The bytes are taken as the sections of a file whose magic,
// version and whole-file check are right (so the sections' reading is what
// is tested), and once more as a whole file as given. What is read must
// write and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/replay/replay_file.h"
#include "platform/replay/sha256.h"

namespace {

void check(std::string_view bytes) {
  const auto [replay, error] = vt::decodeReplay(bytes);
  if (!replay) {
    if (error.what.empty()) __builtin_trap();
    return;
  }
  const auto [again, error2] = vt::decodeReplay(vt::encodeReplay(*replay));
  if (!again) __builtin_trap();
  if (again->header != replay->header || again->state != replay->state || again->sections != replay->sections ||
      again->input.size() != replay->input.size()) {
    __builtin_trap();
  }
  for (std::size_t i = 0; i < replay->input.size(); ++i) {
    if (vt::scriptLine(again->input[i]) != vt::scriptLine(replay->input[i])) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view given(reinterpret_cast<const char*>(data), size);
  std::string file = "VTREPLAY";
  file += static_cast<char>(vt::Replay::kFormatVersion);
  file += given;
  const vt::Sha256Digest digest = vt::sha256(file);
  file.append(reinterpret_cast<const char*>(digest.data()), digest.size());
  check(file);
  check(given);
  return 0;
}
