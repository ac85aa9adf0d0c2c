#pragma once
// The notes around an edit with the decorate cursor: the outcome of the game's purchase of a
// placed placeable, and the questions the cursor puts to the game (clear the way, refuse an
// invalid place, placing abandoned). Plain records, posted without a sender.

#include <functional>
#include <memory>

namespace Vrn {

class TiledEntity;

// The game's purchase of a placed placeable ended; bought is false when it failed.
struct EntityBoughtNote {
    bool bought = false;
};

// OK while squares of the footprint hold placeables that may be cleared: the game asks the player
// and calls apply once they agree.
struct ConfirmClearableNote {
    std::shared_ptr<TiledEntity> preview;
    std::function<void()> apply;
};

// OK on a place where the placeable may not stand.
struct DecoInvalidPlaceConfirmNote {};

// Placing a new placeable was abandoned.
struct DecoPlayAreaDoneNote {};

}  // namespace Vrn
