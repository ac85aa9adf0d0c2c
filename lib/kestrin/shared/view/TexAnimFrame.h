#pragma once
// One frame of a sprite sheet: its rectangle in the sheet, its place in the untrimmed source and
// how it was packed.

#include "common/JsonMap.h"

namespace Vrn {

struct TexAnimFrame {
    float x = 0, y = 0, w = 0, h = 0;                        // "frame", sheet pixels
    float sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;  // "spriteSourceSize"
    float sizeW = 0, sizeH = 0;                              // "sourceSize"
    bool rotated = false;
    bool trimmed = false;

    // A "frames" element; missing numbers read as 0.
    static TexAnimFrame fromJson(const JsonMap& json)
    {
        TexAnimFrame frame;
        const JsonMap rect = json.getMap("frame");
        frame.x = rect.getFloatOr("x", 0);
        frame.y = rect.getFloatOr("y", 0);
        frame.w = rect.getFloatOr("w", 0);
        frame.h = rect.getFloatOr("h", 0);
        frame.rotated = json.getBoolOr("rotated", false);
        const JsonMap source = json.getMap("spriteSourceSize");
        frame.trimmed = !source.isEmpty();
        if (frame.trimmed) {
            frame.sourceX = source.getFloatOr("x", 0);
            frame.sourceY = source.getFloatOr("y", 0);
            frame.sourceW = source.getFloatOr("w", 0);
            frame.sourceH = source.getFloatOr("h", 0);
            const JsonMap size = json.getMap("sourceSize");
            frame.sizeW = size.getFloatOr("w", 0);
            frame.sizeH = size.getFloatOr("h", 0);
        }
        return frame;
    }
};

}  // namespace Vrn
