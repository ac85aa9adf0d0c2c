#pragma once
// A district of the campus map: an expansion area the player opens one after another, or one that
// exists only while its live event runs. The same class is the read-only record of the "Districts"
// table and the live object a campus holds for a locked district. It owns its sprites' ids, the
// texts and images of its modal, its unlock goal and order, its tap action, its placements (from
// the map data) and the placeables and smashers it allows.

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DistrictPlacement.h"
#include "ZOExpansion.h"
#include "math/Vec3.h"

namespace Vrn {

class District : public ZOExpansion, public std::enable_shared_from_this<District> {
public:
    District();
    ~District() override;

    // Configuration: the area's keys, then the district's; block ids and placements from the map
    // data (a district without placements takes those of its first block's map data).
    void initFromJson(const JsonMap& config) override;

    // Tap
    // Asks whether the district may be interacted with (kind 5) before selecting.
    void select() override;
    // Runs "tapAction" with "actionParameter" when set, else asks for the district modal.
    void onSelected(bool selected) override;

    // Unlocking
    bool startsUnlocked() const override { return isUnlockedByDefault(); }
    bool canUnlock() const override { return isUnlockGoalComplete(); }
    // "unlockGoalId" is empty.
    virtual bool isUnlockedByDefault() const { return m_unlockGoalId.empty(); }
    // The local player's goals report the unlock goal complete.
    virtual bool isUnlockGoalComplete() const;
    // Counts the glow timer down; reaching 0 posts GlowDistrictNote with 0.
    virtual void tickGlow(float seconds);
    void setGlowTimer(float seconds) { m_glowTimer = seconds; }
    float glowTimer() const { return m_glowTimer; }

    // Contents
    // The allowed set is empty or holds the id.
    bool allowsPlaceable(const std::string& placeableId) const;
    const std::vector<DistrictPlacement>& placements() const { return m_placements; }
    const std::vector<std::string>& blockIds() const { return m_blockIds; }
    const std::set<std::string>& allowedPlaceables() const { return m_allowedPlaceables; }
    const std::set<std::string>& smashers() const { return m_smashers; }

    // Configuration values
    const std::string& previousDistrictId() const { return m_previousDistrictId; }
    const std::string& lockedSpriteId() const { return m_lockedSpriteId; }
    const std::string& unlockedNextSpriteId() const { return m_unlockedNextSpriteId; }
    const std::string& unlockedSpriteId() const { return m_unlockedSpriteId; }
    const std::vector<std::string>& fogSpriteIds() const { return m_fogSpriteIds; }
    const std::vector<std::string>& requiredCharacters() const { return m_requiredCharacters; }
    const std::vector<std::string>& requiredSkins() const { return m_requiredSkins; }
    const std::string& numberText() const { return m_numberText; }
    const std::string& descriptionText() const { return m_descriptionText; }
    const std::string& image() const { return m_image; }
    const std::string& characterImageOne() const { return m_characterImageOne; }
    float characterImageOneScale() const { return m_characterImageOneScale; }
    const std::string& characterImageTwo() const { return m_characterImageTwo; }
    float characterImageTwoScale() const { return m_characterImageTwoScale; }
    const std::string& lockedImage() const { return m_lockedImage; }
    const std::string& unlockGoalId() const { return m_unlockGoalId; }
    const std::string& eventId() const { return m_eventId; }
    int32_t unlockOrder() const { return m_unlockOrder; }
    float unlockZoom() const { return m_unlockZoom; }
    // Red, green, blue, alpha.
    const int32_t* channelSwitches() const { return m_channels; }
    // The fade of the district's fog meshes per channel (red, green, blue, alpha), 0 to 1; the
    // play area keeps it here so that it outlives a rebuild of the environment.
    const std::array<float, 4>& fogMask() const { return m_fogMask; }
    void setFogMask(const std::array<float, 4>& mask) { m_fogMask = mask; }
    const std::vector<std::string>& silhouettes() const { return m_silhouettes; }
    const std::string& tapAction() const { return m_tapAction; }
    const std::string& actionParameter() const { return m_actionParameter; }
    const sg::Vec3& fogClearCenter() const { return m_fogClearCenter; }

private:
    std::string m_previousDistrictId;
    std::string m_lockedSpriteId;
    std::string m_unlockedNextSpriteId;
    std::string m_unlockedSpriteId;
    std::vector<std::string> m_fogSpriteIds;
    std::vector<std::string> m_requiredCharacters;
    std::vector<std::string> m_requiredSkins;
    std::vector<std::string> m_blockIds;
    std::string m_numberText;
    std::string m_descriptionText;
    std::string m_image;
    std::string m_characterImageOne = "invisible.png";
    float m_characterImageOneScale = 0.6f;
    std::string m_characterImageTwo = "invisible.png";
    float m_characterImageTwoScale = 0.6f;
    std::string m_lockedImage;
    std::string m_unlockGoalId;
    std::string m_eventId;
    int32_t m_unlockOrder = 2147483647;
    float m_unlockZoom = 180.0f;
    int32_t m_channels[4] = {0, 0, 0, 0};
    std::array<float, 4> m_fogMask{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<std::string> m_silhouettes;
    float m_glowTimer = 0.0f;
    std::string m_tapAction;
    std::string m_actionParameter;
    std::vector<DistrictPlacement> m_placements;
    std::set<std::string> m_allowedPlaceables;
    sg::Vec3 m_fogClearCenter{0.0f, 0.0f, 0.0f};
    std::set<std::string> m_smashers;
};

}  // namespace Vrn
