#include "BuildingTravelBehavior.h"

#include <algorithm>

#include "Building.h"
#include "BuildingMovementInfo.h"
#include "deco/Actor3D.h"

namespace Vrn {

BuildingTravelBehavior::BuildingTravelBehavior(int type, const std::string& name, Actor3D* actor,
                                               const std::shared_ptr<BuildingMovementInfo>& route,
                                               std::vector<std::string> locatorNames)
    : Behavior(type, name, actor), m_actor3D(actor), m_route(route), m_locatorNames(std::move(locatorNames))
{
    // A walk that does not start from the locator the record names has no leg to walk.
    m_index = m_locatorNames.size();
    if (!route || !route->building) return;
    const auto from = std::find(m_locatorNames.begin(), m_locatorNames.end(), route->targetLocator);
    if (from == m_locatorNames.end()) return;
    m_index = std::size_t(from - m_locatorNames.begin());
    setupLeg();
}

BuildingTravelBehavior::~BuildingTravelBehavior() = default;

bool BuildingTravelBehavior::hasLeg() const
{
    return m_index + 1 < m_locatorNames.size();
}

void BuildingTravelBehavior::setupLeg()
{
    const std::shared_ptr<BuildingMovementInfo> route = m_route.lock();
    if (!route || !hasLeg()) return;
    const sg::Vec3 start = route->building->locatorPosition(m_locatorNames[m_index]);
    const sg::Vec3 end = route->building->locatorPosition(m_locatorNames[m_index + 1]);
    m_leg.reset(start, end, (sg::Vec2(end.x, end.z) - sg::Vec2(start.x, start.z)).length());
}

int BuildingTravelBehavior::update(double dt)
{
    m_leg.elapsed += dt;
    return hasLeg() ? Running : Finished;
}

void BuildingTravelBehavior::moveBy(const sg::Vec2& delta)
{
    if (!m_actor3D || !hasLeg()) return;
    if (!m_leg.step(*m_actor3D, delta, RootMotionLeg::ByLength)) return;
    const std::shared_ptr<BuildingMovementInfo> route = m_route.lock();
    if (!route) return;
    ++m_index;
    route->targetLocator = m_locatorNames[m_index];
    setupLeg();
}

void BuildingTravelBehavior::rotateBy(double radians)
{
    if (m_actor3D) RootMotionLeg::rotate(*m_actor3D, radians);
}

void BuildingTravelBehavior::setStartYaw(double) {}

}  // namespace Vrn
