#pragma once
// Places rectangles in a sheet of fixed width, each where its top can be highest, on the lowest
// rows free below what is placed already (the skyline), leftmost on a tie: a short rectangle
// fills the room beside and below taller ones rather than opening a new shelf. Rectangles come
// with their gutter already added; a border of free pixels stays along the left and top edges.
// Placement only: the pixels are the caller's.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace ember::render {

class SkylinePacker {
public:
    /// `width` and `maxHeight` in pixels; `border` pixels stay free along the left and top edges.
    SkylinePacker(int width, int maxHeight, int border);

    /// The top-left corner for a `size` rectangle, now taken; nothing (and nothing taken) when no
    /// place is left for it.
    std::optional<glm::ivec2> Place(glm::ivec2 size);
    /// Rows from the top down to the bottom of the lowest rectangle placed.
    [[nodiscard]] int UsedRows() const { return usedRows_; }
    [[nodiscard]] int Width() const { return width_; }

private:
    struct Span {
        int x = 0;      // first column
        int width = 0;  // columns
        int y = 0;      // first free row below the rectangles placed above these columns
    };
    [[nodiscard]] std::optional<glm::ivec2> FindPlace(glm::ivec2 size) const;
    void Occupy(glm::ivec2 at, glm::ivec2 size);

    int width_ = 0;
    int maxHeight_ = 0;
    int usedRows_ = 0;
    std::vector<Span> skyline_;  // left to right, covering every column from the border on
};

}  // namespace ember::render
