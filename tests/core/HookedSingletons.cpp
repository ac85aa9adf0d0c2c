// The engine's singletons that fill foundation hooks at their first use (configuration set, file
// cache, engine controller) are made before any test. A fixture that saves the hooks and puts them
// back would otherwise drop what a singleton first used inside its test registered, for the rest of
// the binary.

#include <gtest/gtest.h>

#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/FileCacheManager.h"

namespace {

class HookedSingletons : public ::testing::Environment {
public:
    void SetUp() override
    {
        Vrn::ConfigurationSet::getInstance();
        Vrn::FileCacheManager::getInstance();
        Vrn::EngineController::getInstance();
    }
};

const auto* const kHookedSingletons = ::testing::AddGlobalTestEnvironment(new HookedSingletons);

}  // namespace
