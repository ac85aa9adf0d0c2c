#pragma once
// The tutorial overlay's lowest node: for a step with a "highlight" entry it builds, once, on the
// first frame the target ("node", "character" or "placeable") can be found, a full-screen
// highlight that dims the screen around it ("type", "offset", "scale", "follow"). A step change
// drops the highlight and starts over.

#include <memory>

#include "2d/Node.h"
#include "NuxController.h"
#include "common/Lifetime.h"
#include "common/scene_ptr.h"

namespace Vrn {

class FullScreenHighlight;
class JsonMap;
struct PassTimeNote;
struct TutorialStepChangedNote;

class NuxController::HighlightNode : public sg::Node {
public:
    static constexpr float kDefaultScale = 1.2f;

    static HighlightNode* create();
    ~HighlightNode() override;

    // Notes.
    void onTutorialStepChanged(const TutorialStepChangedNote& note);
    void passTime(const PassTimeNote& note);

    // Builds the highlight for the entry when its target can be found; false when not yet.
    bool buildFrom(const JsonMap& entry);

    FullScreenHighlight* highlight() const { return m_highlight.get(); }
    bool isWaiting() const { return m_waiting; }
    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

private:
    HighlightNode();
    void stopWaiting();

    scene_ptr<FullScreenHighlight> m_highlight;
    std::shared_ptr<Lifetime::tag> m_lifetime;
    bool m_waiting = false;
};

}  // namespace Vrn
