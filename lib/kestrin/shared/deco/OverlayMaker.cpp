#include "deco/OverlayMaker.h"

namespace Vrn {
namespace {

OverlayMaker* g_maker = nullptr;

}  // namespace

OverlayMaker* OverlayMaker::instance()
{
    return g_maker;
}

void OverlayMaker::setInstance(OverlayMaker* maker)
{
    g_maker = maker;
}

}  // namespace Vrn
