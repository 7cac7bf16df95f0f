add_library(vt_warnings INTERFACE)
target_compile_options(vt_warnings INTERFACE -Wall -Wextra -Wpedantic)
# g++ 12 at -O3 reports std::string appends as overlapping copies (its bug
# 105329): a false alarm that would fail -Werror builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vt_warnings INTERFACE -Wno-restrict)
endif()
# The web build's clang 14 with libc++ 13 has the coroutine types only as
# std::experimental, which it warns about at every routine.
if(EMSCRIPTEN)
  target_compile_options(vt_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
if(VT_WERROR)
  target_compile_options(vt_warnings INTERFACE -Werror)
endif()
if(VT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
