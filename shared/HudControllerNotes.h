#pragma once
// Notes about the campus HUD that the game's other subsystems post (hide it, unlock its parts,
// the shop drawer opening, the event level) and the one the HUD posts when its last floater
// has landed. Empty records: each type is its whole message.

namespace Vrn {

// Hide the HUD and keep it hidden until released.
struct HideAndLockHudNote {};

// Unlocks and locks of HUD parts, sent by the tutorial and scripts.
struct UnlockShopNote {};
struct LockShopDrawerNote {};
struct UnlockShopDrawerNote {};
struct UnlockMoveNote {};
struct UnlockSocialNote {};
struct UnlockQuestsNote {};

// The shop drawer starts to open.
struct ShopDrawerOpeningNote {};

// The player's event level changed.
struct PlayerEventLevelChangedNote {};

// The HUD holds no flying floater any more.
struct AllFloatersRemovedNote {};

}  // namespace Vrn
