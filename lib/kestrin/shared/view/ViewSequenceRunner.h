#pragma once
// Runs a character action sequence on a model node in a screen: the node is hidden until the
// sequence's assets are fetched, each node's animation plays on the node's model, and prop
// actions attach, animate and remove props on it. The model node owns its runner.

#include <memory>
#include <string>

#include "view/SequenceRunnerBase.h"

namespace Vrn {

class ModelNode;

class ViewSequenceRunner : public SequenceRunnerBase {
public:
    // Hides the node until the first finish.
    ViewSequenceRunner(std::shared_ptr<CharActionAnimSequence> sequence, ModelNode* node);

    void playCurrentAnimation() override;
    void removeAllProps() override;
    void removeProp(const std::string& propId) override;
    // Shows the node and enters the first node; the model stays hidden until it animates.
    void finish() override;
    // Handles the four prop actions.
    bool runEvent(const EdgeAnimAction& action) override;
    // Through the game's animation mapper, for the name of the node's model.
    std::string mapAnimation(const std::string& name) override;

private:
    ModelNode* m_node;
};

}  // namespace Vrn
