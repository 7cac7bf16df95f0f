#pragma once

#include <filesystem>
#include <string>

namespace vt {

// The game's own id for this device (a machine's real ids stay private): 16
// lower-case hexadecimal digits, made at random once and kept in `device_id`
// in the data folder; a file holding anything else is replaced. Without a
// folder the id lasts this launch only.
std::string loadOrMakeDeviceId(const std::filesystem::path& folder);

}  // namespace vt
