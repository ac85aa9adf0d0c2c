#include "view/ProgressRadial.h"

#include "2d/Sprite.h"
#include "base/Director.h"
#include "common/CLog.h"
#include "common/JsonMap.h"
#include "common/StringUtils.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "view/ScreenScale.h"

namespace Vrn {

scene_ptr<ProgressRadial> ProgressRadial::create(const char* image)
{
    auto* bar = new ProgressRadial();
    bar->autorelease();
    scene_ptr<ProgressRadial> held(bar);
    bar->initWithImage(image);
    bar->setFillMode(Radial);
    return held;
}

scene_ptr<ProgressRadial> ProgressRadial::createFromJson(const JsonMap& json)
{
    scene_ptr<ProgressRadial> bar = create(json.getString("image").c_str());
    bar->setLayoutWidth(json.getFloatOr("width", bar->getContentSize().width));
    bar->setLayoutHeight(json.getFloatOr("height", bar->getContentSize().height));
    return bar;
}

bool ProgressRadial::initWithImage(const char* image)
{
    const ResolvedImage& resolved = ImageManager::getInstance().resolveImage(image ? image : "", 0);
    sg::Texture2D* texture =
        !resolved.found || resolved.path.empty() ? nullptr : sg::Director::getInstance()->getTextureCache()->addImage(resolved.path);
    m_imageScale = ScreenScale::contentScaleOver(resolved.scale);
    if (texture) {
        sg::Sprite* sprite = sg::Sprite::make(texture);
        initFromSprite(sprite);
        const sg::Size size = sprite->getContentSize();
        setContentSize(sg::Size(size.width * m_imageScale, size.height * m_imageScale));
        return true;
    }
    // A name that resolves to nothing is reported by itself (its record is the bad image's).
    const std::string file = StringUtils::substringAfterLast(resolved.found ? resolved.path : std::string(image ? image : ""), '/');
    VRN_CLOG_NAMED(file.c_str(), "Can't load file: %s", file.c_str());
    initFromSprite(sg::Sprite::makeFromFile(FileCacheManager::getInstance().getFullPath("BadImage.png")));
    return true;
}

}  // namespace Vrn
