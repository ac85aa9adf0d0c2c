#include "base/StatsDigits.h"

#include <cstdint>
#include <new>
#include <vector>

#include "platform/linux/Image.h"

namespace sg {

namespace {

constexpr int kImageWide = 999;
constexpr int kImageHigh = 54;
constexpr int kCellWide = 12;
constexpr int kCellHigh = 32;
constexpr char kFirstChar = '.';
// Glyphs are 5 x 7 dots, each dot 2 x 2 pixels, placed inside the cell.
constexpr int kDot = 2;
constexpr int kGlyphLeft = 1;
constexpr int kGlyphTop = 9;

struct Glyph {
    char character;
    const char* rows[7];
};

// Every character the three statistics texts can show.
constexpr Glyph kGlyphs[] = {
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'c', {".....", ".....", ".###.", "#....", "#....", "#...#", ".###."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
    {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
    {'t', {".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."}},
    {'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
};

}  // namespace

Image* makeStatsDigitsImage() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kImageWide) * kImageHigh * 4, 0);
    for (const Glyph& glyph : kGlyphs) {
        const int cellLeft = (glyph.character - kFirstChar) * kCellWide;
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                if (glyph.rows[row][column] != '#') continue;
                for (int dy = 0; dy < kDot; ++dy) {
                    for (int dx = 0; dx < kDot; ++dx) {
                        const int x = cellLeft + kGlyphLeft + column * kDot + dx;
                        const int y = kGlyphTop + row * kDot + dy;
                        uint8_t* pixel = &pixels[(static_cast<size_t>(y) * kImageWide + x) * 4];
                        pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
                    }
                }
            }
        }
    }
    static_assert(kCellHigh <= kImageHigh, "one row of cells");

    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    if (!image->loadRawRgba(pixels.data(), static_cast<ptrdiff_t>(pixels.size()), kImageWide, kImageHigh, 8, true)) {
        image->release();
        return nullptr;
    }
    return image;
}

}  // namespace sg
