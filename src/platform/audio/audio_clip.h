#pragma once
// A clip as the game names it: what an AudioSource plays and for how long. The samples themselves
// live with the front end, which finds them by name.
#include <string>

namespace ember {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // s
    bool operator==(const AudioClip&) const = default;
};

}  // namespace ember
