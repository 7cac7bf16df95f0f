#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vt {

// The SHA-256, in hexadecimal, of a content folder: every regular file below
// it, in the order of their paths, each as its path, its size and its bytes,
// so a renamed, added or changed file changes it. Nothing, with `error` set,
// when a file cannot be read.
std::optional<std::string> contentHash(const std::filesystem::path& folder, std::string* error);

// The kind of backend this build is. Its floating point is the backend's
// own (the web's differs from the native one), so a recording rides the
// same only on its own kind.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kBackendKind = "web";
#else
inline constexpr const char* kBackendKind = "native";
#endif

}  // namespace vt
