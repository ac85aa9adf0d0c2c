#include "view/SpinnerView.h"

#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "2d/Layer.h"
#include "view/Sprite.h"

namespace Vrn {

SpinnerView::~SpinnerView() = default;

scene_ptr<SpinnerView> SpinnerView::create(sg::Node* parent)
{
    auto* spinner = new SpinnerView();
    spinner->init();
    spinner->autorelease();
    scene_ptr<SpinnerView> held(spinner);
    spinner->setEatsTouches(true);

    const sg::Size size = parent ? parent->getContentSize() : sg::Size();
    spinner->attachChild(sg::LayerColor::make(sg::Color4B(0, 0, 0, 128), size.width, size.height));
    Sprite* wheel = Sprite::create("spinner.png", SpriteNewSize, {}, 0, "placeholder.png");
    wheel->setPositionFromVec2(sg::Vec2(size.width * 0.5f, size.height * 0.5f));
    spinner->attachChild(wheel);
    wheel->runNodeAction(sg::Repeat::make(sg::RotateBy::make(2.0f, 360.0f), 4294967295u));

    spinner->setAnchor(sg::Vec2(0.0f, 0.0f));
    spinner->setContentSize(size);
    if (parent) parent->attachChild(spinner);
    return held;
}

}  // namespace Vrn
