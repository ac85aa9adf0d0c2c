// The game's name mapping and the assets that building sequences, character actions and combat
// scripts play, gathered into download requests.

#include <set>

#include "ActionDownloadRequest.h"
#include "Building.h"
#include "BuildingInfo.h"
#include "Character.h"
#include "CharacterActionInfo.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "CombatScript.h"
#include "ZOUtils.h"
#include "common/DLog.h"
#include "core/GameInterface.h"
#include "deco/Animation3DFactory.h"
#include "view/AnimModelMapper.h"
#include "view/AnimatedTextureEffect.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionAnimationNode.h"
#include "view/CharActionWalkNode.h"
#include "view/CharAnimSequenceFactory.h"

namespace Vrn::ZOUtils {

namespace {

// The game's mapper, held for one call; without one every name maps to itself.
std::shared_ptr<const AnimModelMapper> mapper()
{
    std::shared_ptr<const AnimModelMapper> mapper;
    if (GameInterface::hasInstance()) mapper = GameInterface::getInstance().getAnimModelMapper();
    if (mapper) return mapper;
    static const auto identity = std::make_shared<const AnimModelMapper>();
    return identity;
}

// The three sets a collection fills.
struct Assets {
    std::set<std::string> models;
    std::set<std::string> animations;
    std::set<std::string> texAnims;

    // The texture-animation meshes that the animation's effects play. Names without an
    // animation record have none (the download of the animation reports them).
    void addTexAnimsOf(const std::string& animation)
    {
        Animation3DFactory& animations3D = Animation3DFactory::instance();
        if (animation.empty() || !animations3D.hasConfig(animation)) return;
        for (const auto& effect : animations3D.getConfig(animation)->effects())
            if (const auto* texture = dynamic_cast<const AnimatedTextureEffect*>(effect.get()))
                texAnims.insert(texture->texAnimId());
    }
    void addAnimation(const std::string& animation)
    {
        animations.insert(animation);
        addTexAnimsOf(animation);
    }
    void addModel(const std::string& model)
    {
        if (!model.empty()) models.insert(model);
    }

    std::unique_ptr<ActionDownloadRequest> request()
    {
        return std::make_unique<ActionDownloadRequest>(std::move(models), std::move(animations), std::move(texAnims),
                                                       std::set<std::string>());
    }
};

// The start edge, the end edge when there is one, then each node in id order with its edges.
template <class OnEdge, class OnNode>
void walkSequence(const CharActionAnimSequence& sequence, OnEdge onEdge, OnNode onNode)
{
    if (const CharActionEdge* start = sequence.startEdge()) onEdge(*start);
    if (const CharActionEdge* end = sequence.endEdge()) onEdge(*end);
    for (const auto& [id, node] : sequence.nodes()) {
        onNode(*node);
        for (const CharActionEdge& edge : node->edges()) onEdge(edge);
    }
}

void collectBuildingSequence(const Building& building, const CharActionAnimSequence& sequence, Assets& assets)
{
    assets.models.insert(building.getModelName());
    walkSequence(
        sequence,
        [&](const CharActionEdge& edge) {
            for (const EdgeAnimAction& action : edge.m_actions) {
                if (action.m_type == EdgeAnimActionType::PlayPropAnim)
                    assets.addAnimation(mapBuildingAnimation(action.m_target, building));
                else if (action.m_type == EdgeAnimActionType::AttachProp)
                    assets.addModel(mapBuildingModel(action.m_id, building));
            }
        },
        [&](const CharActionNode& node) {
            if (const auto* animation = dynamic_cast<const CharActionAnimationNode*>(&node))
                assets.animations.insert(mapBuildingAnimation(animation->animationName(), building));
        });
    for (const std::string& animation : std::set<std::string>(assets.animations)) assets.addTexAnimsOf(animation);
}

void collectCharacterAction(const Character& character, const Building* building, const CharacterActionInfo& action,
                            const CharActionAnimSequence& sequence, Assets& assets)
{
    assets.models.insert(character.getModelName());
    if (building) {
        assets.models.insert(building->getModelName());
        if (action.useDoors()) {
            const BuildingInfo& info = *building->getBuildingInfo();
            for (const std::string* door : {&info.m_entryDoorOpenAnim, &info.m_entryDoorCloseAnim,
                                            &info.m_exitDoorOpenAnim, &info.m_exitDoorCloseAnim})
                if (!door->empty()) assets.animations.insert(*door);
        }
    }
    const std::string& actionId = action.actionId();
    const auto onEdge = [&](const CharActionEdge& edge) {
        for (const EdgeAnimAction& step : edge.m_actions) {
            switch (step.m_type) {
            case EdgeAnimActionType::AttachProp:
            case EdgeAnimActionType::AttachBuildingProp:
                assets.addModel(mapCharacterModel(step.m_id, character, building));
                break;
            case EdgeAnimActionType::PlayPropAnim:
            case EdgeAnimActionType::PlayBuildingPropAnim:
                assets.addAnimation(mapCharacterAnimation(step.m_target, character, building));
                break;
            case EdgeAnimActionType::PlayBuildingAnim:
                if (!building)
                    VRN_FAIL("Trying to play building animtion on action '%s' that has no building.", actionId.c_str());
                assets.addAnimation(mapCharacterAnimation(step.m_id, character, building));
                break;
            case EdgeAnimActionType::AddBuildingSequence:
                if (!building)
                    VRN_FAIL("Trying to add building sequence on action '%s' that has no building.", actionId.c_str());
                collectBuildingSequence(*building, *CharAnimSequenceFactory::instance().get(step.m_id), assets);
                break;
            default: break;
            }
        }
    };
    // The skin's animations come after the edges of the start and end, before the nodes.
    const CharacterSkinInfo* skin = character.getSkin();
    if (const CharActionEdge* start = sequence.startEdge()) onEdge(*start);
    if (const CharActionEdge* end = sequence.endEdge()) onEdge(*end);
    assets.animations.insert(skin->actionCompleteAnimId());
    for (const auto& [id, node] : sequence.nodes()) {
        if (const auto* walk = dynamic_cast<const CharActionWalkNode*>(node.get())) {
            const std::string& name = walk->m_walkAnimName.empty() ? skin->walkAnimId() : walk->m_walkAnimName;
            assets.animations.insert(mapCharacterAnimation(name, character, building));
        } else if (const auto* animation = dynamic_cast<const CharActionAnimationNode*>(node.get())) {
            assets.animations.insert(mapCharacterAnimation(animation->animationName(), character, building));
        }
        for (const CharActionEdge& edge : node->edges()) onEdge(edge);
    }
}

}  // namespace

std::string mapCharacterModel(const std::string& modelName, const Actor& actor, const Building* building)
{
    return mapper()->mapModelForCharacter(modelName, actor, building);
}

std::string mapCharacterAnimation(const std::string& animationName, const Actor& actor, const Building* building,
                                  const std::string& sizeKey)
{
    return mapper()->mapAnimationForCharacter(animationName, actor, building, sizeKey);
}

std::string mapBuildingModel(const std::string& modelName, const Building& building)
{
    return mapper()->mapModelForBuilding(modelName, building);
}

std::string mapBuildingAnimation(const std::string& animationName, const Building& building)
{
    return mapper()->mapAnimationForBuilding(animationName, building);
}

std::unique_ptr<ActionDownloadRequest> createBuildingSequenceDownloadRequest(const Building& building,
                                                                             const CharActionAnimSequence& sequence)
{
    Assets assets;
    collectBuildingSequence(building, sequence, assets);
    return assets.request();
}

std::shared_ptr<ActionDownloadRequest> createCharacterActionDownloadRequest(const Character& character,
                                                                            const Building* building,
                                                                            const CharacterActionInfo& action,
                                                                            const CharActionAnimSequence& sequence)
{
    Assets assets;
    collectCharacterAction(character, building, action, sequence, assets);
    return assets.request();
}

std::shared_ptr<ActionDownloadRequest> createCombatScriptDownloadRequest(const CombatScript& script)
{
    Assets assets;
    for (const CombatScript::Event& event : script.events()) {
        switch (event.kind) {
        case CombatScript::EventKind::PlayCharAnim:
        case CombatScript::EventKind::PlayBuildingAnim:
            CharAnimSequenceFactory::instance().get(event.name)->collectAssetNames(assets.models, assets.animations,
                                                                                   assets.texAnims);
            break;
        case CombatScript::EventKind::PlayCamAnim: assets.animations.insert(event.name); break;
        default: break;
        }
    }
    for (const std::string& characterId : script.scene().modelIds()) {
        const ZOActorInfo* character = CharacterInfoFactory::instance().getConfig(characterId);
        assets.addModel(CharacterSkinFactory::instance().getConfig(character->defaultSkinId())->dialogModelId());
    }
    return assets.request();
}

}  // namespace Vrn::ZOUtils
