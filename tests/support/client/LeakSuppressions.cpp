// The client tests open real windows on a virtual display: SDL, Xlib and Mesa's GLX and software
// drivers keep a few small allocations for the life of the process, which the leak checker would
// report as ours. They are named here, and the two Mesa libraries, which are unloaded with each
// window, are kept in memory so the leak checker can tell whose allocations those are.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2\n"
         "leak:libX11\n"
         "leak:libGLX_mesa\n"
         "leak:swrast_dri\n"
         "leak:libLLVM\n"
         "leak:libdbus\n";
}

namespace {

const bool kDriversKept = [] {
  bool kept = false;
  for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    kept = dlopen(library, RTLD_LAZY | RTLD_NODELETE | RTLD_LOCAL) != nullptr || kept;
  }
  return kept;
}();

}  // namespace
