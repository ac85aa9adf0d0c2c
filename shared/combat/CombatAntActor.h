#pragma once
// The arena actor that shows one combatant: which combatant (id and uid) and the 3D model that
// shows it. The combatant owns it in a shared pointer; the arena reaches it through the combatant.

#include <cstdint>
#include <memory>
#include <string>

namespace Vrn::Combat {

class AntActor : public std::enable_shared_from_this<AntActor> {
public:
    AntActor(std::string combatantId, std::string modelId, int64_t uid);

    // Accessors
    const std::string& getCombatantId() const { return m_combatantId; }
    const std::string& getModelId() const { return m_modelId; }
    int64_t getUid() const { return m_uid; }

private:
    std::string m_combatantId;
    std::string m_modelId;
    int64_t m_uid = 0;
};

}  // namespace Vrn::Combat
