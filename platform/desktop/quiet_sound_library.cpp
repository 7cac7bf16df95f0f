#include "platform/desktop/quiet_sound_library.h"

#include <dlfcn.h>

namespace vt {
namespace {

// The shape of ALSA's error handler; declared here so the game needs no ALSA
// headers and no link to it (SDL loads the library itself, at run time).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietSoundLibraryErrors() {
  // Kept loaded: SDL's own dlopen of the library then finds this instance,
  // with the handler set.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsaError);
}

}  // namespace vt
