#include "ClassicCombat.h"

namespace Vrn::ClassicCombat {

namespace {
int g_openRequests = 0;
}

void openPlayArea()
{
    ++g_openRequests;
}

int openRequests()
{
    return g_openRequests;
}

}  // namespace Vrn::ClassicCombat
