#pragma once
// A saved roll: one number in [0, 100) drawn once and kept, so that every decision its owner
// makes with it comes out the same after a reload. Owners save it in their own messages and
// draw a new one when they choose. Draws come from the shared random source (common/Random).

#include <string>

namespace KestrinMessages {
class MaterialDropper;
}

namespace Vrn {

class ZOPlayerServices;

class RollSaver {
public:
    // Draws a roll.
    RollSaver();

    float roll() const { return m_roll; }
    // Draws a new roll.
    void reroll();
    // The roll becomes the next value of the player's named random stream in [0, 100].
    void rerollFromStream(ZOPlayerServices& player, const std::string& streamName);

    void save(KestrinMessages::MaterialDropper& message) const;
    // A saved roll replaces this one; a message without one leaves it.
    void load(const KestrinMessages::MaterialDropper& message);

private:
    float m_roll;
};

}  // namespace Vrn
