#include "CharacterFactory.h"

#include "BossCharacter.h"
#include "BossGoonSquatter.h"
#include "Character.h"
#include "CharacterClassNames.h"
#include "CharacterInfoFactory.h"
#include "DecoCharacter.h"
#include "GoonCharacter.h"
#include "StreakBossGoonSquatter.h"
#include "SupportCharacter.h"
#include "VisitingCharacter.h"
#include "common/DLog.h"

namespace Vrn {

CharacterFactory& CharacterFactory::instance()
{
    static CharacterFactory factory;
    return factory;
}

bool CharacterFactory::hasCharacterForId(const std::string& characterId) const
{
    return CharacterInfoFactory::instance().hasConfig(characterId);
}

std::shared_ptr<ZOActor> CharacterFactory::newCharacterForId(const std::string& characterId) const
{
    if (characterId.empty())
        VRN_FAIL("Empty id in %s", "std::shared_ptr<ZOActor> Vrn::CharacterFactory::newCharacterForId(const std::string &) const");
    std::shared_ptr<ZOActorInfo> info = CharacterInfoFactory::instance().getShared(characterId);
    const std::string& className = info->className();
    using namespace CharacterClass;
    if (className == kCharacter) return std::make_shared<Character>(info);
    if (className == kVisitingCharacter) return std::make_shared<VisitingCharacter>(info);
    if (className == kDecoCharacter) return std::make_shared<DecoCharacter>(info);
    if (className == kSquatter || className == kGuardSquatter) return std::make_shared<Squatter>(info);
    if (className == kGoonSquatter || className == kGuardGoonSquatter) return std::make_shared<GoonSquatter>(info);
    if (className == kBossGoonSquatter) return std::make_shared<BossGoonSquatter>(info);
    if (className == kStreakBossGoonSquatter) return std::make_shared<StreakBossGoonSquatter>(info);
    if (className == kBossCharacter) return std::make_shared<BossCharacter>(info);
    if (className == kGoonCharacter) return std::make_shared<GoonCharacter>(info);
    if (className == kSupportCharacter) return std::make_shared<SupportCharacter>(info);
    // The other kinds are plain actors of their record until their own classes arrive.
    for (const char* name : {kZOActor, kHiddenBoss, kHiddenBFF}) {
        if (className == name) return std::make_shared<ZOActor>(info);
    }
    VRN_FAIL("Unknown character class: %s", className.c_str());
}

}  // namespace Vrn
