#include "ZOSpinnerView.h"

#include "2d/Layer.h"
#include "common/DLog.h"
#include "view/AnimationSprite.h"

namespace Vrn {

ZOSpinnerView::~ZOSpinnerView() = default;

ZOSpinnerView* ZOSpinnerView::create(sg::Node* parent, bool withScrim)
{
    VRN_ASSERT(parent, "ZOSpinnerView needs a parent");
    auto* spinner = new ZOSpinnerView();
    spinner->init();
    spinner->autorelease();

    const sg::Size size = parent->getContentSize();
    if (withScrim) spinner->attachChild(sg::LayerColor::make(sg::Color4B(0, 0, 0, kScrimAlpha), size.width, size.height));

    if (scene_ptr<AnimationSprite> widget = AnimationSprite::create("placeholder.png")) {
        widget->playAnimation("fx_loadingWidget", "fx_loadingWidget.plist", kFrameDelay);
        widget->setPositionFromVec2(sg::Vec2(size.width * 0.5f, size.height * 0.5f));
        spinner->attachChild(widget.get());
    } else {
        VRN_LOG_ERROR("ZOSpinnerView: the loading widget could not be created");
    }

    spinner->setAnchor(sg::Vec2(0.0f, 0.0f));
    spinner->setContentSize(size);
    parent->attachChildWithOrder(spinner, kLocalOrder);
    return spinner;
}

}  // namespace Vrn
