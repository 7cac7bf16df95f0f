# Every library here is a Debian 12 package that scripts/deps installs.
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(tomlplusplus CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(vt_bullet INTERFACE)
target_link_libraries(vt_bullet INTERFACE PkgConfig::BULLET)

# libmd's MD5 (the ad manager's test device id); small enough to build for the web too.
pkg_check_modules(MD REQUIRED IMPORTED_TARGET libmd)
add_library(vt_md INTERFACE)
target_link_libraries(vt_md INTERFACE PkgConfig::MD)

if(VT_DESKTOP)
  # What platform/sdl draws and plays with; a browser has it too.
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer SDL2_ttf glesv2)
  add_library(vt_sdl2 INTERFACE)
  target_link_libraries(vt_sdl2 INTERFACE PkgConfig::SDL2)
  target_include_directories(vt_sdl2 INTERFACE /usr/include/stb)
  # ICU's line break iterator, for where a line of text may end in any script
  # (platform/sdl/line_breaks.cpp alone uses it).
  pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
  add_library(vt_icu INTERFACE)
  target_link_libraries(vt_icu INTERFACE PkgConfig::ICU)
  # What only the Linux desktop has (platform/desktop).
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  add_library(vt_fontconfig INTERFACE)
  target_link_libraries(vt_fontconfig INTERFACE PkgConfig::FONTCONFIG)
  find_package(CURL REQUIRED)
  add_library(vt_curl INTERFACE)
  target_link_libraries(vt_curl INTERFACE CURL::libcurl)
endif()

# toml++ is built here from the package's headers instead of linking the
# package's library, which reads every number through a string stream: with
# from_chars the content is read several times faster at start-up.
add_library(vt_toml STATIC ${CMAKE_CURRENT_LIST_DIR}/toml_implementation.cpp)
get_target_property(vt_toml_includes tomlplusplus::tomlplusplus INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(vt_toml SYSTEM PUBLIC ${vt_toml_includes})
target_compile_definitions(vt_toml PUBLIC TOML_HEADER_ONLY=0 TOML_FLOAT_CHARCONV=1)
target_compile_features(vt_toml PUBLIC cxx_std_17)
