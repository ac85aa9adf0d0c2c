#include "view/ScaledBatchNode.h"

#include <string>

#include "base/Director.h"
#include "common/CLog.h"
#include "common/StringUtils.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"
#include "renderer/TextureCache.h"

namespace Vrn {

scene_ptr<ScaledBatchNode> ScaledBatchNode::create(const char* image, int variant, int64_t capacity)
{
    auto* node = new ScaledBatchNode();
    node->autorelease();
    scene_ptr<ScaledBatchNode> held(node);
    node->init(image, variant, capacity);
    return held;
}

bool ScaledBatchNode::init(const char* image, int variant, int64_t capacity)
{
    const ResolvedImage& resolved = ImageManager::getInstance().resolveImage(image ? image : "", variant);
    sg::TextureCache* cache = sg::Director::getInstance()->getTextureCache();
    sg::Texture2D* texture = resolved.found && !resolved.path.empty() ? cache->addImage(resolved.path) : nullptr;
    if (!texture) {
        const std::string file =
            StringUtils::substringAfterLast(resolved.found ? resolved.path : std::string(image ? image : ""), '/');
        VRN_CLOG_NAMED(file.c_str(), "Can't load file: %s", file.c_str());
        texture = cache->addImage(FileCacheManager::getInstance().getFullPath("BadImage.png"));
    }
    return initFromTexture(texture, capacity);
}

}  // namespace Vrn
