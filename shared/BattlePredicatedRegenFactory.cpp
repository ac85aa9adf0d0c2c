#include "BattlePredicatedRegenFactory.h"

namespace Vrn {

BattlePredicatedRegenFactory& BattlePredicatedRegenFactory::instance()
{
    static BattlePredicatedRegenFactory factory;
    return factory;
}

BattlePredicatedRegenFactory::BattlePredicatedRegenFactory()
    : ConfigObjectFactory("BattlePredicatedRegen", "id"),
      m_globalSource([]() -> RuleList {
          VRN_FAIL("m_global for predicatedRegenInfo factory called before configReady() was called");
      })
{
}

void BattlePredicatedRegenFactory::reload()
{
    ConfigObjectFactory::reload();
    m_global.reset();
    m_globalSource = [this] {
        RuleList rules;
        for (const std::string& id : m_ids) {
            std::shared_ptr<const BattlePredicatedRegenInfo> rule = getShared(id);
            if (rule->isGlobal) rules.push_back(std::move(rule));
        }
        return rules;
    };
}

const BattlePredicatedRegenFactory::RuleList& BattlePredicatedRegenFactory::global()
{
    if (!m_global) m_global = m_globalSource();
    return *m_global;
}

}  // namespace Vrn
