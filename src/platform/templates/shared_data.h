#pragma once
// Keeps data alive as long as the object it sits on: a scene's content (templates the pool
// borrows, for one) lives exactly as long as the scene.
#include <memory>

#include "platform/runtime/component.h"

namespace ember {

class SharedData : public Component {
public:
    SharedData(GameObject& object, std::shared_ptr<const void> data) : Component(object), data_(std::move(data)) {}

private:
    std::shared_ptr<const void> data_;
};

}  // namespace ember
