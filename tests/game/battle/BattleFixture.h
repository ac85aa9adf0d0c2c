#pragma once
// The battle configuration tests: configuration sections set from JSON text and every table the
// battle records read reloaded from them, and the message of a fatal failure.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "BattleTables.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "math/Vec3.h"
#include "model/Wallet.h"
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
        reloadBattleTables();
    }

    static void load(const std::map<std::string, std::string>& sections) { loadBattleTables(sections); }

    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

    Vrn::TestSupport::LogCapture log;
};

}  // namespace BattleTest
