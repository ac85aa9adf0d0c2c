#pragma once
// Named pieces of behaviour attached to a node, and the container in which a node keeps them.

#include <string>
#include <unordered_map>

#include "base/Ref.h"

namespace sg {

class Node;

class Component : public Ref {
public:
    ~Component() override;

    virtual bool initComponent();
    virtual void onAdded();
    virtual void onRemoved();
    virtual void updateComponent(float seconds);
    virtual bool applyData(void* data);
    virtual bool isComponentEnabled() const;
    // Only stored: the container steps disabled components too.
    virtual void setComponentEnabled(bool enabled);

    const std::string& getComponentName() const { return componentName; }
    Node* getOwnerNode() const { return owner; }
    void setOwnerNode(Node* node) { owner = node; }

protected:
    Component();

    Node* owner = nullptr;
    std::string componentName;
    bool enabled = true;
};

// Owned by its node; holds one reference on each component, keyed by name.
class ComponentContainer {
public:
    explicit ComponentContainer(Node* owner);
    // Releases the components without telling them.
    virtual ~ComponentContainer();
    ComponentContainer(const ComponentContainer&) = delete;
    ComponentContainer& operator=(const ComponentContainer&) = delete;

    virtual Component* findComponent(const std::string& name) const;
    // False when the name is taken.
    virtual bool attachComponent(Component* component);
    virtual bool detachComponentNamed(const std::string& name);
    // False before any component was attached; true otherwise, found or not.
    virtual bool detachComponent(Component* component);
    // Also stops the owner's per-frame update.
    virtual void detachAllComponents();
    virtual void updateComponents(float seconds);

    bool hasNoComponents() const { return !components || components->empty(); }

private:
    using ComponentMap = std::unordered_map<std::string, Component*>;

    void detachEntry(ComponentMap::iterator entry);

    ComponentMap* components = nullptr;
    Node* owner;
};

}  // namespace sg
