// The tutorial progress manager's input gating and progress queries.

#include "TutorialProgressManager.h"

#include "TutorialStep.h"
#include "core/ActionPerformer.h"
#include "view/AugmentedNode.h"

namespace Vrn {

namespace {

// Screens a step never blocks: their root views carry these names.
bool isNeverBlocked(const std::string& name)
{
    return name == "LoginViewController" || name == "ZOTimerModal" || name == "ZOErrorModal";
}

}  // namespace

bool TutorialProgressManager::isInteractionAllowed(int32_t kind, const std::string& id) const
{
    if (!m_currentStep) return true;
    if (kind >= 8 && kind <= 11) return false;
    if (kind == static_cast<int32_t>(TutorialInputKind::Camera)) return m_currentStep->m_camera.isEmpty();
    const auto entry = m_currentStep->m_allowedInput.find(kind);
    if (entry == m_currentStep->m_allowedInput.end()) return false;
    return id.empty() ? !entry->second.empty() : entry->second.count(id) > 0;
}

bool TutorialProgressManager::runTapAction(const std::string& id) const
{
    const std::shared_ptr<const TutorialStep> step = m_currentStep;
    if (!step) return false;
    for (const TutorialStep::TapAction& tap : step->m_tapActions) {
        if (tap.id != id) continue;
        ActionPerformer::performAction(tap.action, tap.params);
        return true;
    }
    return false;
}

bool TutorialProgressManager::isTapAllowed(int32_t kind, const std::string& id) const
{
    if (runTapAction(id)) return false;
    return isInteractionAllowed(kind, id);
}

bool TutorialProgressManager::isTouchAllowed(const AugmentedNode& node) const
{
    if (!m_currentStep) return true;
    const std::vector<std::string> suffixes = namePathSuffixes(node);
    for (sg::Node* at = node.asNode(); at; at = at->getParentNode()) {
        const AugmentedNode* augmented = AugmentedNode::of(at);
        if (augmented && isNeverBlocked(augmented->getAugmentedName())) return true;
    }
    const auto buttons = m_currentStep->m_allowedInput.find(static_cast<int32_t>(TutorialInputKind::Button));
    const bool anyButton = buttons != m_currentStep->m_allowedInput.end() && !buttons->second.empty();
    if (m_currentStep->m_tapActions.empty() && !anyButton) return false;
    for (const std::string& suffix : suffixes) {
        if (runTapAction(suffix)) return false;
        if (isInteractionAllowed(static_cast<int32_t>(TutorialInputKind::Button), suffix)) return true;
        // A tap action may have ended the step.
        if (!m_currentStep) return true;
    }
    return false;
}

bool TutorialProgressManager::canSave() const
{
    return !m_currentStep || m_currentStep->m_canSave;
}

bool TutorialProgressManager::isStepComplete(const std::string& stepId) const
{
    TutorialStepFactory& factory = TutorialStepFactory::instance();
    if (!stepId.empty() && factory.hasConfig(stepId)) {
        const std::shared_ptr<const TutorialStep> queried = factory.getShared(stepId);
        if (isGroupCompleted(queried->m_tutorialGroup)) return true;
        if (m_currentStep && m_currentStep->m_tutorialGroup != queried->m_tutorialGroup) return false;
    }
    // A step still ahead on the running chain is not complete.
    std::shared_ptr<const TutorialStep> step = m_currentStep;
    std::set<std::string> walked;
    while (step) {
        if (!stepId.empty() && step->m_id == stepId) return false;
        if (step->m_nextId.empty() || !factory.hasConfig(step->m_nextId)) break;
        // A chain that loops ends where it meets itself.
        if (!walked.insert(step->m_id).second) break;
        step = factory.getShared(step->m_nextId);
    }
    return true;
}

bool TutorialProgressManager::hasCompletedMainTutorial() const
{
    for (const auto& entry : variantGroups())
        if (isGroupCompleted(entry.first)) return true;
    return false;
}

bool TutorialProgressManager::hasCompletedVariant() const
{
    return hasCompletedMainTutorial();
}

}  // namespace Vrn
