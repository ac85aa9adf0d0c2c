#pragma once
// The class names of campus placeables, as configuration records give them under "className" or
// "class". Both class dispatches (records and placeable objects) compare against these.

namespace Vrn::PlaceableClass {

inline constexpr const char* kBuilding = "Building";
inline constexpr const char* kSkinShop = "SkinShop";
inline constexpr const char* kDecoration = "Decoration";
inline constexpr const char* kLootCache = "LootCache";
inline constexpr const char* kRoad = "Road";
inline constexpr const char* kDebris = "Debris";
inline constexpr const char* kCraftBuilding = "CraftBuilding";
inline constexpr const char* kGoonCrafter = "GoonCrafter";
inline constexpr const char* kOrderBoard = "OrderBoard";
inline constexpr const char* kWeenie = "Weenie";
inline constexpr const char* kChargeBuilding = "ChargeBuilding";
inline constexpr const char* kQuestBuilding = "QuestBuilding";
inline constexpr const char* kRentBuilding = "RentBuilding";
inline constexpr const char* kRewardBox = "RewardBox";
inline constexpr const char* kResearchBuilding = "ResearchBuilding";
inline constexpr const char* kCSIBuilding = "CSIBuilding";
inline constexpr const char* kRentBuildingComplex = "RentBuildingComplex";
inline constexpr const char* kGarrison = "Garrison";
inline constexpr const char* kChestLab = "ChestLab";
inline constexpr const char* kRelic = "Relic";
inline constexpr const char* kHangoutsHub = "HangoutsHub";

}  // namespace Vrn::PlaceableClass
