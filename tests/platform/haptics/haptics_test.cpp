/*
 * Checks that a pulse is recorded and sent to the output only while the "vibration" preference is
 * on, read at each Vibrate call so that a change takes effect at once.
 */
#include <gtest/gtest.h>

#include "platform/haptics/haptics.h"
#include "platform/prefs/memory_preferences.h"

namespace ember {
namespace {

TEST(Haptics, PulsesPlayOnlyWhileTheVibrationPreferenceIsOn) {
    prefs::MemoryPreferences preferences;
    Haptics haptics(preferences);
    std::vector<HapticPulse> rumbled;
    haptics.SetOutput([&](const HapticPulse& pulse) { rumbled.push_back(pulse); });

    haptics.Vibrate(50, 2);  // the key is absent: reads 0
    preferences.SetInt("vibration", 1);
    haptics.Vibrate(75, 3);
    haptics.Vibrate(150, 2, true);
    preferences.SetInt("vibration", 0);
    haptics.Vibrate(50, 2);

    // The first and last calls, made with the preference at 0, leave no trace.
    const std::vector<HapticPulse> expected{{75, 3, false}, {150, 2, true}};
    EXPECT_EQ(haptics.Played(), expected);
    EXPECT_EQ(rumbled, expected);
}

}  // namespace
}  // namespace ember
