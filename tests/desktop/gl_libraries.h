#pragma once

#include <dlfcn.h>
#include <link.h>

namespace vt::desktop_test {

// SDL unloads the GL driver with the window, and what the driver keeps for
// the life of the process would then look leaked. Pinning the libraries loaded
// so far keeps that memory reachable for the leak checker.
inline void pinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace vt::desktop_test
