#pragma once
// Walks one character action sequence: fetches the 3D assets it needs, then enters its first
// node and moves along weighted edges, running each edge's actions and telling the owner which
// animation the current node plays, until the end node, a stop node or (one-shot) a node that
// leads back to the start. Owns its download request; shares the sequence and points into it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Vrn {

class CharActionAnimSequence;
class CharActionEdge;
class CharActionNode;
class EdgeAnimAction;
class MultiDownloadRequest;

class SequenceRunnerBase {
public:
    // Names an instance for every prop id and building prop id of the sequence.
    explicit SequenceRunnerBase(std::shared_ptr<CharActionAnimSequence> sequence);
    virtual ~SequenceRunnerBase();
    SequenceRunnerBase(const SequenceRunnerBase&) = delete;
    SequenceRunnerBase& operator=(const SequenceRunnerBase&) = delete;

    // The walk (owners and subclasses override these)
    // Takes the end edge at once without playing; does not finish the walk.
    virtual void skipToEnd();
    // Takes the edge of the current node (or, before the first node, the starting edge) to the
    // node; nothing when there is none, before the download or after the end.
    virtual void jumpTo(const std::string& nodeId);
    // Moves on to the next node; nothing before the download or after the end.
    virtual void step();
    virtual void playCurrentAnimation();
    virtual void runEdgeActions(const CharActionEdge& edge);
    virtual void removeAllProps() = 0;
    virtual void removeProp(const std::string& propId) = 0;
    // The next choice takes the end edge.
    virtual void stop();
    virtual void notifyAdvanced();
    // The current node is done (the download's completion enters the first node this way).
    virtual void finish();
    virtual const CharActionEdge* chooseNextEdge();
    // Performs one action; false for a kind this runner does not handle.
    virtual bool runEvent(const EdgeAnimAction& action) = 0;
    virtual std::string mapAnimation(const std::string& name);
    virtual std::string mapPropModel(const std::string& name);

    // Starting
    // Fetches the sequence's models and animations, then finishes (entering the first node).
    // Nothing while a download exists. Fatal for a prop model that maps to an empty name.
    void startDownload();
    // Back to no node and not finished, without the props; the assets stay fetched.
    void reset();
    void setPendingStartingNode(std::optional<std::string> nodeId) { m_pendingStartingNode = std::move(nodeId); }
    void setOneShotOverride(std::optional<bool> oneShot) { m_oneShotOverride = oneShot; }
    void setAdvanceHook(std::function<void()> hook) { m_advanceHook = std::move(hook); }
    void setEndHook(std::function<void()> hook) { m_endHook = std::move(hook); }
    // Calls the end hook.
    void notifyEnded();

    // State
    bool isAtEnd() const;
    bool isOneShot() const;
    // Whether the ending of that prop instance's animation moves the current node on.
    bool advancesWithProp(const std::string& instanceName) const;
    bool hasPropInstance(const std::string& instanceName) const;
    bool isFinished() const { return m_finished; }
    bool isReady() const { return m_ready; }
    bool isStopRequested() const { return m_stopRequested; }
    const CharActionNode* currentNode() const { return m_currentNode; }
    const std::string& currentAnimation() const { return m_currentAnimation; }
    const std::optional<std::string>& pendingStartingNode() const { return m_pendingStartingNode; }
    const std::shared_ptr<CharActionAnimSequence>& sequence() const { return m_sequence; }
    // Prop id to instance name.
    const std::map<std::string, std::string>& propInstances() const { return m_propInstances; }

protected:
    // Makes the node current and sets the current animation from it.
    void enter(const CharActionNode& node);
    // The instance name of the prop id; an id without one gets (and keeps) an empty name.
    const std::string& propInstanceFor(const std::string& propId);

    std::shared_ptr<CharActionAnimSequence> m_sequence;
    const CharActionNode* m_currentNode = nullptr;
    bool m_finished = false;
    bool m_ready = false;
    bool m_stopRequested = false;
    std::string m_currentAnimation;
    std::map<std::string, std::string> m_propInstances;
    std::optional<std::string> m_pendingStartingNode;
    std::function<void()> m_advanceHook;
    std::function<void()> m_endHook;
    std::unique_ptr<MultiDownloadRequest> m_downloadRequest;
    std::optional<bool> m_oneShotOverride;
};

}  // namespace Vrn
