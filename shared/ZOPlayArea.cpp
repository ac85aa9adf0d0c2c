#include "ZOPlayArea.h"

#include <map>

#include "CameraManager.h"
#include "Campus.h"
#include "DooberManager.h"
#include "GameLogicParameters.h"
#include "PanInfoStruct.h"
#include "ZOSoundManager.h"
#include "base/Director.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "core/Download/Download.h"
#include "deco/BkgNode.h"
#include "deco/DecorateCursor.h"
#include "deco/PlaySprite.h"
#include "model/Player.h"
#include "view/ArcBallCamera.h"

namespace Vrn {

namespace {

constexpr float kDefaultPanTime = 0.5f;

std::map<std::string, float>& panTimes()
{
    static std::map<std::string, float> times;
    return times;
}

}  // namespace

ZOPlayArea::ZOPlayArea(Campus* campus) : DecoPlayArea(campus), m_campus(campus) {}

ZOPlayArea::~ZOPlayArea()
{
    // Nothing bound to the play area runs from here on.
    m_playLifetime.release();
    Download::cancelForOwner(this);
    // A press in progress leaves no indicator on the screen it was shown on.
    removeHoldIndicator();
    if (m_mainCamera) {
        if (sg::Node* parent = m_mainCamera->getParentNode()) parent->removeChildNode(m_mainCamera, true);
        m_mainCamera = nullptr;
    }
    if (Player::getCurrentPlayer()) DooberManager::local().forgetSpace(DooberSpaceType::Campus);
}

ZOPlayArea* ZOPlayArea::create(Campus* campus)
{
    auto* playArea = new ZOPlayArea(campus);
    if (!playArea->init()) {
        delete playArea;
        return nullptr;
    }
    playArea->setCameraMask(uint16_t(CameraManager::kWorldCameraFlag), true);
    playArea->refreshAllSpriteFades(true);
    playArea->autorelease();
    return playArea;
}

bool ZOPlayArea::init()
{
    if (!DecoPlayArea::init()) return false;
    setRotationQuaternion(sg::Quaternion::identity());
    setRotation3D(sg::Vec3(0.0f, -45.0f, 0.0f));
    if (sg::Director* director = sg::Director::getInstance()) director->enableDepthTest(true);
    setBackground(BkgNode::create(m_campus));
    configureDecorateCursor();
    subscribeRequestNotes();
    buildEnvironment();
    initCamera();
    initTooltipLayer();
    registerDooberSpace();
    subscribeReloadNote();
    ZOSoundManager::instance().playBackgroundMusic();
    // The cloud layer joins here once clouds exist.
    subscribeTooltipAndFogNotes();
    refreshQuadSnap();
    // The player starts zoomed out over what waits to be collected.
    if (!m_maxSnapEnabled && m_mainCamera) m_mainCamera->setZoom(maxZoom());
    applyToAllSprites(sg::Rect(), 1.0f);
    return true;
}

void ZOPlayArea::configureDecorateCursor()
{
    const std::shared_ptr<DecorateCursor>& cursor = getDecorateCursor();
    if (!cursor) return;
    cursor->setPlacementMode(2);
    cursor->setCloseAfterSell(true);
    cursor->setMenuSignVisible(false);
}

void ZOPlayArea::registerDooberSpace()
{
    const GameLogicParameters& parameters = GameLogicParameters::instance();
    DooberSpaceInfo info;
    info.parent = this;
    info.camera = m_mainCamera;
    info.spriteScale = parameters.campusSpriteScale;
    info.distScale = parameters.campusDistScale;
    DooberManager::local().registerSpace(DooberSpaceType::Campus, info);
}

void ZOPlayArea::refreshAllSpriteFades(bool force)
{
    if (!m_mainCamera) return;
    const sg::Vec3 eye = m_mainCamera->nodePointToWorldSpace3D(sg::Vec3(0.0f, 0.0f, 0.0f));
    for (const auto& [actor, sprite] : getActorSprites()) refreshSpriteFade(sprite, eye, force);
    for (const auto& [placeable, sprite] : getPlaceableSprites()) refreshSpriteFade(sprite, eye, force);
}

void ZOPlayArea::setPositionFromVec2(const sg::Vec2&) {}

void ZOPlayArea::setPosition3D(const sg::Vec3&) {}

void ZOPlayArea::draw(sg::Renderer*, const sg::Mat4&, uint32_t) {}

void ZOPlayArea::onEnterScene()
{
    setCameraMask(uint16_t(CameraManager::kWorldCameraFlag), true);
    DecoPlayArea::onEnterScene();
}

void ZOPlayArea::addFingerNode(sg::Node* node, int zOrder)
{
    attachChildWithOrder(node, zOrder);
}

sg::Node* ZOPlayArea::rootNode()
{
    return this;
}

void ZOPlayArea::loadPanConfig()
{
    const JsonMap section = ConfigurationSet::getInstance().takeMap("PanConfig");
    std::map<std::string, float> times;
    for (const std::string& name : section.getKeys()) {
        if (section.getType(name) != JsonValueType::Object) continue;
        times[name] = section.getMap(name).getFloatOr("panTime", kDefaultPanTime);
    }
    panTimes() = std::move(times);
}

float ZOPlayArea::panTimeFor(const std::string& name, float fallback)
{
    const auto found = panTimes().find(name);
    return found == panTimes().end() ? fallback : found->second;
}

}  // namespace Vrn
