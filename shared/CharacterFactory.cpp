#include "CharacterFactory.h"

#include "Character.h"
#include "CharacterClassNames.h"
#include "CharacterInfoFactory.h"
#include "DecoCharacter.h"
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
    // The other kinds are plain actors of their record until their own classes arrive.
    for (const char* name : {kZOActor, kSquatter, kBossCharacter, kGoonCharacter, kGoonSquatter,
                             kBossGoonSquatter, kGuardGoonSquatter, kStreakBossGoonSquatter, kHiddenBoss,
                             kHiddenBFF, kGuardSquatter, kSupportCharacter}) {
        if (className == name) return std::make_shared<ZOActor>(info);
    }
    VRN_FAIL("Unknown character class: %s", className.c_str());
}

}  // namespace Vrn
