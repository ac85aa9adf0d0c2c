#pragma once
// The regeneration rules. Section "BattlePredicatedRegen", keyed by "id"; records are built on
// first request and cached until the next reload. Besides the records it keeps the list of the
// global rules, built on its first read after each reload. One per process.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "BattlePredicatedRegenInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattlePredicatedRegenFactory
    : public ConfigObjectFactory<BattlePredicatedRegenInfo, BattlePredicatedRegenFactory> {
public:
    using RuleList = std::vector<std::shared_ptr<const BattlePredicatedRegenInfo>>;

    static BattlePredicatedRegenFactory& instance();

    // Reads the section again and rebuilds the global list on its next read.
    void reload() override;

    // The rules with "isGlobal", in ascending id order. Fatal before the first reload.
    const RuleList& global();

private:
    BattlePredicatedRegenFactory();

    std::function<RuleList()> m_globalSource;
    std::optional<RuleList> m_global;
};

}  // namespace Vrn
