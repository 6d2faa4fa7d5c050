#include "app/web/WebStorage.h"

#include <emscripten.h>

namespace {

void (*whenReady)() = nullptr;

EM_JS(void, hexhold_storage_open, (const char* folder),
      { Module.hexholdStorage.open(UTF8ToString(folder)); })

EM_JS(void, hexhold_storage_keep, (), { Module.hexholdStorage.keep(); })

}  // namespace

// Called by the page's storage code once the folder is read in.
extern "C" EMSCRIPTEN_KEEPALIVE void hexhold_storage_ready() {
  if (void (*ready)() = whenReady) {
    whenReady = nullptr;
    ready();
  }
}

void WebStorage::Open(const char* folder, void (*ready)()) {
  whenReady = ready;
  hexhold_storage_open(folder);
}

void WebStorage::Keep() {
  hexhold_storage_keep();
}
