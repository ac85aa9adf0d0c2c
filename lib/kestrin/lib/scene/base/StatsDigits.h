#pragma once
// The statistics labels' glyph image: 999 x 54 RGBA, cells of 12 x 32 starting at '.'.

namespace sg {

class Image;

// A new image (reference count 1), or null when it cannot be made.
Image* makeStatsDigitsImage();

}  // namespace sg
