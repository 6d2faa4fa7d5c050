#include "app/client/AlsaMessages.h"

#include <dlfcn.h>

namespace {

// ALSA's snd_lib_error_handler_t.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void Drop(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AlsaMessages::Silence() {
  // The handle is kept: the library must stay loaded with the handler set.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) {
    return;
  }
  if (void* set = dlsym(alsa, "snd_lib_error_set_handler")) {
    reinterpret_cast<SetErrorHandler>(set)(Drop);
  }
}
