/*
 * Stamps each drawn sheet with the current frame number, and at each frame's end drops those whose
 * stamp has grown too old.
 */
#include "platform/render/sheet_residency.h"

namespace ember::render {

SheetResidency::SheetResidency(std::int64_t keepFrames) : keepFrames_(keepFrames) {}

bool SheetResidency::Use(std::size_t sheet) {
    if (sheets_.size() <= sheet) sheets_.resize(sheet + 1);
    Entry& entry = sheets_[sheet];
    const bool isNew = !entry.isResident;
    entry = {true, frame_};
    return isNew;
}

std::vector<std::size_t> SheetResidency::Advance() {
    ++frame_;
    std::vector<std::size_t> dropped;
    for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
        Entry& entry = sheets_[sheet];
        // With keepFrames_ at 120, a sheet last drawn in frame 10 is dropped when the count
        // reaches 131.
        if (entry.isResident && frame_ - entry.lastDrawn > keepFrames_) {
            entry.isResident = false;
            dropped.push_back(sheet);
        }
    }
    return dropped;
}

bool SheetResidency::IsResident(std::size_t sheet) const { return sheet < sheets_.size() && sheets_[sheet].isResident; }

}  // namespace ember::render
