#pragma once
// Notes the game player posts about its wallet, loot, experience and levels. Built on the
// poster's stack and delivered at once; references and pointers are valid only during delivery.

#include <cstdint>
#include <string>
#include <vector>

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

// The event experience changed (a floater posts it with no player).
struct ZOEventXPChangedNote {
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

// One time step of a player, in whole milliseconds (truncated).
struct PassTimeNote {
    int64_t milliseconds = 0;
};

// Posted on every time step whose whole server second is a multiple of 60.
struct EveryMinuteNote {};

// The video-ad idle timer ran out.
struct VideoAdIdleTimerExpiredNote {};

// The player finished loading.
struct PlayerLoaded {
    ZOPlayer* player = nullptr;
};

// Unread customer-support messages changed.
struct UpdateHelpshiftMessageBadgeNote {};

// A rewarded video ad or offerwall credit was shown; the player posts both members empty.
struct VideoAdWatchedNote {
    std::vector<std::string> rewards;
    std::string placement;
};

// Offerwall credits, in premium currency, reported by the offerwall service.
struct ReceivedOfferwallCreditsNote {
    int32_t credits = 0;
};

// Offerwall credits to show to the user.
struct ShowOfferwallCreditsNote {
    int32_t credits = 0;
};

}  // namespace Vrn
