#pragma once
// Which on-demand sprite sheets should have a texture, counted in frames rather than seconds so
// it is the same on any machine and in tests. A sheet becomes resident the frame one of its
// sprites is drawn and stays so until it has gone kSheetKeepFrames frames undrawn: a panel opened
// and closed again and again keeps its texture instead of uploading it each time.
//
// Usage, once per frame: Use(sheet) for each on-demand sheet the frame draws (upload when it says
// so, before the draw), then Advance() once the frame is over, drawn or not (delete what it returns).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ember::render {

inline constexpr std::int64_t kSheetKeepFrames = 120;  // two seconds at the target's 60 frames a second

class SheetResidency {
public:
    explicit SheetResidency(std::int64_t keepFrames = kSheetKeepFrames);

    /// The sheet is drawn in this frame. True when it was not resident: make its texture now.
    bool Use(std::size_t sheet);
    /// Ends the frame: the sheets that have now gone keepFrames frames undrawn, no longer resident.
    std::vector<std::size_t> Advance();
    [[nodiscard]] bool IsResident(std::size_t sheet) const;

private:
    struct Entry {
        bool isResident = false;
        std::int64_t lastDrawn = 0;  // frame number
    };
    std::int64_t keepFrames_;
    std::int64_t frame_ = 0;
    std::vector<Entry> sheets_;  // by sheet index
};

}  // namespace ember::render
