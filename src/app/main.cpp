#include <cstdio>
#include <iostream>
#include <string_view>

#include "app/game_host.h"
#include "app/options.h"
#include "app/save_tool.h"
#include "app/scenario_runner.h"
#include "platform/log/log.h"
#include "platform/runtime/headless_host.h"

namespace {

using namespace ember;

constexpr int kUsageError = 2;

int RunScenario(app::GameHost& host, const script::Script& script) {
    app::ScenarioRunner runner(host, std::cout);
    host.Boot();
    return runner.Run(script);
}

// Until the window exists the game runs headless: it boots, loads the game scene and stops.
int RunWithoutWindow(app::GameHost& host) {
    host.Boot();
    for (int frame = 0; frame < 600 && !host.GetRuntime().QuitStatus(); ++frame) host.RunFrame(kHeadlessFrameTime);
    log::Linef("Scene {} after 10 s", host.GetRuntime().ActiveScene().Name());
    return host.GetRuntime().QuitStatus().value_or(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "save") return app::RunSaveTool(argc, argv);
    const app::ParsedOptions parsed = app::ParseOptions(argc, argv);
    if (parsed.exitStatus) return *parsed.exitStatus;
    const app::Options& options = parsed.options;
    if (options.showVersion) {
        std::printf("emberclash %s\n", EMBER_VERSION);
        return 0;
    }

    std::optional<script::Script> script;
    if (options.script) {
        auto parsedScript = script::ParseScriptFile(*options.script);
        if (auto* error = std::get_if<script::ParseError>(&parsedScript)) {
            std::fprintf(stderr, "%s\n", error->Message().c_str());
            return kUsageError;
        }
        script = std::move(std::get<script::Script>(parsedScript));
    }

    auto folder = files::DataFolder::Open(options.dataDir.value_or(std::filesystem::path{}));
    if (auto* error = std::get_if<files::FolderError>(&folder)) {
        std::fprintf(stderr, "%s\n", error->Message().c_str());
        return kUsageError;
    }
    const files::DataFolder& dataFolder = std::get<files::DataFolder>(folder);
    log::OpenFile(dataFolder.LogFile());

    app::GameHost host(options, dataFolder);
    if (script) {
        app::ScenarioRunner::ApplySetupPrefs(*script, host.Prefs());
        return RunScenario(host, *script);
    }
    return RunWithoutWindow(host);
}
