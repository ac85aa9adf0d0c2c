#include "BuildingInfo.h"

#include <algorithm>
#include <cmath>

#include "Facade.h"
#include "Price.h"
#include "PriceFactory.h"
#include "PlaceableInfoFactory.h"
#include "ZOCurrencies.h"
#include "ZOPlayerServices.h"
#include "common/BsonView.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "math/JsonTraitsMath.h"
#include "view/Model3DConfigFactory.h"
#include "view/ScriptedView.h"

#include <lua.hpp>

namespace Vrn {

namespace {

// A locator's element as the JSON map its readers take.
JsonMap jsonOf(const Bson::View& element)
{
    return JsonMap(element.toJson());
}

// The embedded documents of the named array, in index order, as JSON maps; other elements are
// skipped.
std::vector<JsonMap> objectElements(const Bson::View& locators, std::string_view name)
{
    std::vector<JsonMap> objects;
    const Bson::ArrayView elements = locators.getArray(name);
    for (const Bson::View::Position& position : elements.inIndexOrder())
        if (position->second.type == Bson::kDocument) objects.push_back(jsonOf(elements.getObject(position)));
    return objects;
}

// Each number present overwrites its component.
void readCameraOffset(const JsonMap& json, const char* key, sg::Vec3& offset, float& zoomOut)
{
    if (json.getType(key) != JsonValueType::Object) return;
    const JsonMap camera = json.getMap(key);
    offset.x = camera.getFloatOr("x", offset.x);
    offset.y = camera.getFloatOr("y", offset.y);
    offset.z = camera.getFloatOr("z", offset.z);
    zoomOut = camera.getFloatOr("zoomOut", zoomOut);
}

bool isNumber(JsonValueType type)
{
    return type == JsonValueType::Integer || type == JsonValueType::Float;
}

}  // namespace

BuildingInfo::BuildingInfo() = default;
BuildingInfo::~BuildingInfo() = default;

void BuildingInfo::initFromJson(const JsonMap& json)
{
    PlaceableInfo::initFromJson(json);

    m_constructionTime = json.getIntOr("constructionTime", m_constructionTime);
    m_action = json.getStringOr("action", m_action);
    m_actionParam = json.getStringOr("actionParam", m_actionParam);
    m_upgrade = json.getStringOr("upgrade", m_upgrade);
    m_showInFog = json.getBoolOr("showInFog", m_showInFog);
    m_poofBuildingReveal = json.getBoolOr("poofBuildingReveal", m_poofBuildingReveal);
    m_staticTexture = json.getStringOr("staticTexture", m_staticTexture);
    m_upgradeTimeMap = json.getStringOr("upgradeTimeMap", m_upgradeTimeMap);

    const std::string gate = json.getStringOr("progressionGateInfo", std::string());
    if (!gate.empty()) {
        m_progressionGate.setId(gate);
        m_hasProgressionGate = true;
    }

    {
        const std::vector<std::string> modals = json.getStringList("infoOverrideModals");
        std::vector<std::string> predicates = json.getStringList("infoOverridePredicates");
        predicates.resize(modals.size());
        for (std::size_t i = 0; i < modals.size(); ++i) m_infoOverrides.emplace_back(modals[i], predicates[i]);
    }

    if (json.getType("hitboxScale") == JsonValueType::Array) {
        const JsonArray scale = json.getArray("hitboxScale");
        std::vector<float> numbers;
        for (std::size_t i = 0; i < scale.getSize() && numbers.size() < 3; ++i)
            if (isNumber(scale.getType(i))) numbers.push_back(scale.getFloatOr(i, 1.0f));
        if (numbers.size() == 1) m_hitboxScale = sg::Vec3(numbers[0], numbers[0], numbers[0]);
        else if (numbers.size() == 2) m_hitboxScale = sg::Vec3(numbers[0], numbers[1], 1.0f);
        else if (numbers.size() == 3) m_hitboxScale = sg::Vec3(numbers[0], numbers[1], numbers[2]);
    }

    readCameraOffset(json, "actionCameraOffset", m_actionCameraOffset, m_actionCameraZoomOut);
    readCameraOffset(json, "focusCameraOffset", m_focusCameraOffset, m_focusCameraZoomOut);

    m_isUpgrade = json.getBoolOr("isUpgrade", false);
    m_baseId = json.getStringOr("baseId", json.getStringOr("id", std::string()));
    m_levelSuffix = json.getStringOr("levelSuffix", std::string());
    m_defaultPlacement = json.getOr<sg::Vec2>("defaultPlacement", sg::Vec2(0.0f, 0.0f));

    const std::string priceId = json.getStringOr("priceId", std::string());
    m_price = nullptr;
    if (!priceId.empty() && PriceFactory::instance().hasConfig(priceId))
        m_price = PriceFactory::instance().getConfig(priceId);
    m_isPremium = m_price && m_price->getCurrencyAmount(ZOCurrencies::kPremium) > 0;

    m_entryDoorCloseAnim = json.getStringOr("entryDoorCloseAnim", std::string());
    m_entryDoorOpenAnim = json.getStringOr("entryDoorOpenAnim", std::string());
    m_exitDoorCloseAnim = json.getStringOr("exitDoorCloseAnim", std::string());
    m_exitDoorOpenAnim = json.getStringOr("exitDoorOpenAnim", std::string());

    m_idleSequences = json.getStringList("idleSequences");
    m_idleSequencesPredicates = json.getStringList("idleSequencesPredicates");
    const std::size_t idleCount = std::max(m_idleSequences.size(), m_idleSequencesPredicates.size());
    m_idleSequences.resize(idleCount);
    m_idleSequencesPredicates.resize(idleCount);
    for (std::string& name : json.getStringList("idleSequencesMessages")) m_idleSequencesMessages.insert(name);
    m_idleNonPersistentSequences = json.getStringList("idleNonPersistentSequences");
    m_tapSequence = json.getStringOr("tapSequence", std::string());

    if (json.getType("inActionShaders") == JsonValueType::Object) {
        const JsonMap shaders = json.getMap("inActionShaders");
        for (const std::string& mesh : shaders.getKeys())
            if (shaders.getType(mesh) == JsonValueType::String) m_inActionShaders[mesh] = shaders.getString(mesh);
    }

    readLocators();
    if (!m_locators.empty() || !m_slotLocators.empty() || !m_actionSlots.empty()) {
        const bool allow = json.getBoolOr("allowBuildingPathfinding", true);
        m_allowBuildingPathfinding =
            allow && !m_locators.empty() && !m_locators.begin()->second.m_adjacentNodeIds.empty();
    }

    for (std::string& message : json.getStringList("scriptedTooltipMessages"))
        m_scriptedTooltipMessages.insert(message);

    if (json.getType("conditionalScriptedViewInfos") == JsonValueType::Array) {
        const JsonArray views = json.getArray("conditionalScriptedViewInfos");
        for (std::size_t i = 0; i < views.getSize(); ++i) {
            if (views.getType(i) != JsonValueType::Object) continue;
            const JsonMap view = views.getMap(i);
            const std::string predicate = view.getStringOr("predicate", std::string());
            const std::string id = view.getStringOr("id", std::string());
            if (predicate.empty() || id.empty() || !ScriptedViewFactory::getInstance().hasConfig(id)) continue;
            m_conditionalScriptedViews.emplace_back(predicate, id);
        }
    }

    if (json.getType("facades") == JsonValueType::Array) {
        const JsonArray facades = json.getArray("facades");
        for (std::size_t i = 0; i < facades.getSize(); ++i)
            if (facades.getType(i) == JsonValueType::Object)
                m_facades.push_back(std::make_shared<Facade>(facades.getMap(i)));
    }

    m_openedReward = json.getStringOr("openedReward", std::string());
    m_shouldFadeNearCamera = json.getBoolOr("shouldFadeNearCamera", m_shouldFadeNearCamera);
    m_showSmokeAnim = json.getBoolOr("showSmokeAnim", true);
    m_showBuiltModal = json.getBoolOr("showBuiltModal", true);
    m_showUpgradeModal = json.getBoolOr("showUpgradeModal", true);
}

// --- Locators of the model ----------------------------------------------------------------------

void BuildingInfo::readLocators()
{
    if (modelName.empty()) return;
    Model3DConfigFactory& models = Model3DConfigFactory::instance();
    if (!models.hasConfig(modelName)) return;
    const Bson::View& locators = models.configForName(modelName).locators();
    if (locators.documentSize() <= 5) return;

    readActionSlots(locators);
    readPerimeterPoints(locators);
    readNamedLocators(locators);
    if (m_hasElevator != m_hasElevatorQueue) {
        m_hasElevator = false;
        m_hasElevatorQueue = false;
        VRN_CLOG("Building '%s' must have both an elevator and elevator queue", id.c_str());
    }
}

void BuildingInfo::readActionSlots(const Bson::View& locators)
{
    for (const JsonMap& element : objectElements(locators, "actionSlots")) {
        const std::string name = element.getStringOr("name", std::string());
        const std::size_t separator = name.find('_');
        if (separator == std::string::npos) {
            m_actionSlots.emplace_back(element);
        } else {
            const std::string group = name.substr(0, separator);
            const std::string key = name.substr(separator + 1);
            if (key.empty())
                VRN_FAIL("BuildingSlot '%s' is illegally named; using '%s' to specify a group with no name override",
                         name.c_str(), "_");
            auto slot = std::find_if(m_actionSlots.begin(), m_actionSlots.end(),
                                     [&](const BuildingActionSlot& s) { return s.m_name == group; });
            if (slot == m_actionSlots.end()) {
                BuildingActionSlot created(group);
                created.m_joint = element.getStringOr("joint", std::string());
                created.m_attachBone = element.getStringOr("attachBone", std::string());
                slot = m_actionSlots.insert(m_actionSlots.begin(), std::move(created));
            }
            slot->addLocator(key, element);
        }
        m_slotLocators.emplace(name, Locator(element));
    }
}

void BuildingInfo::readPerimeterPoints(const Bson::View& locators)
{
    for (const JsonMap& element : objectElements(locators, "perimeterPoints")) {
        const std::string name = element.getStringOr("name", std::string());
        if (name.empty()) VRN_FAIL("Trying to add perimeter point with no name");
        const Locator locator(element);
        m_locators[name] = locator;
        // Model space runs from minus the footprint to 0.
        const float x = -locator.m_position.x;
        const float z = -locator.m_position.z;
        const bool onGround = std::fabs(locator.m_position.y) <= 0.5f;
        const bool onEdge = x < 1.0f || x > footprint.x - 1.0f || z < 1.0f || z > footprint.y - 1.0f;
        if (onGround && onEdge) m_perimeterEdgePoints.push_back(name);
    }
}

void BuildingInfo::readNamedLocators(const Bson::View& locators)
{
    const std::pair<const char*, bool*> named[] = {
        {"enter", &m_hasEnter}, {"exit", &m_hasExit}, {"elevator", &m_hasElevator}, {"elevatorQueue", &m_hasElevatorQueue}};
    for (const auto& [name, flag] : named) {
        const Bson::View::Position position = locators.findObjectElement(name);
        if (position == locators.end()) continue;
        const Bson::View element = locators.getObject(position);
        if (element.elementCount() == 0) continue;
        *flag = true;
        m_locators[name] = Locator(jsonOf(element));
    }
    if (!m_hasEnter)
        m_locators["enter"] = Locator("enter", sg::Vec3(-footprint.x / 2.0f, 0.0f, -footprint.y / 2.0f),
                                      sg::Vec3(0.0f, 0.0f, 1.0f));
}

// --- Levels and gate ----------------------------------------------------------------------------

BuildingInfo* BuildingInfo::nextLevelInfo() const
{
    if (m_upgrade.empty()) return nullptr;
    PlaceableInfoFactory& table = PlaceableInfoFactory::instance();
    if (!table.hasConfig(m_upgrade)) return nullptr;
    return dynamic_cast<BuildingInfo*>(table.getConfig(m_upgrade));
}

std::vector<std::string> BuildingInfo::upgradeChain() const
{
    std::vector<std::string> chain{id};
    std::set<std::string> seen{id};
    for (const BuildingInfo* level = nextLevelInfo(); level; level = level->nextLevelInfo()) {
        // A level that upgrades back into the chain ends it.
        if (!seen.insert(level->id).second) break;
        chain.push_back(level->id);
    }
    return chain;
}

std::vector<std::string> BuildingInfo::upgradeLineage() const
{
    return PlaceableInfoFactory::instance().upgradeLineage(id);
}

ProgressionGateInfo* BuildingInfo::getProgresionGateInfo()
{
    if (!m_hasProgressionGate)
        VRN_FAIL("BuildingInfo::getProgresionGateInfo when no progressionGate is defined. [%s]", id.c_str());
    return m_progressionGate.get();
}

// --- Unlocking ----------------------------------------------------------------------------------

bool BuildingInfo::isUnlockedByLevel(const BuildingInfo* info)
{
    if (!info) return false;
    const ZOPlayerServices* player = ZOPlayerServices::local();
    return player && player->flooredLevel() >= info->unlockedAtLevel;
}

bool BuildingInfo::isUnlockedByPredicate(const BuildingInfo* info)
{
    if (!info || info->upgradeLockPredicate.empty()) return true;
    auto& manager = LuaScriptManager::getInstance();
    lua_State* L = manager.m_luaState;
    const int base = lua_gettop(L);
    const LuaEvalResult result = manager.evaluateBool(info->upgradeLockPredicate);
    if (lua_gettop(L) > base) lua_settop(L, base);
    return !result.success || result.boolean;
}

bool BuildingInfo::isUnlocked(const BuildingInfo* info)
{
    return isUnlockedByLevel(info) && isUnlockedByPredicate(info);
}

}  // namespace Vrn
