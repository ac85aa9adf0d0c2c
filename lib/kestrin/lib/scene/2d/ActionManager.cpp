#include "2d/ActionManager.h"

#include <iterator>

#include "2d/Action.h"
#include "2d/Node.h"
#include "base/RefArray.h"

namespace sg {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Node* target = it->target;
        ++it;
        detachAllActionsFromTarget(target);
    }
}

ActionTargetEntry* ActionManager::findEntry(const Node* target) const {
    auto found = index_.find(target);
    return found == index_.end() ? nullptr : &*found->second;
}

void ActionManager::attachAction(Action* action, Node* target, bool paused) {
    ActionTargetEntry* entry = findEntry(target);
    if (!entry) {
        entries_.emplace_back();
        auto it = std::prev(entries_.end());
        it->paused = paused;
        it->target = target;
        target->retain();
        index_.emplace(target, it);
        entry = &*it;
    }
    if (!entry->actions)
        entry->actions = RefArray::make(4);
    entry->actions->append(action);
    action->startWithTarget(target);
}

void ActionManager::detachAction(Action* action) {
    if (!action) return;
    ActionTargetEntry* entry = findEntry(action->getStartTarget());
    if (!entry || !entry->actions) return;
    const int64_t i = entry->actions->indexOf(action);
    if (i != -1) removeActionAt(i, entry);
}

void ActionManager::detachActionByTag(int32_t tag, Node* target) {
    ActionTargetEntry* entry = findEntry(target);
    if (!entry || !entry->actions) return;
    const int64_t count = entry->actions->count;
    for (int64_t i = 0; i < count; ++i) {
        auto* action = static_cast<Action*>(entry->actions->items[i]);
        if (action->getTag() == tag && action->getStartTarget() == target) {
            removeActionAt(i, entry);
            return;
        }
    }
}

void ActionManager::detachAllActionsByTag(int32_t tag, Node* target) {
    ActionTargetEntry* entry = findEntry(target);
    if (!entry || !entry->actions) return;
    int64_t end = entry->actions->count;
    for (int64_t i = 0; i < end;) {
        auto* action = static_cast<Action*>(entry->actions->items[i]);
        if (action->getTag() == tag && action->getStartTarget() == target) {
            const bool last = entry->actions->count == 1;
            removeActionAt(i, entry);
            if (last) return;  // the entry may be gone
            --end;
        } else {
            ++i;
        }
    }
}

void ActionManager::detachAllActionsFromTarget(Node* target) {
    if (!target) return;
    ActionTargetEntry* entry = findEntry(target);
    if (!entry) return;
    if (entry->actions && entry->actions->contains(entry->currentAction) && !entry->currentActionSalvaged) {
        entry->currentAction->retain();
        entry->currentActionSalvaged = true;
    }
    if (entry->actions) entry->actions->removeAll();
    if (entry == currentEntry_)
        currentEntrySalvaged_ = true;
    else
        deleteEntry(entry);
}

Action* ActionManager::findActionByTag(int32_t tag, Node* target) const {
    const ActionTargetEntry* entry = findEntry(target);
    if (!entry || !entry->actions) return nullptr;
    for (int64_t i = 0; i < entry->actions->count; ++i) {
        auto* action = static_cast<Action*>(entry->actions->items[i]);
        if (action->getTag() == tag) return action;
    }
    return nullptr;
}

int64_t ActionManager::countActionsOfTarget(Node* target) const {
    const ActionTargetEntry* entry = findEntry(target);
    return entry && entry->actions ? entry->actions->count : 0;
}

const RefArray* ActionManager::getTargetActions(Node* target) const {
    const ActionTargetEntry* entry = findEntry(target);
    return entry ? entry->actions : nullptr;
}

void ActionManager::pauseTargetActions(Node* target) {
    if (ActionTargetEntry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTargetActions(Node* target) {
    if (ActionTargetEntry* entry = findEntry(target)) entry->paused = false;
}

void ActionManager::removeActionAt(int64_t index, ActionTargetEntry* entry) {
    Ref* action = entry->actions->items[index];
    if (action == entry->currentAction && !entry->currentActionSalvaged) {
        entry->currentAction->retain();
        entry->currentActionSalvaged = true;
    }
    entry->actions->removeAt(index, true);
    if (entry->actionIndex >= index) --entry->actionIndex;
    if (entry->actions->count == 0) {
        if (entry == currentEntry_)
            currentEntrySalvaged_ = true;
        else
            deleteEntry(entry);
    }
}

void ActionManager::deleteEntry(ActionTargetEntry* entry) {
    RefArray::destroy(&entry->actions);
    Node* target = entry->target;
    auto found = index_.find(target);
    if (found != index_.end()) {
        entries_.erase(found->second);
        index_.erase(found);
    }
    // Last: the target's own destructor asks this manager about it again.
    target->release();
}

void ActionManager::update(float dt) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        ActionTargetEntry* entry = &*it;
        currentEntry_ = entry;
        currentEntrySalvaged_ = false;

        if (!entry->paused && entry->actions) {
            for (entry->actionIndex = 0; entry->actionIndex < entry->actions->count; ++entry->actionIndex) {
                auto* action = static_cast<Action*>(entry->actions->items[entry->actionIndex]);
                entry->currentAction = action;
                if (!action) continue;

                entry->currentActionSalvaged = false;
                action->advanceBy(dt);

                if (entry->currentActionSalvaged) {
                    // Removed during its own step: drop the reference kept for the step.
                    action->release();
                } else if (action->isFinished()) {
                    action->stopAction();
                    if (entry->currentActionSalvaged) {
                        // Removed by its own stop.
                        action->release();
                    } else {
                        entry->currentAction = nullptr;
                        detachAction(action);
                    }
                }
                entry->currentAction = nullptr;
            }
        }

        ++it;
        if (currentEntrySalvaged_ && (!entry->actions || entry->actions->count == 0)) deleteEntry(entry);
    }
    currentEntry_ = nullptr;
}

}  // namespace sg
