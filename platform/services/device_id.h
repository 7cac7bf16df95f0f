#pragma once

#include <filesystem>
#include <string>

namespace vt {

class DebugLog;

// The game's own id for this device (a machine's real ids stay private): 16
// lower-case hexadecimal digits, made at random once and kept in `device_id`
// in the data folder. The game's own file holds the id and a line end,
// nothing else; anything else there (another text, a link, a pipe, a device)
// is moved aside for a look later, never read through or waited on, and
// replaced, and `log` says so. Without a folder the id lasts this launch only.
std::string loadOrMakeDeviceId(const std::filesystem::path& folder, DebugLog& log);

}  // namespace vt
