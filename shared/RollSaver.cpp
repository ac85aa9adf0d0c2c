#include "RollSaver.h"

#include "ZOPlayerServices.h"
#include "save/SaveValues.h"

namespace Vrn {

RollSaver::RollSaver() : m_roll(SaveValues::drawRoll()) {}

void RollSaver::reroll()
{
    m_roll = SaveValues::drawRoll();
}

void RollSaver::rerollFromStream(ZOPlayerServices& player, const std::string& streamName)
{
    m_roll = float(player.randomStream(streamName, 0.0, 100.0));
}

void RollSaver::save(KestrinMessages::MaterialDropper& message) const
{
    SaveValues::writeRoll(m_roll, message);
}

void RollSaver::load(const KestrinMessages::MaterialDropper& message)
{
    m_roll = SaveValues::readRoll(message, m_roll);
}

}  // namespace Vrn
