#pragma once
// The configuration record of a visitor (class "VisitingCharacter"): the actor keys, then the HUD
// dialogue of a tap, the featured modals it may show, each with its predicate, and when it leaves.

#include <string>
#include <utility>
#include <vector>

#include "ZOActorInfo.h"

namespace Vrn {

class VisitingCharacterInfo : public ZOActorInfo {
public:
    void initFromJson(const JsonMap& record) override;

    const std::string& hudDialogue() const { return m_hudDialogue; }
    // (modal id, predicate text) in configured order.
    const std::vector<std::pair<std::string, std::string>>& modals() const { return m_modals; }
    const std::string& despawnPredicate() const { return m_despawnPredicate; }

private:
    std::string m_hudDialogue;
    std::vector<std::pair<std::string, std::string>> m_modals;
    std::string m_despawnPredicate;
};

}  // namespace Vrn
