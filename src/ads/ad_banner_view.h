#pragma once
// The banner as the game draws it: a strip at the bottom of the screen, shown exactly while the
// ad mediation layer reports the banner unit as showing. What the strip holds is content's.
#include <string>
#include <utility>

#include "platform/runtime/component.h"

namespace ember::ads {

class AdBannerView : public Behaviour {
public:
    AdBannerView(GameObject& object, GameObject& strip, std::string unitId)
        : Behaviour(object), strip_(strip), unitId_(std::move(unitId)) {}

protected:
    void OnStart() override { Follow(); }
    void OnFrame() override { Follow(); }

private:
    void Follow();

    GameObject& strip_;
    std::string unitId_;
};

}  // namespace ember::ads
