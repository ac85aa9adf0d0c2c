#include "PlayspaceManager.h"

#include "PlayspaceNotes.h"
#include "Predicate.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "ZOPlayer.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/StringUtils.h"
#include "common/Version.h"
#include "core/ConfigurationSet.h"
#include "core/DeviceConfig.h"
#include "core/EngineController.h"
#include "core/ImageManager.h"
#include "core/RunInfo.h"
#include "view/Model3DConfigFactory.h"
#include "view/ScreenScale.h"
#include "view/ShaderFactory.h"
#include "view/ShaderInfo.h"

namespace Vrn {

namespace {

// Whether the application version lies in the record's window; bounds are inclusive.
bool versionInWindow(const Version& version, const JsonMap& record)
{
    const std::string& minVersion = record.getString("minVersion");
    if (!minVersion.empty() && Version::compare(version, Version(minVersion)) < 0) return false;
    const std::string& maxVersion = record.getString("maxVersion");
    if (!maxVersion.empty() && Version::compare(version, Version(maxVersion)) > 0) return false;
    return true;
}

uint8_t colourByte(const JsonMap& colour, const char* key, uint8_t fallback)
{
    return uint8_t(colour.getInt64Or(key, fallback) & 0xff);
}

// The asset names one level of detail of a model contributes.
void addLevelFiles(const Model3DLod& level, std::set<std::string>& files)
{
    files.insert(level.mesh);
    const int scale =
        int(ScreenScale::getAssetScale(DeviceConfig::getInstance().lowResPlayspaceAssets() ? 1 : 0));
    for (const std::string& texture : level.neededTextures)
        files.insert(StringUtils::addScaleSuffix(ImageManager::stripCompressedSuffix(texture), scale));
    ShaderFactory& shaders = ShaderFactory::instance();
    for (const std::string& shaderName : level.shaderNames) {
        if (!shaders.hasConfig(shaderName)) continue;
        const ShaderInfo* shader = shaders.getConfig(shaderName);
        files.insert(shader->fragmentShader());
        files.insert(shader->vertexShader());
    }
}

}  // namespace

PlayspaceManager& PlayspaceManager::instance()
{
    // Lives until the process ends; its loading subscriptions end with it.
    static PlayspaceManager* manager = new PlayspaceManager();
    return *manager;
}

PlayspaceManager::PlayspaceManager()
{
    EngineController::getInstance().getLoadingDispatcher().subscribeListener(*this);
}

// ---- loading notes

void PlayspaceManager::onLoadingConfigReady()
{
    m_configs = ConfigurationSet::getInstance().takeArray("Playspace", true);
}

void PlayspaceManager::onLoadingPlayerLoaded()
{
    chooseActivePlayspace();
}

// ---- choosing and applying

void PlayspaceManager::chooseActivePlayspace()
{
    std::string chosen = m_id;
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    const ZOEvent* event = player && player->eventManager().hasActiveEvent() ? player->eventManager().currentEvent()
                                                                            : nullptr;
    if (event) {
        chosen = event->m_playspaceId;
    } else {
        std::string software = RunInfo::getSoftwareVersion();
        if (software.empty()) software = "0.1";
        const Version version(software);
        for (std::size_t i = 0; i < m_configs.getSize(); ++i) {
            const JsonMap record =
                m_configs.getType(i) == JsonValueType::Object ? m_configs.getMap(i) : JsonMap::empty();
            if (!versionInWindow(version, record)) continue;
            const Predicate active{record.getString("activePredicate"), false};
            if (active.evaluate()) {
                chosen = record.getString("id");
                break;
            }
        }
    }
    setPlayspace(chosen);
}

void PlayspaceManager::setPlayspace(const std::string& id)
{
    for (std::size_t i = 0; i < m_configs.getSize(); ++i) {
        if (m_configs.getType(i) != JsonValueType::Object) continue;
        JsonMap record = m_configs.getMap(i);
        if (record.getType("id") == JsonValueType::String && record.getString("id") == id) m_current = record;
    }
    m_id = id;

    m_environmentFile = m_current.getStringOr("environmentFile", std::string());
    m_envFiles = m_current.getStringList("envFiles");
    const JsonMap colour = m_current.getMap("glClearColor");
    m_clearColor = sg::Color4B{colourByte(colour, "r", 138), colourByte(colour, "g", 176),
                               colourByte(colour, "b", 231), colourByte(colour, "a", 255)};
    m_shouldPanSky = m_current.getBoolOr("shouldPanSky", m_shouldPanSky);
    m_shouldShowSunPlane = m_current.getBoolOr("shouldShowSunPlane", m_shouldShowSunPlane);

    const std::vector<std::string> fogSprites = m_current.getStringList("fogSprites");
    const JsonArray masks = m_current.getArray("fogSpriteMasks");
    VRN_ASSERT(fogSprites.size() == masks.getSize(), "fog sprite list must match the size of the fogSpriteMasks");
    for (std::size_t i = 0; i < fogSprites.size(); ++i) {
        const JsonArray mask = masks.getType(i) == JsonValueType::Array ? masks.getArray(i) : JsonArray();
        VRN_ASSERT(mask.getSize() == 4, "Fog mask must have 4 channels");
        FogSpriteMask channels{};
        for (std::size_t channel = 0; channel < 4; ++channel) {
            const JsonValueType type = mask.getType(channel);
            const bool number = type == JsonValueType::Integer || type == JsonValueType::Float;
            channels[channel] = number ? mask.getUInt32Or(channel, 0) : 0;
        }
        m_fogSpriteMasks[fogSprites[i]] = channels;
    }

    Notif::NC<Notif::Generic>::instance().post(PlayspaceChangedNote{});
}

void PlayspaceManager::setPlayspaceForEvent(const ZOEvent& event)
{
    setPlayspace(event.m_playspaceId);
}

// ---- files

void PlayspaceManager::addNeededFiles(std::set<std::string>& files) const
{
    Model3DConfigFactory& models = Model3DConfigFactory::instance();
    std::vector<std::string> environment{m_environmentFile};
    environment.insert(environment.end(), m_envFiles.begin(), m_envFiles.end());
    // A model without a record has no files to gather; the content log tells of it.
    auto known = [&models](const std::string& name) {
        if (name.empty()) return false;
        if (models.hasConfig(name)) return true;
        VRN_CLOG("No model record for %s", name.c_str());
        return false;
    };
    for (const std::string& name : environment) {
        if (!known(name)) continue;
        for (const Model3DLod& level : models.configForName(name).lods()) addLevelFiles(level, files);
    }

    if (!m_districtModels) {
        VRN_CLOG("No district table registered: the district models' files are not gathered");
        return;
    }
    for (const DistrictModels& district : m_districtModels()) {
        for (const std::string* name :
             {&district.lockedSpriteId, &district.unlockedNextSpriteId, &district.unlockedSpriteId}) {
            if (!known(*name)) continue;
            const Model3DConfig& config = models.configForName(*name);
            if (config.lods().empty()) VRN_FAIL("Empty LODs for %s", name->c_str());
            addLevelFiles(config.lods().front(), files);
        }
    }
}

}  // namespace Vrn
