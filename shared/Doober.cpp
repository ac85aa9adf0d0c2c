#include "Doober.h"

#include "DooberManager.h"
#include "TutorialProgress.h"
#include "core/ActionPerformer.h"

namespace Vrn {

namespace {
const std::string kInvisible = "invisible.png";
}

Doober::Doober(FloaterType floaterType, DooberSpaceType spaceType, int64_t amount, const std::string& image,
               const std::string& itemId, const std::string& collectAction, const std::string& collectActionParam,
               float autocollectTime)
    : m_image(image),
      m_floaterType(floaterType),
      m_spaceType(spaceType),
      m_autocollect(!(autocollectTime < 0.0f)),
      m_autocollectTime(double(autocollectTime)),
      m_amount(amount),
      m_itemId(itemId),
      m_collectAction(collectAction),
      m_collectActionParam(collectActionParam)
{
    m_imageName = kInvisible;
    const std::string currencyType = floaterTypeToCurrencyType(floaterType);
    if (!currencyType.empty()) m_currencies = WalletPrice(currencyType, amount);
    raiseDooberSound("DooberSpawned", floaterType);
}

Doober::~Doober() = default;

void Doober::passTime(double seconds)
{
    if (m_state != State::Landed || !m_autocollect) return;
    m_autocollectTime -= seconds;
    if (m_autocollectTime <= 0.0) collect();
}

SpaceInterface* Doober::getSpace()
{
    return m_space;
}

std::string Doober::getIconName() const
{
    return kInvisible;
}

void Doober::collect()
{
    if (m_state != State::Landed) return;
    if (!m_collectAction.empty()) ActionPerformer::performAction(m_collectAction, m_collectActionParam);
    raiseDooberSound("DooberSelected", m_floaterType);
    updateTutorialProgress("dooberTapped", floaterTypeName(m_floaterType));
    m_state = State::Collected;
    DooberManager::local().collectDoober(this, m_spaceType);
}

void Doober::forceCollect()
{
    m_state = State::Collected;
    DooberManager::local().collectDoober(this, m_spaceType);
}

void Doober::collectIfAutocollect()
{
    if (m_autocollect) collect();
}

void Doober::markLanded()
{
    if (m_state == State::InFlight) m_state = State::Landed;
}

}  // namespace Vrn
