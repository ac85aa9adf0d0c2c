#include "CharacterActionPricing.h"

#include "common/DLog.h"

namespace Vrn {

namespace {

CharacterActionPricing*& registered()
{
    static CharacterActionPricing* pricing = nullptr;
    return pricing;
}

}  // namespace

void CharacterActionPricing::setInstance(CharacterActionPricing* pricing)
{
    registered() = pricing;
}

CharacterActionPricing& CharacterActionPricing::get()
{
    CharacterActionPricing* pricing = registered();
    if (!pricing) VRN_FAIL("No character action pricing registered");
    return *pricing;
}

}  // namespace Vrn
