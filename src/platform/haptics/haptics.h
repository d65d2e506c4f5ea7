#pragma once
// The game's haptics wrapper: one-shot vibrations of a length and an amplitude. Every request is
// skipped while the preference "vibration" reads 0 (absent reads 0 too). The front end turns
// requests into rumble where the device has it; headless runs keep them for tests to read.
#include <cstdint>
#include <functional>
#include <vector>

namespace ember {

namespace prefs { class Preferences; }

struct HapticPulse {
    std::int32_t milliseconds = 0;
    std::int32_t amplitude = 0;  // the plugin's scale: 1 (light) .. 255 (strong)
    bool cancel = false;         // cut a pulse that is still running before this one
    bool operator==(const HapticPulse&) const = default;
};

class Haptics {
public:
    explicit Haptics(prefs::Preferences& preferences) : preferences_(preferences) {}

    void Vibrate(std::int32_t milliseconds, std::int32_t amplitude, bool cancel = false);

    /// Where played pulses go (the window's rumble); none: they are only recorded.
    void SetOutput(std::function<void(const HapticPulse&)> output) { output_ = std::move(output); }
    /// Every pulse played since the start (or the last Clear), in order.
    [[nodiscard]] const std::vector<HapticPulse>& Played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    prefs::Preferences& preferences_;  // borrowed: the program owns the store
    std::function<void(const HapticPulse&)> output_;
    std::vector<HapticPulse> played_;
};

}  // namespace ember
