#include "ZOPlayArea.h"

#include <map>

#include "Campus.h"
#include "PanInfoStruct.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "deco/BkgNode.h"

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
    m_playLifetime.release();
}

ZOPlayArea* ZOPlayArea::create(Campus* campus)
{
    auto* playArea = new ZOPlayArea(campus);
    if (!playArea->init()) {
        delete playArea;
        return nullptr;
    }
    playArea->autorelease();
    return playArea;
}

bool ZOPlayArea::init()
{
    if (!DecoPlayArea::init()) return false;
    setBackground(BkgNode::create(m_campus));
    initTooltipLayer();
    return true;
}

void ZOPlayArea::setPositionFromVec2(const sg::Vec2&) {}

void ZOPlayArea::setPosition3D(const sg::Vec3&) {}

void ZOPlayArea::draw(sg::Renderer*, const sg::Mat4&, uint32_t) {}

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
