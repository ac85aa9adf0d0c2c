#pragma once
// The game's featured-modal factory, installed afresh with every configuration. Until the
// game's own modals come it makes the engine's featured modal of each configuration.

#include "model/FeaturedModalManager.h"
#include "view/FeaturedModal.h"

namespace Vrn {

class ZOFeaturedModalFactory : public FeaturedModalFactory {
public:
    std::shared_ptr<FeaturedModalModel> createModal(const JsonMap& config) override
    {
        return std::make_shared<FeaturedModal>(config);
    }
};

}  // namespace Vrn
