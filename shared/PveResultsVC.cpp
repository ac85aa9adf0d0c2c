#include "PveResultsVC.h"

namespace Vrn::Pve {

ResultsVC::ResultsVC(const Combat::ArenaSpace::Results& results) : m_results(results) { setName("PveResultsVC"); }

ResultsVC::~ResultsVC() = default;

}  // namespace Vrn::Pve
