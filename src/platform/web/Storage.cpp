#include "platform/web/Storage.h"

#include <emscripten.h>

namespace platform::web {

void Persist() {
  // The page mounts the storage and copies it (index.html: persist).
  EM_ASM({
    if (Module.persist) Module.persist();
  });
}

}  // namespace platform::web
