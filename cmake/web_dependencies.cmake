# The libraries of the web build: the C and C++ ones built for WebAssembly by
# scripts/web-deps into VT_WEB_PREFIX, the header-only ones from Debian's
# packages. Each is linked by its full path: emscripten's ports download from
# the internet, so none of its -l or -sUSE_ flags for them are used.
# The game catches its own errors (content, scripts, JSON): emscripten
# leaves exceptions uncatchable unless told otherwise. WebAssembly's own
# exceptions, not emscripten's JavaScript ones: those route every call that
# may throw out to JavaScript and back (a ride's frames 6 % slower, the start
# a fifth slower). Browsers have them since 2021-22; the page checks.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

set(VT_WEB_PREFIX "$ENV{VT_WEB_PREFIX}" CACHE PATH "The library prefix scripts/web-deps printed")
if(NOT EXISTS "${VT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VT_WEB_PREFIX (\"${VT_WEB_PREFIX}\") holds no library prefix: run scripts/web-deps and pass the path it prints as -DVT_WEB_PREFIX=PATH")
endif()

# The header-only packages, each through a folder of its own: /usr/include
# itself would bring the desktop's C library headers.
set(vt_web_headers ${CMAKE_BINARY_DIR}/web-headers)
foreach(dir glm nlohmann toml++ CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/deps")
  endif()
  file(MAKE_DIRECTORY ${vt_web_headers})
  if(NOT EXISTS ${vt_web_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${vt_web_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

function(vt_web_headers_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${vt_web_headers})
endfunction()
vt_web_headers_target(glm::glm)
vt_web_headers_target(nlohmann_json::nlohmann_json)
vt_web_headers_target(CLI11::CLI11)
vt_web_headers_target(vt_toml_headers)

# Bullet's three libraries, in link order.
add_library(vt_bullet INTERFACE)
target_include_directories(vt_bullet SYSTEM INTERFACE ${VT_WEB_PREFIX}/include/bullet)
target_link_libraries(vt_bullet INTERFACE ${VT_WEB_PREFIX}/lib/libBulletDynamics.a
                      ${VT_WEB_PREFIX}/lib/libBulletCollision.a ${VT_WEB_PREFIX}/lib/libLinearMath.a)

add_library(vt_md INTERFACE)
target_include_directories(vt_md SYSTEM INTERFACE ${VT_WEB_PREFIX}/include)
target_link_libraries(vt_md INTERFACE ${VT_WEB_PREFIX}/lib/libmd.a)

# What platform/sdl draws and plays with: SDL2 with its mixer and its text
# (FreeType shaped by HarfBuzz), on WebGL 2 as OpenGL ES 3.0.
add_library(vt_sdl2 INTERFACE)
target_include_directories(vt_sdl2 SYSTEM INTERFACE ${VT_WEB_PREFIX}/include/SDL2 ${VT_WEB_PREFIX}/include
                           ${vt_web_headers}/stb)
target_compile_options(vt_sdl2 INTERFACE -sUSE_SDL=0)
target_link_libraries(vt_sdl2 INTERFACE
  ${VT_WEB_PREFIX}/lib/libSDL2_ttf.a ${VT_WEB_PREFIX}/lib/libSDL2_mixer.a
  ${VT_WEB_PREFIX}/lib/libharfbuzz.a ${VT_WEB_PREFIX}/lib/libfreetype.a ${VT_WEB_PREFIX}/lib/libSDL2.a)
target_link_options(vt_sdl2 INTERFACE -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/sdl_web_deps.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=vt_sdl_web_deps)

# toml++ is compiled here as on the desktop; libc++ 13 reads no floating-point
# numbers with from_chars, so toml++ uses its own reader for them.
add_library(vt_toml STATIC ${CMAKE_CURRENT_LIST_DIR}/toml_implementation.cpp)
target_link_libraries(vt_toml PUBLIC vt_toml_headers)
target_compile_definitions(vt_toml PUBLIC TOML_HEADER_ONLY=0 TOML_FLOAT_CHARCONV=0)
target_compile_features(vt_toml PUBLIC cxx_std_17)

# ICU's common library for line breaking; its data holds the break rules and
# the Thai dictionary only (scripts/web-deps cuts it).
add_library(vt_icu INTERFACE)
target_include_directories(vt_icu SYSTEM INTERFACE ${VT_WEB_PREFIX}/include)
target_compile_definitions(vt_icu INTERFACE U_STATIC_IMPLEMENTATION)
target_link_libraries(vt_icu INTERFACE ${VT_WEB_PREFIX}/lib/libicuuc.a ${VT_WEB_PREFIX}/lib/libicudata.a)
