#pragma once
// The battle skins that character skins name by their "battleAnimSet".
// Section "BattleSkin", keyed by "id"; records are built on first request and cached until the next
// reload. One per process, created on first use.

#include "BattleSkin.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattleSkinFactory : public ConfigObjectFactory<BattleSkin, BattleSkinFactory> {
public:
    static BattleSkinFactory& instance();

private:
    BattleSkinFactory() : ConfigObjectFactory("BattleSkin", "id") {}
};

}  // namespace Vrn
