#pragma once
// A typed announcement: the folder that owns a change declares the event, the folders above
// subscribe to it, and the owner announces without knowing who listens. Subscribers run at once,
// in the order they subscribed, inside Announce; they live as long as the announcer (both are
// parts of one scene), so there is no unsubscribing.
#include <functional>
#include <utility>
#include <vector>

namespace ember::core {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Announce(Args... args) const {
        for (const Handler& handler : handlers_) handler(args...);
    }
    [[nodiscard]] bool HasSubscribers() const { return !handlers_.empty(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace ember::core
