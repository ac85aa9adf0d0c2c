#pragma once
// The configuration record of any actor of the campus: a record of the section "Character"
// (CharacterInfoFactory). Kinds of actor derive their records from it and read their own keys
// after the actor keys. Owns nothing beyond its values.

#include <string>

#include "common/Localization/LocalDataManager.h"
#include "math/Vec2.h"

namespace Vrn {

class JsonArray;
class JsonMap;

class ZOActorInfo {
public:
    virtual ~ZOActorInfo() = default;

    // Reads the actor keys; subclasses read theirs after calling this.
    virtual void initFromJson(const JsonMap& record);

    // Identity and names
    const std::string& characterId() const { return m_characterId; }
    const std::string& className() const { return m_class; }
    LocalizedText& fullName() { return m_fullName; }
    LocalizedText& shortName() { return m_shortName; }

    // Skin, portraits and sequences
    const std::string& defaultSkinId() const { return m_defaultSkinId; }
    const std::string& actionPortrait() const { return m_actionPortrait; }
    const std::string& missionPortrait() const { return m_missionPortrait; }
    const std::string& spawnCutSceneId() const { return m_spawnCutSceneId; }
    const std::string& idleSequenceId() const { return m_idleSequenceId; }
    const std::string& runSequenceId() const { return m_runSequenceId; }
    const std::string& runInBuildingSequenceId() const { return m_runInBuildingSequenceId; }
    const std::string& waitSequenceId() const { return m_waitSequenceId; }
    const std::string& simpleAnimationId() const { return m_simpleAnimationId; }

    // Walking and placement
    const std::string& walkLockedDistrict() const { return m_walkLockedDistrict; }
    float wanderOnGrassChance() const { return m_wanderOnGrassChance; }
    bool isFemale() const { return m_isFemale; }
    bool isNPC() const { return m_isNPC; }
    const sg::Vec2& spawnPosition() const { return m_spawnPosition; }
    const sg::Vec2& lockedPosition() const { return m_lockedPosition; }
    const sg::Vec2& spawnDirection() const { return m_spawnDirection; }
    float spawnElevation() const { return m_spawnElevation; }
    float animationScale() const { return m_animationScale; }
    float headAnimationScale() const { return m_headAnimationScale; }
    bool ignoresModel() const { return m_ignoresModel; }

    // Tooltip
    float tooltipOffset3DY() const { return m_tooltipOffset3DY; }
    const sg::Vec2& tooltipOffset2D() const { return m_tooltipOffset2D; }
    bool tooltipEnabled() const { return m_tooltipEnabled; }
    const sg::Vec2& tooltipOffset() const { return m_tooltipOffset; }
    float tooltipHeight() const { return m_tooltipHeight; }

    // Reading helpers shared by the record classes: a point from an array [x, y] (the fallback
    // when absent or not an array; fatal for fewer than two elements), a text from the member's
    // token.
    static sg::Vec2 readPoint(const JsonMap& record, const std::string& key, const sg::Vec2& fallback);
    static LocalizedText readText(const JsonMap& record, const std::string& key);

protected:
    void setIgnoresModel(bool ignores) { m_ignoresModel = ignores; }

    float m_tooltipHeight = 225;

private:
    std::string m_characterId;
    std::string m_class;
    LocalizedText m_fullName;
    LocalizedText m_shortName;
    std::string m_defaultSkinId;
    std::string m_actionPortrait;
    std::string m_missionPortrait;
    std::string m_spawnCutSceneId;
    std::string m_idleSequenceId;
    std::string m_runSequenceId;
    std::string m_runInBuildingSequenceId;
    std::string m_waitSequenceId;
    std::string m_simpleAnimationId;
    std::string m_walkLockedDistrict;
    float m_wanderOnGrassChance = 0;
    bool m_isFemale = false;
    bool m_isNPC = false;
    float m_tooltipOffset3DY = 0;
    sg::Vec2 m_tooltipOffset2D{0, 0};
    sg::Vec2 m_spawnPosition{17, 17};
    sg::Vec2 m_lockedPosition{13, 13};
    sg::Vec2 m_spawnDirection{-1, 1};
    float m_spawnElevation = 0;
    float m_animationScale = 1;
    float m_headAnimationScale = 1;
    bool m_ignoresModel = false;
    bool m_tooltipEnabled = true;
    sg::Vec2 m_tooltipOffset{0, 0};
};

}  // namespace Vrn
