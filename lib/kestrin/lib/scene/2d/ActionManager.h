#pragma once
// Holds every running action, grouped by target, and advances them once a frame.

#include <cstdint>
#include <list>
#include <unordered_map>

#include "base/Ref.h"

namespace sg {

class Action;
class Node;
struct RefArray;

// The actions of one target, in the order they were added.
struct ActionTargetEntry {
    RefArray* actions = nullptr;
    Node* target = nullptr;  // retained while the entry exists
    int32_t actionIndex = 0;
    Action* currentAction = nullptr;
    bool currentActionSalvaged = false;
    bool paused = false;
};

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Files the action under the target and starts it. A new entry takes the paused flag; an
    // existing entry keeps its own.
    void attachAction(Action* action, Node* target, bool paused);
    // Removes the action from its start target's entry; nothing when it is not held.
    void detachAction(Action* action);
    // Removes the first action of the target with the tag.
    void detachActionByTag(int32_t tag, Node* target);
    void detachAllActionsByTag(int32_t tag, Node* target);
    void detachAllActionsFromTarget(Node* target);

    // The first action of the target with the tag, or null; no reference is added.
    Action* findActionByTag(int32_t tag, Node* target) const;
    int64_t countActionsOfTarget(Node* target) const;
    // The target's actions (read only), or null when it has none.
    const RefArray* getTargetActions(Node* target) const;

    void pauseTargetActions(Node* target);
    void resumeTargetActions(Node* target);

    // Advances every action of every unpaused target once.
    void update(float dt);

private:
    // Entries in creation order; a list keeps them in place while others come and go.
    using EntryList = std::list<ActionTargetEntry>;

    ActionTargetEntry* findEntry(const Node* target) const;
    void removeActionAt(int64_t index, ActionTargetEntry* entry);
    void deleteEntry(ActionTargetEntry* entry);

    EntryList entries_;
    std::unordered_map<const Node*, EntryList::iterator> index_;
    ActionTargetEntry* currentEntry_ = nullptr;
    bool currentEntrySalvaged_ = false;
};

}  // namespace sg
