#pragma once
// The battle configuration tests: configuration sections set from JSON text and every table the
// battle records read reloaded from them, and the message of a fatal failure.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "BattleArenaFactory.h"
#include "BattleAttackFactory.h"
#include "BattleChoiceInfoFactory.h"
#include "BattleConfigFactory.h"
#include "BattleFilterFactory.h"
#include "BattleGlobalsFactory.h"
#include "BattleGroupInfoFactory.h"
#include "BattlePotionFactory.h"
#include "BattlePredicatedRegenFactory.h"
#include "BattleSkinFactory.h"
#include "BattleStatsFactory.h"
#include "CharacterSkinFactory.h"
#include "LootDropFactory.h"
#include "LootFactory.h"
#include "PriceFactory.h"
#include "RewardInfoFactory.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "math/Vec3.h"
#include "model/Wallet.h"
#include "support/ConfigSections.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"

// Exact comparison and printing of points in expectations.
namespace sg {
inline bool operator==(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline std::ostream& operator<<(std::ostream& out, const Vec3& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace sg

namespace BattleTest {

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override { Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}}); }
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        reloadAll();
    }

    // Sets the sections (each an object or an array text) and reloads every table.
    static void load(const std::map<std::string, std::string>& sections)
    {
        Vrn::TestSupport::setSections(sections);
        reloadAll();
    }

    static void reloadAll()
    {
        Vrn::LootFactory::instance().reload();
        Vrn::RewardInfoFactory::instance().reload();
        Vrn::LootDropFactory::instance().reload();
        Vrn::PriceFactory::instance().reload();
        Vrn::CharacterSkinFactory::instance().reload();
        Vrn::BattleSkinFactory::instance().reload();
        Vrn::BattleArenaFactory::instance().reload();
        Vrn::BattleConfigFactory::instance().reload();
        Vrn::BattleAttackFactory::instance().reload();
        Vrn::BattleStatsFactory::instance().reload();
        Vrn::BattlePredicatedRegenFactory::instance().reload();
        Vrn::BattleFilterFactory::instance().reload();
        Vrn::BattlePotionFactory::instance().reload();
        Vrn::BattleGlobalsFactory::instance().reload();
        Vrn::BattleChoiceInfoFactory::instance().reload();
        Vrn::BattleGroupInfoFactory::instance().reload();
    }

    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

    Vrn::TestSupport::LogCapture log;
};

}  // namespace BattleTest
