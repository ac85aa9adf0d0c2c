#include "2d/Component.h"

#include <vector>

#include "2d/Node.h"

namespace sg {

Component::Component() = default;
Component::~Component() = default;

bool Component::initComponent() { return true; }
void Component::onAdded() {}
void Component::onRemoved() {}
void Component::updateComponent(float) {}
bool Component::applyData(void*) { return true; }
bool Component::isComponentEnabled() const { return enabled; }
void Component::setComponentEnabled(bool value) { enabled = value; }

ComponentContainer::ComponentContainer(Node* ownerNode) : owner(ownerNode) {}

ComponentContainer::~ComponentContainer() {
    if (!components) return;
    for (auto& entry : *components) entry.second->release();
    delete components;
}

Component* ComponentContainer::findComponent(const std::string& name) const {
    if (!components) return nullptr;
    auto found = components->find(name);
    return found == components->end() ? nullptr : found->second;
}

bool ComponentContainer::attachComponent(Component* component) {
    if (!components) {
        components = new ComponentMap();
        components->max_load_factor(1.0f);
    }
    if (components->count(component->getComponentName())) return false;
    component->setOwnerNode(owner);
    component->retain();
    components->emplace(component->getComponentName(), component);
    component->onAdded();
    return true;
}

void ComponentContainer::detachEntry(ComponentMap::iterator entry) {
    Component* component = entry->second;
    component->onRemoved();
    component->setOwnerNode(nullptr);
    components->erase(entry);
    component->release();
}

bool ComponentContainer::detachComponentNamed(const std::string& name) {
    if (!components) return false;
    auto found = components->find(name);
    if (found == components->end()) return false;
    detachEntry(found);
    return true;
}

bool ComponentContainer::detachComponent(Component* component) {
    if (!components) return false;
    for (auto it = components->begin(); it != components->end(); ++it) {
        if (it->second == component) {
            detachEntry(it);
            break;
        }
    }
    return true;
}

void ComponentContainer::detachAllComponents() {
    if (!components) return;
    for (auto& entry : *components) {
        entry.second->onRemoved();
        entry.second->setOwnerNode(nullptr);
    }
    ComponentMap* dropped = components;
    components = nullptr;
    for (auto& entry : *dropped) entry.second->release();
    delete dropped;
    if (owner) owner->stopEveryFrame();
}

void ComponentContainer::updateComponents(float seconds) {
    if (!components) return;
    if (owner) owner->retain();
    // A snapshot, so a component may detach itself or others while stepping.
    std::vector<Component*> stepped;
    stepped.reserve(components->size());
    for (auto& entry : *components) {
        entry.second->retain();
        stepped.push_back(entry.second);
    }
    for (Component* component : stepped) {
        component->updateComponent(seconds);
        component->release();
    }
    if (owner) owner->release();
}

}  // namespace sg
