#pragma once
// A node that shows one 3D model in a screen, plays its animation queue, runs character action
// sequences through a view sequence runner and carries props on the model's joints. Owns its
// runner and its prop records.
//
// This is its first form: what the sequence runner drives (the animation queue, the runner's
// life, prop records by instance name, the "animation ended" report). Loading and fitting the
// model, its animator and the 3D side of props are completed later; until then there is no
// model and props are only recorded.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "2d/Node.h"
#include "common/scene_ptr.h"

namespace Vrn {

class Model3D;
class ViewSequenceRunner;

class ModelNode : public sg::Node {
public:
    // A prop on a joint of the model, by instance name.
    struct Prop {
        std::string modelId;
        std::string joint;
        float scale = 1.0f;
        std::string animation;  // empty while none plays
    };

    // A new node, autoreleased and held.
    static scene_ptr<ModelNode> create();
    ~ModelNode() override;

    // The model shown; none until loading is built.
    Model3D* getModel() const { return m_model.get(); }

    // Animations and sequences
    // Empties the queue and has a running sequence drop its props; then a sequence id starts a
    // sequence, any other name is queued. An empty name only stops.
    void playAnimationOrSequence(const std::string& name);
    // What the running sequence plays at its node: the queue becomes that animation alone (its
    // props stay on).
    void playRunnerAnimation(const std::string& name);
    // Starts a view sequence runner for the sequence id (on the starting edge to the node, when
    // given), replacing the previous one.
    void playSequence(const std::string& sequenceId, const std::optional<std::string>& startingNode = std::nullopt);
    // Has the running sequence take the edge to the node; nothing without one.
    void takeSequenceEdge(const std::string& destinationId);
    // The main animator's report that its animation ended: the queue moves on and a running
    // sequence steps; a sequence that then has finished drops its props and is deleted.
    virtual void onAnimationFinished();

    const std::deque<std::string>& animationQueue() const { return m_animationQueue; }
    ViewSequenceRunner* sequenceRunner() const { return m_sequenceRunner.get(); }

    // Props
    // Nothing when a prop of the instance name exists.
    virtual void attachProp(const std::string& modelId, const std::string& instanceName, const std::string& joint,
                            float scale);
    virtual void removeProp(const std::string& instanceName);
    virtual void playPropAnimation(const std::string& instanceName, const std::string& animation);
    virtual void stopPropAnimation(const std::string& instanceName);
    const std::map<std::string, Prop>& props() const { return m_props; }

protected:
    ModelNode();

    std::deque<std::string> m_animationQueue;
    scene_ptr<Model3D> m_model;
    std::map<std::string, Prop> m_props;
    std::unique_ptr<ViewSequenceRunner> m_sequenceRunner;
};

}  // namespace Vrn
