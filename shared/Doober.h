#pragma once
// One collectible pickup (doober) lying in the campus or on the campaign map: its kind, the
// amount it stands for (already credited at grant time), its image, its space, its automatic
// collection timer and the script action its collection runs. The doober manager makes, places
// and owns every doober (always by shared pointer); its sprite shows it. Never saved.

#include <cstdint>
#include <string>

#include "DooberTypes.h"
#include "deco/TiledEntity.h"
#include "math/Vec3.h"
#include "model/WalletPrice.h"

namespace Vrn {

class Doober : public TiledEntity {
public:
    enum class State : int32_t { InFlight = 0, Landed = 1, Collected = 2 };

    // A negative autocollect time switches automatic collection off.
    Doober(FloaterType floaterType, DooberSpaceType spaceType, int64_t amount, const std::string& image,
           const std::string& itemId, const std::string& collectAction, const std::string& collectActionParam,
           float autocollectTime);
    ~Doober() override;

    // Entity
    // Counts a landed doober's autocollect time down and collects it at 0 or below.
    void passTime(double seconds) override;
    SpaceInterface* getSpace() override;
    sg::Vec2 getPosition() const override { return m_tilePosition; }
    void setPosition(const sg::Vec2& tile) override { m_tilePosition = tile; }
    std::string getIconName() const override;
    void onSelected(bool) override {}
    virtual void setOwnerSpace(SpaceInterface* space) { m_space = space; }

    // Collection
    // Collects a landed doober: its action, the sound, the tutorial event, then the manager.
    // In flight or already collected: nothing.
    virtual void collect();
    // Marks it collected from any state and hands it to the manager; no action, sound or event.
    void forceCollect();
    void collectIfAutocollect();
    void expireAutocollect() { m_autocollectTime = 0.0; }
    // In flight becomes landed; other states stay.
    void markLanded();

    // State
    State state() const { return m_state; }
    bool isLanded() const { return m_state == State::Landed; }
    bool isCollected() const { return m_state == State::Collected; }
    bool hasCollectAction() const { return !m_collectAction.empty(); }
    bool autocollects() const { return m_autocollect; }
    double autocollectTime() const { return m_autocollectTime; }

    // What it shows and stands for
    FloaterType floaterType() const { return m_floaterType; }
    DooberSpaceType spaceType() const { return m_spaceType; }
    int64_t amount() const { return m_amount; }
    const std::string& image() const { return m_image; }
    const std::string& itemId() const { return m_itemId; }
    const WalletPrice& currencies() const { return m_currencies; }
    const std::string& collectAction() const { return m_collectAction; }
    const std::string& collectActionParam() const { return m_collectActionParam; }
    const sg::Vec3& worldPosition() const { return m_worldPosition; }
    void setWorldPosition(const sg::Vec3& position) { m_worldPosition = position; }

private:
    SpaceInterface* m_space = nullptr;
    sg::Vec2 m_tilePosition;
    sg::Vec3 m_worldPosition;
    std::string m_image;
    FloaterType m_floaterType;
    DooberSpaceType m_spaceType;
    bool m_autocollect = true;
    double m_autocollectTime = 0.0;
    State m_state = State::InFlight;
    int64_t m_amount = 0;
    std::string m_itemId;
    WalletPrice m_currencies;
    std::string m_collectAction;
    std::string m_collectActionParam;
};

}  // namespace Vrn
