#pragma once
// Frame animations from sprite sheets: the frames of a sheet whose names begin with a prefix,
// ordered by name, as sprite frames, animations and repeating actions. Owns the caches of each
// sheet's frame names and of the names per (prefix, sheet); both last for the process.
// Main thread only.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sg {
class Action;
class Animation;
class SpriteFrame;
}  // namespace sg

namespace Vrn {

class AnimationManager {
public:
    using FrameNames = std::vector<std::string>;
    using Sheets = std::vector<std::string>;
    // Plays without end.
    static constexpr int kRepeatForever = -2;

    static AnimationManager& getInstance();

    // Sheet files and frame names; scaleMode is the asset-scale mode of the screen scales.
    std::string scaledSheetName(const std::string& sheet, int scaleMode) const;
    // Empty when the file exists nowhere.
    std::string sheetPath(const std::string& sheet, int scaleMode) const;
    const FrameNames& frameNamesInSheet(const std::string& sheet, int scaleMode);
    // An empty prefix takes every name of the sheet.
    const FrameNames& frameNamesForPrefix(const std::string& prefix, const std::string& sheet, int scaleMode);

    // Frames, by byte-wise order of their names; a missing frame is fatal.
    std::map<std::string, sg::SpriteFrame*> framesByName(const std::string& prefix, const Sheets& sheets,
                                                         int scaleMode);
    // Each frame is retained; the caller releases them.
    std::vector<sg::SpriteFrame*> getFrames(const std::string& prefix, const Sheets& sheets, int scaleMode);
    std::vector<sg::SpriteFrame*> getFrames(const std::string& prefix, const std::string& sheet, int scaleMode)
    {
        return getFrames(prefix, Sheets{sheet}, scaleMode);
    }

    // Animations and actions, autoreleased; one without frames is fatal.
    sg::Animation* createAnimation(const std::string& prefix, const Sheets& sheets, int scaleMode, float delay);
    // Repeats the animation the given times, or without end for kRepeatForever.
    sg::Action* createAction(const std::string& prefix, const Sheets& sheets, int scaleMode, int repeat, float delay);
    sg::Action* createAction(const std::string& prefix, const std::string& sheet, int scaleMode, int repeat,
                             float delay)
    {
        return createAction(prefix, Sheets{sheet}, scaleMode, repeat, delay);
    }

private:
    AnimationManager() = default;

    std::map<std::string, FrameNames> m_sheetFrameNames;
    std::map<std::pair<std::string, std::string>, FrameNames> m_prefixFrameNames;
};

}  // namespace Vrn
