#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the scope.
#include <filesystem>
#include <string_view>

namespace ember::testing {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "emberclash-test");
    /// In `base` instead of the system's temporary folder.
    TempFolder(std::string_view prefix, const std::filesystem::path& base);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace ember::testing
