#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>

#include <fmt/format.h>

#include "app/content_folder.h"
#include "app/game_host.h"
#include "app/icon_file.h"
#include "app/options.h"
#include "app/save_tool.h"
#include "app/scenario_runner.h"
#include "app/window_runner.h"
#include "platform/log/log.h"

namespace {

using namespace ember;

constexpr int kUsageError = 2;

int RunHeadless(const app::Options& options, const files::DataFolder& folder, const script::Script& script) {
    app::GameHost host(options, folder);
    app::ScenarioRunner::ApplySetupPrefs(script, host.Prefs());
    app::HeadlessDriver driver(host);
    app::ScenarioRunner runner(host, driver, std::cout);
    host.Boot();
    return runner.Run(script);
}

}  // namespace

int main(int argc, char** argv) {
    const auto mainStart = std::chrono::steady_clock::now();
    if (argc > 1 && std::string_view(argv[1]) == "save") return app::RunSaveTool(argc, argv);
    const app::ParsedOptions parsed = app::ParseOptions(argc, argv);
    if (parsed.exitStatus) return *parsed.exitStatus;
    app::Options options = parsed.options;
    if (options.showVersion) {
        std::printf("emberclash %s\n", EMBER_VERSION);
        return 0;
    }
    if (options.iconFile) {
        const std::string error = app::WriteIconFile(*options.iconFile);
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        return error.empty() ? 0 : 1;
    }

    const auto content = app::FindContentFolder(options.contentDir, app::ProgramFile(argv[0]));
    if (const auto* error = std::get_if<std::string>(&content)) {
        std::fprintf(stderr, "emberclash: %s\n", error->c_str());
        return kUsageError;
    }
    options.contentDir = std::get<std::filesystem::path>(content);

    std::optional<script::Script> script;
    if (options.script) {
        auto parsedScript = script::ParseScriptFile(*options.script);
        if (auto* error = std::get_if<script::ParseError>(&parsedScript)) {
            fmt::print(stderr, "{}\n", error->Message());  // the message may hold any byte of the file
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

    if (options.headless) return RunHeadless(options, dataFolder, *script);
    return app::RunInWindow({.options = options, .folder = dataFolder, .script = script ? &*script : nullptr, .mainStart = mainStart});
}
