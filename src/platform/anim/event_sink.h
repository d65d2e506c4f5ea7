#pragma once
// The callback through which an animator reports its events.
#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>

namespace ember::anim {

/// Receives the operation name of each animation event as it fires. It borrows the callable it is
/// made from (so making one never allocates): pass a lambda straight into the call that uses it,
/// and keep any named callable alive for as long as the sink. A default sink drops the events.
class EventSink {
public:
    EventSink() = default;

    template <typename Callable>
        requires(!std::same_as<std::remove_cvref_t<Callable>, EventSink> &&
                 std::invocable<Callable&, std::string_view>)
    EventSink(Callable&& callable)  // NOLINT(google-explicit-constructor): a lambda converts
        : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call_(&Call<std::remove_reference_t<Callable>>) {}

    void operator()(std::string_view operation) const {
        if (call_ != nullptr) call_(callable_, operation);
    }

private:
    template <typename Callable>
    static void Call(void* callable, std::string_view operation) {
        (*static_cast<Callable*>(callable))(operation);
    }

    void* callable_ = nullptr;  // borrowed; its constness is restored by Call's Callable type
    void (*call_)(void*, std::string_view) = nullptr;
};

}  // namespace ember::anim
