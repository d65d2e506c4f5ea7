#include "platform/files/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's script (web/storage.js) runs one copy at a time and queues the next.
EM_JS(void, ember_persist_data_folder, (), {
    if (Module.emberPersist) Module.emberPersist();
});
#endif

namespace ember::files {

void PersistToBrowserStorage() {
#ifdef __EMSCRIPTEN__
    ember_persist_data_folder();
#endif
}

}  // namespace ember::files
