#pragma once
// A small file system of its own (tmpfs) at a fresh temporary folder, for tests of a full disk or
// a read-only folder: root ignores permission bits, but not a full or read-only mount. Mounting
// needs the right to (root, outside a locked-down container); where it is refused, IsMounted()
// is false and the folder is an ordinary one, so a test can fall back or skip.
#include <cstddef>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace ember::testing {

class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();  // unmounts, then removes the folder
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool IsMounted() const { return mounted_; }
    [[nodiscard]] const std::string& WhyNotMounted() const { return whyNot_; }
    [[nodiscard]] const std::filesystem::path& Path() const { return root_; }

    /// Takes every free byte with a filler file (`filler` in the root); mounted disks only.
    void Fill();
    /// Remounts it read-only; false (with WhyNotMounted) when refused.
    bool MakeReadOnly();

private:
    TempFolder holder_;
    std::filesystem::path root_;
    bool mounted_ = false;
    std::string whyNot_;
};

}  // namespace ember::testing
