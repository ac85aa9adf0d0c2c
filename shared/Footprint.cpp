#include "Footprint.h"

#include <climits>
#include <cstdint>

#include "2d/Node.h"
#include "common/Scene/IsoMath.h"
#include "core/DeviceConfig.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "deco/TiledEntity.h"
#include "math/Color.h"
#include "view/ScaledBatchNode.h"
#include "view/ScreenScale.h"
#include "view/Sprite.h"

namespace Vrn {

namespace {

constexpr const char* kTileImage = "footbox.png";
constexpr uint16_t kWorldCameraMask = 2;
constexpr int kReservedTiles = 70;

std::vector<Sprite*>& pool()
{
    static std::vector<Sprite*> tiles;
    return tiles;
}

bool usesLowResPlayspace()
{
    return DeviceConfig::getInstance().lowResPlayspaceAssets();
}

}  // namespace

Footprint::Footprint(int tileSize) : m_tileSize(tileSize)
{
    m_root = sg::Node::make();
    m_root->retain();
    m_root->setAnchor(sg::Vec2(0.0f, 0.0f));
    m_root->setVisible(true);
    scene_ptr<ScaledBatchNode> batch =
        ScaledBatchNode::create(kTileImage, usesLowResPlayspace() ? 1 : 0, kBatchCapacity);
    m_batch = batch.get();
    m_batch->setAnchor(sg::Vec2(0.0f, 0.0f));
    m_root->attachChildWithOrder(m_batch, 0);
    m_tiles.reserve(kReservedTiles);
}

Footprint::~Footprint()
{
    hide();
    m_root->detachFromParentWithCleanup(true);
    m_root->release();
}

sg::Vec2 Footprint::tilePosition(int column, int row, int tileSize)
{
    const int half = tileSize / 2;
    return sg::Vec2(static_cast<float>(-(column * tileSize) - half), static_cast<float>(-((row * tileSize) + half)));
}

float Footprint::tileScale()
{
    const float scale = static_cast<float>(kTileScale);
    if (usesLowResPlayspace()) {
        static const float lowResScale = scale * ScreenScale::getContentScale() / ScreenScale::getAssetScale(1);
        return lowResScale;
    }
    if (DeviceConfig::getInstance().lowResAssetsEverywhere()) {
        const float contentScale = ScreenScale::getContentScale();
        const float effective = ScreenScale::getAssetScale(0);
        const float q = effective > 0.0f ? static_cast<float>(ScreenScale::assetScaleFor(contentScale)) / effective : 0.0f;
        if (q > 0.0f) return scale * contentScale / q;
    }
    return scale;
}

Sprite* Footprint::takeTile()
{
    std::vector<Sprite*>& tiles = pool();
    if (!tiles.empty()) {
        Sprite* tile = tiles.back();
        tiles.pop_back();
        return tile;
    }
    Sprite* tile = Sprite::createWithTexture(m_batch->getTexture(), SpriteNewSize, ScreenScale::getContentScale());
    tile->setColor(sg::Color3B::BLACK);
    tile->setOpacity(kTileOpacity);
    tile->retain();
    return tile;
}

void Footprint::layOut(const TiledEntity& source)
{
    DecoPlayArea* playArea = DecoGameInterface::getInstance().getPlayArea();
    if (m_root->getParentNode() != playArea) {
        m_root->detachFromParentWithCleanup(false);
        playArea->attachChildWithOrder(m_root, INT32_MIN);
    }
    const sg::Size footprint = source.getRotatedFootprint();
    const int width = static_cast<int>(footprint.width);
    const int height = static_cast<int>(footprint.height);
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            Sprite* tile = takeTile();
            tile->setPositionFromVec2(tilePosition(column, row, m_tileSize));
            tile->setUniformScale(tileScale());
            m_batch->attachChild(tile);
            m_tiles.push_back(tile);
        }
    }
    m_batch->setVisible(true);
    m_batch->setCameraMask(kWorldCameraMask, true);
}

void Footprint::setPosition(const sg::Vec2& point)
{
    sg::Vec3 position = playSpaceTo3D(point, 0.0f);
    position.y += kHeightAboveFloor;
    m_root->setPosition3D(position);
    m_root->setRotation3D(sg::Vec3(90.0f, -45.0f, 0.0f));
}

void Footprint::hide()
{
    std::vector<Sprite*>& tiles = pool();
    for (Sprite* tile : m_tiles) {
        m_batch->removeChildNode(tile, false);
        tiles.push_back(tile);
    }
    m_tiles.clear();
    m_batch->setVisible(false);
    m_root->detachFromParentWithCleanup(false);
}

const std::vector<Sprite*>& Footprint::tilePool()
{
    return pool();
}

void Footprint::drainTilePool()
{
    std::vector<Sprite*>& tiles = pool();
    for (Sprite* tile : tiles) {
        tile->detachFromParentWithCleanup(false);
        tile->release();
    }
    tiles.clear();
}

}  // namespace Vrn
