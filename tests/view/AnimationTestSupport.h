#pragma once
// Generated sprite sheets for the frame-animation tests.

#include <string>
#include <vector>

#include "ViewTestSupport.h"

namespace animtest {

// A frame of the sheet: its name and where it lies in the image (x counts frames of 4 pixels).
struct FrameEntry {
    std::string name;
    int x;
};

// A generated sheet: the property list and its 64 x 4 image beside it.
inline void writeSheet(const std::string& base, const std::vector<FrameEntry>& frames, const std::string& extraFrames = "")
{
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (const FrameEntry& f : frames) {
        plist += "<key>" + f.name + "</key><dict><key>x</key><integer>" + std::to_string(f.x * 4) +
                 "</integer><key>y</key><integer>0</integer><key>width</key><integer>4</integer>"
                 "<key>height</key><integer>4</integer><key>offsetX</key><real>0</real><key>offsetY</key>"
                 "<real>0</real><key>originalWidth</key><integer>4</integer><key>originalHeight</key>"
                 "<integer>4</integer></dict>";
    }
    plist += extraFrames;
    plist += "</dict><key>metadata</key><dict><key>format</key><integer>0</integer></dict></dict></plist>\n";
    viewtest::writeCacheFile(base + ".plist", plist);
    viewtest::writePng(base + ".png", 64, 4, 255, 255, 255);
}

}  // namespace animtest
