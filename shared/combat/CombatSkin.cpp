#include "combat/CombatSkin.h"

#include "combat/CombatJson.h"
#include "common/JsonMap.h"

namespace Vrn::Combat {

void SkinInfo::initFromJson(const JsonMap& json)
{
    using Json::stringAt;
    m_id = stringAt(json, "id");
    m_model = stringAt(json, "model");
    m_idle = stringAt(json, "idle");
    m_intro = stringAt(json, "intro");
    m_win = stringAt(json, "win");
    m_lose = stringAt(json, "lose");
    m_failedTurns = stringAt(json, "failedTurns");
    m_dialogWin = stringAt(json, "dialogWin");
    m_dialogLose = stringAt(json, "dialogLose");
    m_portrait = stringAt(json, "portrait");
    m_flinch = stringAt(json, "flinch");
    m_damaged = stringAt(json, "damaged");
    m_recovery = stringAt(json, "recovery");
    m_pveIdle = stringAt(json, "pveIdle");
    m_pveDefeated = stringAt(json, "pveDefeated");
    m_pveSelectedOneShot = stringAt(json, "pveSelectedOneShot");
    m_tooltipHeight = Json::floatAt(json, "tooltipHeight", 225.0f);
}

SkinInfoFactory& SkinInfoFactory::instance()
{
    static SkinInfoFactory factory;
    return factory;
}

}  // namespace Vrn::Combat
