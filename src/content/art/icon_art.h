#pragma once
// The program's icon, as the desktop shows it: a flame on an ember-red tile.
#include "platform/render/bitmap.h"

namespace ember::art {

inline constexpr int kIconSize = 256;

/// The icon painted at `size` x `size` pixels (premultiplied, rows from the top).
render::Bitmap PaintIcon(int size = kIconSize);

}  // namespace ember::art
