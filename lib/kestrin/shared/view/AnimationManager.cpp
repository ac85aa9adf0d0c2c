#include "view/AnimationManager.h"

#include "2d/ActionFrame.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/LegacyContainers.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/StringUtils.h"
#include "core/FileCacheManager.h"
#include "view/ScreenScale.h"

namespace Vrn {

AnimationManager& AnimationManager::getInstance()
{
    static AnimationManager* instance = new AnimationManager();
    return *instance;
}

std::string AnimationManager::scaledSheetName(const std::string& sheet, int scaleMode) const
{
    if (ScreenScale::getAssetScale(0) > 1.0f) {
        const int scale = static_cast<int>(ScreenScale::getAssetScale(scaleMode));
        std::string candidate = StringUtils::addScaleSuffix(sheet, scale);
        if (!FileCacheManager::getInstance().getFullPath(candidate).empty()) return candidate;
    }
    return sheet;
}

std::string AnimationManager::sheetPath(const std::string& sheet, int scaleMode) const
{
    return FileCacheManager::getInstance().getFullPath(scaledSheetName(sheet, scaleMode));
}

const AnimationManager::FrameNames& AnimationManager::frameNamesInSheet(const std::string& sheet, int scaleMode)
{
    const auto found = m_sheetFrameNames.find(sheet);
    if (found != m_sheetFrameNames.end()) return found->second;

    const std::string file = scaledSheetName(sheet, scaleMode);
    const std::string path = FileCacheManager::getInstance().getFullPath(file);
    sg::__Dictionary* plist = path.empty() ? nullptr : sg::__Dictionary::readFile(path);
    sg::Ref* frames = nullptr;
    if (!plist || plist->count() == 0) {
        VRN_CLOG("Invalid plist %s", file.c_str());
    } else {
        frames = plist->findObject("frames");
    }

    FrameNames& names = m_sheetFrameNames[sheet];
    if (auto* dictionary = dynamic_cast<sg::__Dictionary*>(frames)) {
        if (sg::__Array* keys = dictionary->getAllKeys()) {
            for (int64_t i = 0; i < keys->count(); ++i) {
                if (auto* key = dynamic_cast<sg::__String*>(keys->getObjectAt(i))) names.emplace_back(key->getText());
            }
        }
    }
    if (names.empty()) VRN_CLOG("Frames not found in %s", file.c_str());
    return names;
}

const AnimationManager::FrameNames& AnimationManager::frameNamesForPrefix(const std::string& prefix,
                                                                           const std::string& sheet, int scaleMode)
{
    const auto key = std::make_pair(prefix, sheet);
    const auto found = m_prefixFrameNames.find(key);
    if (found != m_prefixFrameNames.end()) return found->second;
    // Read the sheet before taking the entry, so a failed read leaves nothing half made.
    const FrameNames& all = frameNamesInSheet(sheet, scaleMode);
    FrameNames& names = m_prefixFrameNames[key];
    for (const std::string& name : all) {
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    return names;
}

std::map<std::string, sg::SpriteFrame*> AnimationManager::framesByName(const std::string& prefix,
                                                                       const Sheets& sheets, int scaleMode)
{
    sg::SpriteFrameCache* cache = sg::SpriteFrameCache::getInstance();
    FrameNames combined;
    for (const std::string& sheet : sheets) {
        const FrameNames& names = frameNamesForPrefix(prefix, sheet, scaleMode);
        combined.insert(combined.end(), names.begin(), names.end());
        for (const std::string& name : names) {
            if (!cache->findFrame(name)) {
                cache->addFramesFromFile(sheetPath(sheet, scaleMode));
                break;
            }
        }
    }
    std::map<std::string, sg::SpriteFrame*> frames;
    for (const std::string& name : combined) {
        sg::SpriteFrame* frame = cache->findFrame(name);
        VRN_ASSERT(frame != nullptr, "Null frame for %s in prefix %s", name.c_str(), prefix.c_str());
        frames.emplace(name, frame);
    }
    return frames;
}

std::vector<sg::SpriteFrame*> AnimationManager::getFrames(const std::string& prefix, const Sheets& sheets,
                                                          int scaleMode)
{
    std::vector<sg::SpriteFrame*> frames;
    for (const auto& [name, frame] : framesByName(prefix, sheets, scaleMode)) {
        frame->retain();
        frames.push_back(frame);
    }
    return frames;
}

sg::Animation* AnimationManager::createAnimation(const std::string& prefix, const Sheets& sheets, int scaleMode,
                                                 float delay)
{
    std::vector<sg::SpriteFrame*> frames = getFrames(prefix, sheets, scaleMode);
    if (frames.empty()) VRN_FAIL("Empty animation for %s", prefix.c_str());
    sg::Animation* animation = sg::Animation::makeFromSpriteFrames(frames, delay, 1);
    for (sg::SpriteFrame* frame : frames) frame->release();
    return animation;
}

sg::Action* AnimationManager::createAction(const std::string& prefix, const Sheets& sheets, int scaleMode,
                                           int repeat, float delay)
{
    sg::Animate* animate = sg::Animate::make(createAnimation(prefix, sheets, scaleMode, delay));
    if (repeat == kRepeatForever) return sg::RepeatForever::make(animate);
    return sg::Repeat::make(animate, static_cast<uint32_t>(repeat < 0 ? 0 : repeat));
}

}  // namespace Vrn
