#include "ZOFloater.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "DooberTypes.h"
#include "LootCache.h"
#include "TutorialProgress.h"
#include "ZOFloaterNotes.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "ZOSoundManager.h"
#include "2d/ActionAppearance.h"
#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "2d/Camera.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "common/scene_ptr.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "renderer/QuadTypes.h"
#include "view/AugmentedNode.h"
#include "view/Label.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn {

namespace {

constexpr const char* kPlaceholder = "placeholder.png";
constexpr const char* kLabelLayout = "tvk_floater_doober_text.json";
constexpr const char* kLabelName = "doober_label";
constexpr const char* kRayImage = "fx_lightRay_b.png";
constexpr sg::BlendFunc kAdditive{0x0302, 1};  // source alpha, one
constexpr float kEaseRate = 2.0f;

Sprite* makeSprite(const std::string& image)
{
    return Sprite::create(image, SpriteNewSize, {}, 0, kPlaceholder);
}

sg::ActionInterval* eased(sg::ActionInterval* action)
{
    return sg::EaseIn::make(action, kEaseRate);
}

void post(const auto& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

}  // namespace

class ZOFloater::Impl {
public:
    Impl(ZOFloater* owner, const FloatEventInfo& event, ZOPlayer* player, int usePlayArea)
        : m_owner(owner), m_event(event), m_player(player), m_usePlayArea(usePlayArea)
    {
    }

    bool init();
    void flyTo(const sg::Vec2& target);
    void startFlight(const sg::Vec2& target);
    void nearTarget(const sg::Vec2& target);
    void arrive();

    ZOFloater* m_owner;
    scene_ptr<Sprite> m_icon;
    scene_ptr<Sprite> m_flash;
    scene_ptr<Label> m_label;
    FloatEventInfo m_event;
    ZOPlayer* m_player;
    int m_usePlayArea;
    Lifetime m_lifetime;
};

bool ZOFloater::Impl::init()
{
    m_icon = makeSprite(m_event.icon);
    if (!m_icon) return false;
    const sg::Size size = m_icon->getContentSize();
    const sg::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    m_owner->setContentSize(size);
    m_owner->setAnchor(sg::Vec2(0.5f, 0.5f));
    m_owner->attachChild(m_icon.get());
    m_icon->setPositionFromVec2(centre);

    m_flash = makeSprite(m_event.icon);
    if (m_flash) {
        m_flash->setPositionFromVec2(centre);
        m_flash->setBlendFunction(kAdditive);
        m_flash->setColor(sg::Color3B(0, 0, 0));
        m_flash->setVisible(false);
        m_icon->attachChild(m_flash.get());
    }

    if (!m_event.text.empty()) {
        scene_ptr<View> layout(View::create());
        std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
        View* held = layout.get();
        held->retain();
        held->loadJsonFile(kLabelLayout, nullptr, [this, alive, held]() {
            if (!alive.expired()) {
                if (Label* label = AugmentedNode::findChild<Label>(held, kLabelName)) {
                    scene_ptr<Label> kept(label);
                    label->detachFromParentWithCleanup(false);
                    const sg::Size iconSize = m_icon->getContentSize();
                    label->setAnchor(sg::Vec2(0.0f, 0.5f));
                    label->setPositionXY(iconSize.width, iconSize.height * 0.5f);
                    label->setText(m_event.text);
                    label->setOpacity(0);
                    label->setVisible(false);
                    m_icon->attachChild(label);
                    m_label = label;
                }
            }
            held->autorelease();
        });
    }
    return true;
}

void ZOFloater::Impl::flyTo(const sg::Vec2& target)
{
    if (m_event.delay > 0.0f) {
        m_owner->setVisible(false);
        std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
        m_owner->runNodeAction(sg::Sequence::make(sg::DelayTime::make(m_event.delay), sg::Show::make(),
                                                  sg::CallFunc::make([this, alive, target]() {
                                                      if (!alive.expired()) startFlight(target);
                                                  })));
        return;
    }
    m_owner->setVisible(true);
    startFlight(target);
}

void ZOFloater::Impl::startFlight(const sg::Vec2& target)
{
    m_owner->setVisible(true);
    m_owner->setCascadeOpacityEnabled(true);

    sg::Vec2 source;
    if (m_usePlayArea) {
        DecoPlayArea* playArea = DecoGameInterface::getInstance().getPlayArea();
        source = worldToScreen(playArea->nodePointToWorldSpace3D(m_event.position), playArea->getCamera());
    } else if (m_event.sourceNode) {
        source = worldToScreen(m_event.sourceNode->nodePointToWorldSpace3D(m_event.position), m_event.camera);
    } else {
        source = sg::Vec2(m_event.position.x, m_event.position.y);
    }
    const float s = m_event.scale;
    const float raise = std::max(s, 1.0f) * m_owner->getContentSize().height * 0.5f;
    m_owner->setPositionXY(source.x, source.y + raise);
    m_icon->setUniformScale(s);

    float a = 0.15f, b = 0.1f, c = 0.3f;
    sg::FiniteTimeAction* pop = nullptr;
    sg::FiniteTimeAction* settle = nullptr;
    if (m_event.type == uint32_t(FloaterType::OrvantaXP)) {
        a = 0.26f, b = 0.15f, c = 0.26f;
        pop = sg::Spawn::make(eased(sg::ScaleTo::make(a, s + 0.4f)), eased(sg::RotateBy::make(a, 9.8f)));
        settle = eased(sg::RotateBy::make(b, -9.8f));
    } else if (m_event.type == uint32_t(FloaterType::SoftCurrency)) {
        a = 0.16f, b = 0.1f, c = 0.3f;
        pop = sg::Spawn::make(eased(sg::ScaleTo::make(a, s + 0.25f)), eased(sg::RotateBy::make(a, 7.0f)));
        settle = sg::Spawn::make(eased(sg::RotateBy::make(b, -7.0f)), eased(sg::ScaleTo::make(b, s + 0.5f)));
    } else {
        pop = eased(sg::ScaleTo::make(a, s + 0.4f));
        settle = eased(sg::ScaleTo::make(b, s + 0.2f));
    }
    m_icon->runNodeAction(sg::Sequence::make(pop, settle, eased(sg::ScaleTo::make(c, 1.0f)), sg::FadeOut::make(0.25f)));

    if (m_label) m_label->runNodeAction(sg::Spawn::make(sg::Show::make(), sg::FadeIn::make(a)));

    std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    m_owner->runNodeAction(sg::Sequence::make(
        sg::DelayTime::make(a + b),
        sg::Spawn::make(eased(sg::MoveTo::make(c, target)),
                        sg::Sequence::make(sg::DelayTime::make(c - 0.1f), sg::CallFunc::make([this, alive, target]() {
                                               if (!alive.expired()) nearTarget(target);
                                           }))),
        sg::FadeOut::make(0.2f), sg::CallFunc::make([this, alive]() {
            if (!alive.expired()) arrive();
        }),
        sg::RemoveSelf::make(true)));

    if (m_flash) {
        m_flash->setVisible(true);
        m_flash->runNodeAction(sg::Sequence::make(sg::TintTo::make(a, sg::Color3B(255, 255, 255)),
                                                  sg::TintTo::make(b, sg::Color3B(0, 0, 0)), sg::Hide::make()));
    }

    if (Sprite* ray = makeSprite(kRayImage)) {
        ray->setAnchor(sg::Vec2(0.5f, 1.0f));
        ray->setScaleXY(1.0f, 0.0f);
        ray->setPositionFromVec2(m_icon->getPositionRef());
        const float dx = target.x - source.x, dy = target.y - source.y;
        ray->setRotationDegrees(90.0f - 57.29578f * std::atan2(dy, dx));
        ray->runNodeAction(sg::Sequence::make(
            sg::DelayTime::make(a + b),
            sg::Spawn::make(eased(sg::ScaleTo::make(c, 1.0f, 5.0f)),
                            sg::Sequence::make(sg::DelayTime::make(0.8f * c), sg::FadeOut::make(0.1f * c))),
            sg::RemoveSelf::make(true)));
        m_owner->attachChildWithOrder(ray, -1);
    }

    post(FloaterStartedMovingNote{m_owner->getPositionRef(), m_event.type});
}

void ZOFloater::Impl::nearTarget(const sg::Vec2& target)
{
    if (m_event.type <= uint32_t(FloaterType::OrvantaXP)) post(FloaterFinishedMovingNote{target, m_event.type});
}

void ZOFloater::Impl::arrive()
{
    const FloaterType type = static_cast<FloaterType>(m_event.type);
    const std::string name = floaterTypeName(type);
    ZOSoundManager::instance().onEvent("DooberFloaterCollected", name, "");
    if (m_usePlayArea) post(FloaterDetachedNote{m_owner});
    switch (type) {
    case FloaterType::HardCurrency:
    case FloaterType::SoftCurrency:
    case FloaterType::SocialBronze:
    case FloaterType::SocialSilver:
    case FloaterType::SocialGold:
    case FloaterType::EventCurrency:
        post(ZOWalletIncreased{m_player, m_event.currencies});
        break;
    case FloaterType::OrvantaXP:
        post(ZOXPChangedNote{m_player});
        break;
    case FloaterType::EventXP:
        post(ZOEventXPChangedNote{nullptr});
        break;
    case FloaterType::Inventory:
    case FloaterType::Stamina:
        if (m_player) m_player->lootCache().refreshCount();
        post(FloaterHitTarget{m_event});
        break;
    case FloaterType::OrderboardAction:
        post(CharacterActionDooberHitNote{});
        break;
    default:
        break;
    }
    updateTutorialProgress("dooberCollect", name);
}

// --- ZOFloater ---------------------------------------------------------------------------------

ZOFloater* ZOFloater::create(const FloatEventInfo& event, ZOPlayer* player, int usePlayArea)
{
    auto* floater = new (std::nothrow) ZOFloater(event, player, usePlayArea);
    if (!floater) return nullptr;
    if (!floater->init()) {
        delete floater;
        return nullptr;
    }
    floater->autorelease();
    return floater;
}

ZOFloater::ZOFloater(const FloatEventInfo& event, ZOPlayer* player, int usePlayArea)
    : m_impl(std::make_unique<Impl>(this, event, player, usePlayArea))
{
}

ZOFloater::~ZOFloater() = default;

bool ZOFloater::init()
{
    return sg::Node::init() && m_impl->init();
}

void ZOFloater::flyTo(const sg::Vec2& target)
{
    m_impl->flyTo(target);
}

FloatEventInfo ZOFloater::floatEvent() const
{
    return m_impl->m_event;
}

sg::Node* ZOFloater::icon() const
{
    return m_impl->m_icon.get();
}

sg::Node* ZOFloater::flash() const
{
    return m_impl->m_flash.get();
}

sg::Node* ZOFloater::label() const
{
    return m_impl->m_label.get();
}

}  // namespace Vrn
