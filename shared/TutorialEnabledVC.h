#pragma once
// A game screen the tutorial can point into: a sound screen that hosts tutorial fingers on its
// main view and shows a finger by its configured id.

#include <string>

#include "FingerInterface.h"
#include "ZOSoundVC.h"

namespace Vrn {

class TutorialEnabledVC : public ZOSoundVC, public FingerInterface {
public:
    explicit TutorialEnabledVC(const std::string& name);
    ~TutorialEnabledVC() override;

    // Fingers live on the main view.
    void addFingerNode(sg::Node* finger, int zOrder) override;
    sg::Node* rootNode() override;

    // The finger configured under an id; no finger configuration exists yet, so nothing shows.
    virtual void showFingerById(const std::string& id);
};

}  // namespace Vrn
