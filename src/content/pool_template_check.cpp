/*
 * Checks pool templates by copying each into a scratch scene and inspecting the copy's own object.
 * The scene is local, so it is gone on every return.
 */
#include "content/pool_template_check.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "units/auto_destroy_ps.h"

namespace ember::content {

std::optional<LoadError> FindSelfDestroyingTemplate(const std::vector<core::ObjectToPool>& pool, Runtime& runtime) {
    Scene offStage(runtime, "TemplateCheck");  // never started: its objects are built and dropped
    for (const core::ObjectToPool& entry : pool) {
        if (entry.objectTemplate == nullptr) continue;
        const GameObject& copy = Instantiate(*entry.objectTemplate, offStage, nullptr);
        if (copy.GetComponent<units::AutoDestroyPS>() != nullptr) {
            // The entry's name goes into `field`, so the message reads "object templates: name:
            // reason".
            return LoadError{"object templates", entry.name,
                             "AutoDestroyPS on the template's own object: the pool keeps every copy, so no copy may "
                             "destroy itself"};
        }
    }
    return std::nullopt;
}

}  // namespace ember::content
