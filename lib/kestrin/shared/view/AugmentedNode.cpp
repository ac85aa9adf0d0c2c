#include "view/AugmentedNode.h"

#include <algorithm>
#include <exception>
#include <string>

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Error.h"
#include "common/StringUtils.h"
#include "view/Label.h"
#include "view/Sprite.h"

namespace Vrn {

void AugmentedNode::onAsyncNodeReady(AugmentedNode*, const bool&) {}

void AugmentedNode::markReady()
{
    m_ready = true;
    std::vector<AugmentedNode*> responders;
    responders.swap(m_asyncResponders);
    for (AugmentedNode* responder : responders) responder->onAsyncNodeReady(this, true);
}

void AugmentedNode::addAsyncResponder(AugmentedNode* responder)
{
    VRN_ASSERT(responder != nullptr, "Attempting to register NULL as an async responder");
    if (m_ready) {
        responder->onAsyncNodeReady(this, true);
        return;
    }
    m_asyncResponders.push_back(responder);
}

void AugmentedNode::removeAsyncResponder(AugmentedNode* responder)
{
    std::erase(m_asyncResponders, responder);
}

void AugmentedNode::cancelAsyncResponders()
{
    std::vector<AugmentedNode*> responders;
    responders.swap(m_asyncResponders);
    for (AugmentedNode* responder : responders) responder->onAsyncNodeReady(this, false);
}

void AugmentedNode::setZIndex(int order)
{
    if (sg::Node* parent = m_node->getParentNode()) parent->reorderChildNode(m_node, order);
}

void AugmentedNode::setMargins(const Margins& margins)
{
    const Margins old = m_margins;
    const sg::Vec2 p = m_node->getPositionRef();
    const float x = p.x + (margins.left - old.left) - (margins.right - old.right);
    const float y = p.y - (margins.top - old.top) + (margins.bottom - old.bottom);
    m_margins = margins;
    m_node->setPositionFromVec2(sg::Vec2(x, y));
}

void AugmentedNode::setDimmed(bool dimmed)
{
    if (!m_dimmable) return;
    for (sg::Node* child : m_node->getChildNodesConst())
        if (AugmentedNode* augmented = of(child)) augmented->setDimmed(dimmed);
}

void AugmentedNode::setDimmable(bool dimmable)
{
    m_dimmable = dimmable;
    for (sg::Node* child : m_node->getChildNodesConst())
        if (AugmentedNode* augmented = of(child)) augmented->setDimmable(dimmable);
}

bool AugmentedNode::isVisibleInHierarchy() const
{
    for (const sg::Node* node = m_node; node; node = node->getParentNodeConst())
        if (!node->isVisible()) return false;
    return true;
}

void AugmentedNode::setEnabledRecursive(bool enabled)
{
    m_enabled = enabled;
    for (sg::Node* child : m_node->getChildNodesConst())
        if (AugmentedNode* augmented = of(child)) augmented->setEnabledRecursive(enabled);
}

std::vector<std::string> AugmentedNode::namePath() const
{
    std::vector<std::string> names;
    for (sg::Node* node = m_node; node; node = node->getParentNode()) {
        const AugmentedNode* augmented = of(node);
        if (augmented && !augmented->m_name.empty()) names.push_back(augmented->m_name);
    }
    std::reverse(names.begin(), names.end());
    return names;
}

std::string AugmentedNode::getPath() const
{
    std::string path;
    for (const std::string& name : namePath()) {
        if (!path.empty()) path += '.';
        path += name;
    }
    return path;
}

AugmentedNode* AugmentedNode::findChildByPath(sg::Node* root, std::string_view path)
{
    VRN_ASSERT(!path.empty(), "Cannot find child for an empty path.");
    const std::size_t dot = path.find('.');
    const std::string_view head = path.substr(0, dot);
    AugmentedNode* node = findChild<AugmentedNode>(root, head);
    if (!node) {
        VRN_CLOG("Child '%.*s' not found", int(head.size()), head.data());
        return nullptr;
    }
    if (dot == std::string_view::npos) return node;
    if (AugmentedNode* found = findChildByPath(node->m_node, path.substr(dot + 1))) return found;
    VRN_CLOG("Wrong type for child '%.*s'", int(head.size()), head.data());
    return nullptr;
}

void AugmentedNode::applyProperties(sg::Node* root, const Properties& properties)
{
    for (const auto& [key, value] : properties) {
        const std::size_t colon = key.rfind(':');
        if (colon == std::string::npos || colon == 0) {
            VRN_CLOG("Bad property key '%s'", key.c_str());
            continue;
        }
        AugmentedNode* child = findChildByPath(root, std::string_view(key).substr(0, colon));
        if (!child) continue;
        const std::string property = key.substr(colon + 1);
        const bool* flag = std::get_if<bool>(&value);
        const std::string* text = std::get_if<std::string>(&value);
        if (property == "visible" && flag) {
            child->asNode()->setVisible(*flag);
        } else if (auto* label = dynamic_cast<Label*>(child); property == "text" && text && label) {
            label->setText(*text);
        } else if (auto* sprite = dynamic_cast<Sprite*>(child); property == "image" && text && sprite) {
            // An empty name shows nothing.
            sprite->loadImage(text->empty() ? "invisible.png" : *text, {}, 5, 0);
        } else {
            VRN_CLOG("Cannot apply property '%s'", key.c_str());
        }
    }
}

void AugmentedNode::failMissingChild(std::string_view name)
{
    const std::string text(name);
    VRN_FAIL("Child '%s' not found", text.c_str());
}

void AugmentedNode::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    sg::Node* node = m_node;
    m_node->scheduleCallback(
        [callback, node, key](float elapsed) {
            try {
                callback(elapsed);
            } catch (const std::exception& e) {
                Error::showError("ENGINE_NODE_CALLBACK_ERROR", e.what());
                node->unscheduleCallback(key);
            }
        },
        key);
}

}  // namespace Vrn
