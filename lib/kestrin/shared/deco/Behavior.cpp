#include "deco/Behavior.h"

#include "deco/OverlayInfo.h"

namespace Vrn {

Behavior::Behavior(int type, const std::string& name, Actor* actor) : m_actor(actor), m_name(name), m_type(type) {}

Behavior::~Behavior() = default;

void Behavior::onPlaceableAdded(Placeable*) {}

void Behavior::onPlaceableMoved(Placeable*, const sg::Vec2&, float) {}

void Behavior::onPlaceableRemoved(Placeable*) {}

void Behavior::onBegin()
{
    if (m_onBegin) m_onBegin();
}

void Behavior::onEnd()
{
    if (m_onEnd) m_onEnd();
}

int Behavior::start(Actor*) { return Running; }

int Behavior::update(double dt) { return m_onUpdate ? m_onUpdate(dt) : Running; }

std::shared_ptr<OverlayInfo> Behavior::getInfo() { return nullptr; }

void Behavior::receiveInfo(const std::shared_ptr<void>&, const std::shared_ptr<void>&) {}

void Behavior::visit(const std::function<void(Behavior&)>& visitor) { visitor(*this); }

std::vector<sg::Vec2> Behavior::getPath() { return {}; }

}  // namespace Vrn
