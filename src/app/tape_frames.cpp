/*
 * Copies what a run takes from outside between a GameHost and a tape. CaptureStart gathers the
 * options, preferences and data files for the start of the run, while CaptureFrame gathers one
 * frame's input, screen size and network, ad and background states. FeedFrame sets those frame
 * values on a host again, all but realSeconds, which it leaves to its caller. A value added to one
 * of the two frame functions needs its counterpart in the other, or the replay departs from the
 * recording.
 */
#include "app/tape_frames.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/replay/state_digest.h"

namespace ember::app {

namespace {

// A tape travels (a bug report carries it): the ad SDK's key stays home. The simulated network
// never reads it, so a key of the same form plays the same.
std::string WithoutSdkKey(std::string settings) {
    auto json = nlohmann::json::parse(settings, nullptr, false);
    if (json.is_discarded() || !json.contains("ads") || !json["ads"].contains("sdkKey") || !json["ads"]["sdkKey"].is_string()) {
        return settings;
    }
    // A reference into `json`, so assigning to `key` changes the document that dump writes below.
    std::string& key = json["ads"]["sdkKey"].get_ref<std::string&>();
    const std::string_view kMark = "redacted-";
    // The length is kept and the mark takes 9 characters: a 12-character key becomes
    // "redacted-xxx", one of 9 or fewer becomes all x's, and an empty key stays empty.
    key = key.size() > kMark.size() ? std::string(kMark) + std::string(key.size() - kMark.size(), 'x') : std::string(key.size(), 'x');
    return json.dump(2) + "\n";
}

}  // namespace

replay::TapeStart CaptureStart(GameHost& host, const Options& options) {
    replay::TapeStart start{.gameVersion = EMBER_VERSION,
                            .contentDigest = fmt::format("{:016x}", replay::ContentDigest(options.contentDir)),
                            .seed = options.seed,
                            .offline = options.offline,
                            .adFillRate = options.adFillRate,
                            .debug = options.debug,
                            .preferences = host.Prefs().Entries(),
                            .files = {}};
    for (const char* name : kTapedFiles) {
        std::ifstream in(host.Folder().Root() / name, std::ios::binary);
        // A file that cannot be opened is left out of the tape, which keeps it distinct from one
        // that is present but empty.
        if (!in) continue;
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (std::string_view(name) == "settings.json") bytes = WithoutSdkKey(std::move(bytes));
        start.files.push_back({name, std::move(bytes)});
    }
    return start;
}

replay::TapeFrame CaptureFrame(GameHost& host, float realSeconds) {
    InputQueue& input = host.Input();
    return {.realSeconds = realSeconds,
            .screenSize = host.GetRuntime().ScreenSize(),
            .pointers = input.Pending(),
            .texts = input.PendingText(),
            .heldAxes = input.HeldAxes(),
            .keyAxes = input.KeyAxes(),
            .isBackRequested = input.IsBackRequested(),
            .isNetworkReachable = host.Network().IsReachable(),
            .isAdFillEnabled = host.Ads().IsFillEnabled(),
            .isInBackground = host.Background().IsPaused()};
}

void FeedFrame(GameHost& host, const replay::TapeFrame& frame) {
    // Both Take results are dropped before the recorded input is pushed, so that live input does
    // not mix with the tape's.
    InputQueue& input = host.Input();
    (void)input.Take();
    (void)input.TakeText();
    for (const PointerInput& pointer : frame.pointers) input.Push(pointer);
    for (const TextInput& text : frame.texts) input.PushText(text);
    input.SetHeldAxes(frame.heldAxes);
    input.SetKeyAxes(frame.keyAxes);
    // RequestBack can only raise a request, so a live one is dropped first; otherwise a frame
    // recorded without it would still go back.
    input.DropUnclaimedBack();
    if (frame.isBackRequested) input.RequestBack();
    host.GetRuntime().SetScreenSize(frame.screenSize);
    host.Network().ForceReachable(frame.isNetworkReachable);
    host.Ads().SetFillEnabled(frame.isAdFillEnabled);
    BackgroundPause& background = host.Background();
    // Called only when the recorded state differs from the current one: a run of frames in the
    // background does not repeat Minimised.
    if (frame.isInBackground != background.IsPaused()) frame.isInBackground ? background.Minimised() : background.Restored();
}

}  // namespace ember::app
