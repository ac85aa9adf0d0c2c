#pragma once
// The playspaces of the campus: section "Playspace", one manager per process. It chooses the
// active playspace (a running live event's first, else the first record whose version window
// holds the application's version and whose "activePredicate" holds), keeps that record's
// environment, clear colour, sky and sun flags and the fog sprites' channel masks, gathers the
// files they and the districts need, and posts PlayspaceChangedNote after every change.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "core/LoadingListener.h"
#include "math/Color.h"

namespace Vrn {

class ZOEvent;

// One district's unlock order per channel (red, green, blue, alpha) of a fog sprite's fade mask.
using FogSpriteMask = std::array<uint32_t, 4>;

class PlayspaceManager : public LoadingListener {
public:
    // The model names of one district record, in the order their files are gathered.
    struct DistrictModels {
        std::string lockedSpriteId;
        std::string unlockedNextSpriteId;
        std::string unlockedSpriteId;
    };
    // The district table's models in its id order; registered by the layer that owns the table.
    using DistrictModelSource = std::function<std::vector<DistrictModels>()>;

    static PlayspaceManager& instance();

    // Loading notes: the section when the configuration is ready, the first choice once the
    // player has loaded.
    void onLoadingConfigReady() override;
    void onLoadingPlayerLoaded() override;

    // Choosing and applying.
    void chooseActivePlayspace();
    // Fails with the fog messages when the record's fog lists are malformed.
    void setPlayspace(const std::string& id);
    void setPlayspaceForEvent(const ZOEvent& event);

    // Files: every asset of the environment models (all levels) and of the districts' models
    // (first level). Fails with "Empty LODs for %s" for a district model without levels.
    void addNeededFiles(std::set<std::string>& files) const;
    void setDistrictModelSource(DistrictModelSource source) { m_districtModels = std::move(source); }

    // The active playspace.
    const std::string& id() const { return m_id; }
    const std::string& environmentFile() const { return m_environmentFile; }
    const std::vector<std::string>& envFiles() const { return m_envFiles; }
    const sg::Color4B& clearColor() const { return m_clearColor; }
    bool shouldPanSky() const { return m_shouldPanSky; }
    bool shouldShowSunPlane() const { return m_shouldShowSunPlane; }
    // Every fog sprite named so far, by name.
    const std::map<std::string, FogSpriteMask>& fogSpriteMasks() const { return m_fogSpriteMasks; }

    // Set-up: replaces the section (what the configuration-ready note does with the set's).
    void setConfigs(JsonArray configs) { m_configs = std::move(configs); }

private:
    PlayspaceManager();
    ~PlayspaceManager() = default;

    std::string m_id = "default";
    std::string m_environmentFile;
    std::vector<std::string> m_envFiles;
    sg::Color4B m_clearColor{138, 176, 231, 255};
    bool m_shouldShowSunPlane = true;
    bool m_shouldPanSky = true;
    std::map<std::string, FogSpriteMask> m_fogSpriteMasks;
    JsonArray m_configs;
    JsonMap m_current;
    DistrictModelSource m_districtModels;
};

}  // namespace Vrn
