#pragma once
// A fixture against the stand-in server: one server per suite, reset before each test, with a
// stand-in game and the server test services installed.

#include <gtest/gtest.h>

#include <memory>

#include "FakeDefaults.h"
#include "StandinGame.h"
#include "core/RunInfo.h"

namespace Vrn::TestSupport {

class StandinFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<StandinServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        server->control(R"({"reset": true})");
        game = std::make_unique<StandinGame>(server->baseUrl());
        installServerTestServices();
        RunInfo::testing::reset();
    }
    void TearDown() override
    {
        removeServerTestServices();
        resetAfterTest();
        game.reset();
    }
    // Undoes the test's own settings, after the server services go and before the game does.
    virtual void resetAfterTest() {}

    static inline std::unique_ptr<StandinServer> server;
    FakeDefaults defaults;
    std::unique_ptr<StandinGame> game;
};

}  // namespace Vrn::TestSupport
