#pragma once
// The classic battle's play area, opened over the running scene. Least form until classic battles
// come: the opening is counted and nothing is shown.

namespace Vrn::ClassicCombat {

void openPlayArea();
// How many times the play area was asked for.
int openRequests();

}  // namespace Vrn::ClassicCombat
