#pragma once
// The campaign's battle results screen ("PveResultsVC"): a copy of an arena battle's results.

#include "combat/CombatArenaSpace.h"
#include "2d/Node.h"
#include "view/ViewController.h"

namespace Vrn::Pve {

class ResultsVC : public ViewController {
public:
    explicit ResultsVC(const Combat::ArenaSpace::Results& results);
    ~ResultsVC() override;

    const Combat::ArenaSpace::Results& results() const { return m_results; }

private:
    Combat::ArenaSpace::Results m_results;
};

}  // namespace Vrn::Pve
