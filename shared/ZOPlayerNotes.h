#pragma once
// Notes the game player posts about its wallet, loot, experience and levels. Built on the
// poster's stack and delivered at once; references and pointers are valid only during delivery.

#include <cstdint>
#include <string>

#include "model/WalletPrice.h"

namespace Vrn {

class ZOPlayer;

// Currencies about to be credited (posted before the wallet changes on a reward grant).
struct ZOWalletIncreased {
    ZOPlayer* player = nullptr;
    WalletPrice amounts;
};

// A price's currencies paid.
struct ZOWalletDecreased {
    ZOPlayer* player = nullptr;
    WalletPrice amounts;
};

struct LootItemAdded {
    ZOPlayer* player = nullptr;
    std::string lootId;
    int64_t count = 0;
};

struct LootItemRemoved {
    ZOPlayer* player = nullptr;
    std::string lootId;
    int64_t count = 0;
};

// Experience granted by a reward.
struct ZOXPChangedNote {
    ZOPlayer* player = nullptr;
};

// One level reached.
struct ZOOrvantaLevelChanged {
    ZOPlayer* player = nullptr;
    int32_t level = 0;
};

// Regular currency lacking at a low level: the order board's offer instead of the money modal.
struct NotEnoughCoinsOBNote {
    int32_t amount = 0;
};

// Event currency earned.
struct EventScoreChangedNote {};

}  // namespace Vrn
