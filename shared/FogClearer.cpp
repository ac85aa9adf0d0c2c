#include "FogClearer.h"

namespace Vrn {

FogClearer::FogClearer(Campus* campus, std::shared_ptr<District> district)
    : m_campus(campus), m_district(std::move(district))
{
}

void FogClearer::passTime(float)
{
    if (m_started) m_done = true;
}

}  // namespace Vrn
