// Sprite-sheet property lists (formats 0 to 3): frames added from the sheet's dictionary, with
// alias names, or nothing; looking the frames up afterwards reads only what was kept.

#include <string>

#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "support/FuzzSupport.h"
#include "support/ScenePool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Vrn::Fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) return 0;
    // A texture without GL storage: frames only keep it.
    auto* texture = new sg::Texture2D();
    Vrn::Fuzz::refusalIsAnAnswer([&] {
        const sg::ValueMap sheet =
            sg::FileUtils::getInstance()->readDictionaryData(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
        if (sheet.empty()) return;

        sg::SpriteFrameCache* cache = sg::SpriteFrameCache::getInstance();
        cache->addFramesFromDictionary(sheet, texture);
        if (auto frames = sheet.find("frames"); frames != sheet.end() && frames->second.getType() == sg::Value::Type::Map) {
            for (const auto& [name, frame] : frames->second.getMap()) {
                if (sg::SpriteFrame* found = cache->findFrame(name)) (void)found->getArea();
                if (frame.getType() != sg::Value::Type::Map) continue;
                const sg::ValueMap& record = frame.getMap();
                if (auto aliases = record.find("aliases");
                    aliases != record.end() && aliases->second.getType() == sg::Value::Type::Vector)
                    for (const sg::Value& alias : aliases->second.getVector())
                        if (alias.getType() == sg::Value::Type::String) (void)cache->findFrame(alias.toString());
            }
        }
    });
    sg::SpriteFrameCache::getInstance()->removeAllFrames();
    texture->release();
    Vrn::Fuzz::drainReleasePool();
    return 0;
}
