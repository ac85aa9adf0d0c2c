#include "view/View.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/Director.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JSONText.h"
#include "common/JsonCache.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "core/Asset/AssetDescriptor.h"
#include "core/Download/Download.h"
#include "core/FileCacheManager.h"
#include "platform/linux/GLView.h"
#include "renderer/Renderer.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/ScreenScale.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

#include <GLES2/gl2.h>

namespace Vrn {

namespace {

// Set while one frame's clipping views recompute their rectangles.
bool clipRectsDirty = false;

// Origin the larger origins, size the smaller far edges minus it; negative sizes become 0.
sg::Rect intersect(const sg::Rect& a, const sg::Rect& b)
{
    const float x = std::max(a.origin.x, b.origin.x);
    const float y = std::max(a.origin.y, b.origin.y);
    const float right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float top = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return sg::Rect(x, y, std::max(0.0f, right - x), std::max(0.0f, top - y));
}

sg::GLView* glView()
{
    return sg::Director::getInstance()->getGLView();
}

constexpr int kLayoutDownloadPriority = 5;

}  // namespace

View::View() : AugmentedNode(this) {}

View::~View()
{
    m_lifetime.release();
    Download::cancelForOwner(this);
    // A node still loading may outlive this view: it must not answer to it later.
    for (AugmentedNode* node : m_pendingNodes) {
        if (!node) continue;
        node->removeAsyncResponder(this);
        node->asNode()->release();
    }
}

namespace {
int g_globalMode = 2;
}  // namespace

void View::setGlobalMode(int mode)
{
    g_globalMode = mode;
}

int View::getGlobalMode()
{
    return g_globalMode;
}

View* View::create()
{
    auto* view = new View();
    view->init();
    view->autorelease();
    return view;
}

View* View::createInParent(sg::Node* parent)
{
    View* view = create();
    if (parent) parent->attachChild(view);
    return view;
}

View* View::createWithFile(const std::string& fileName, sg::Node* reference)
{
    View* view = create();
    view->loadJsonFile(fileName, reference, nullptr);
    return view;
}

// --- loading ---

void View::loadJsonFile(const std::string& fileName, sg::Node* reference, Callback onLoaded)
{
    m_onLoaded = std::move(onLoaded);
    setLayoutFileName(fileName);
    if (!FileCacheManager::getInstance().getFullPath(fileName).empty()) {
        readJsonLayout(reference);
        return;
    }
    Download::enqueue(AssetDescriptor(fileName, 0, 0),
                      Download::Callback([](View& self, const Download::Result& r) { self.onLayoutDownloaded(r); }, *this),
                      kLayoutDownloadPriority);
}

void View::loadJsonFileExcluding(const std::string& fileName, const std::set<std::string>& skip, Callback onLoaded)
{
    m_loadOptions = LoadOptions{true, true, skip};
    loadJsonFile(fileName, nullptr, std::move(onLoaded));
}

void View::loadJsonFileWithOptions(const std::string& fileName, const LoadOptions& options, sg::Node* reference,
                                   Callback onLoaded)
{
    m_loadOptions = options;
    loadJsonFile(fileName, reference, std::move(onLoaded));
}

void View::onLayoutDownloaded(const Download::Result& result)
{
    const std::string& name = getLayoutFileName();
    if (FileCacheManager::getInstance().getFullPath(name).empty()) {
        VRN_CLOG("jsonFile %s failed to download with status code %d", name.c_str(), int(result.httpStatus));
        if (m_viewController) m_viewController->close();
        return;
    }
    readJsonLayout(nullptr);
}

void View::readJsonLayout(sg::Node* reference)
{
    const std::string name = getLayoutFileName();
    JsonCache& cache = JsonCache::registry();
    const JsonMap* document = cache.find(name);
    if (!document) {
        // Downloaded content may be damaged: check it before the cache parses it.
        std::string text;
        const bool readable = FileCacheManager::getInstance().readFile(text, name);
        const auto stripped = jsonStripWhitespaceToCString(text, false);
        const std::string_view compact(stripped.get());
        if (!readable || compact.empty() || !jsonIsValid(stripped.get()) || compact == "{}" || compact == "[]") {
            failLayout(text, readable);
            return;
        }
        document = &cache.get(name);
    }

    buildFromLayout(*document, reference);
    if (m_viewController) {
        setAugmentedName(m_viewController->getName());
        m_viewController->onViewLoaded();
    }
    if (m_onLoaded) {
        Callback onLoaded = std::move(m_onLoaded);
        m_onLoaded = nullptr;
        onLoaded();
    }
}

void View::failLayout(const std::string& text, bool readable)
{
    const std::string name = getLayoutFileName();
    JsonCache::registry().erase(name);
    const bool deleted = FileCacheManager::getInstance().removeFile(name);
    const std::string length = readable ? std::to_string(text.size()) : std::string();
    const std::string tail = text.size() > 201 ? text.substr(text.size() - 201) : text;
    VRN_LOG_ERROR("json_length=%s json_tail=%s json_deleted=%s json_filename=%s", length.c_str(), tail.c_str(),
                  deleted ? "TRUE" : "FALSE", name.c_str());
    VRN_CLOG("Failed to read JSON file: %s", name.c_str());
    m_onLoaded = nullptr;
    if (m_viewController) m_viewController->close();
}

View* View::createChildView(const std::string& fileName)
{
    View* view = create();
    view->loadJsonFile(fileName, nullptr, nullptr);
    attachChild(view);
    return view;
}

View* View::createChildViewWithOptions(const std::string& fileName, const LoadOptions& options)
{
    View* view = create();
    view->loadJsonFileWithOptions(fileName, options, nullptr, nullptr);
    attachChild(view);
    return view;
}

View* View::createChildViewExcluding(const std::string& fileName, const std::set<std::string>& skip)
{
    return createChildViewWithOptions(fileName, LoadOptions{true, true, skip});
}

// --- readiness ---

void View::whenChildrenReady(Callback callback)
{
    std::vector<AugmentedNode*> nodes;
    std::function<void(sg::Node*)> collect = [&](sg::Node* node) {
        for (sg::Node* child : node->getChildNodesConst()) {
            AugmentedNode* augmented = AugmentedNode::of(child);
            if (augmented && !dynamic_cast<View*>(child)) nodes.push_back(augmented);
            collect(child);
        }
    };
    collect(this);
    whenNodesReady(nodes, std::move(callback));
}

void View::whenNodesReady(const std::vector<AugmentedNode*>& nodes, Callback callback)
{
    m_onChildrenReady = std::move(callback);
    markNotReady();
    std::vector<AugmentedNode*> old;
    old.swap(m_pendingNodes);
    for (AugmentedNode* node : old) {
        // A node of the earlier wait no longer answers to this view.
        if (!node) continue;
        node->removeAsyncResponder(this);
        node->asNode()->release();
    }

    // The placeholder keeps the list non-empty while nodes that are ready answer at once.
    m_pendingNodes.push_back(nullptr);
    for (AugmentedNode* node : nodes) {
        if (!node) continue;
        node->asNode()->retain();
        m_pendingNodes.push_back(node);
        node->addAsyncResponder(this);
    }
    m_pendingNodes.erase(std::find(m_pendingNodes.begin(), m_pendingNodes.end(), nullptr));
    if (m_pendingNodes.empty()) markReady();
}

void View::onAsyncNodeReady(AugmentedNode* node, const bool&)
{
    const auto found = std::find(m_pendingNodes.begin(), m_pendingNodes.end(), node);
    if (found == m_pendingNodes.end()) return;
    m_pendingNodes.erase(found);
    node->asNode()->release();
    if (m_pendingNodes.empty() && !isReady()) markReady();
}

void View::markReady()
{
    AugmentedNode::markReady();
    if (m_viewController) m_viewController->onViewReady();
    if (m_onChildrenReady) {
        Callback callback = m_onChildrenReady;
        callback();
    }
}

// --- scripted content ---

void View::applyVisibilityScripts(const std::map<std::string, std::string>& scripts)
{
    for (const auto& [name, expression] : scripts) {
        if (expression.empty()) continue;
        AugmentedNode* node = findChild<AugmentedNode>(this, name);
        if (!node) continue;
        const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(expression);
        node->asNode()->setVisible(!result.success || result.boolean);
    }
}

void View::applyLabelScripts(const std::map<std::string, LabelScript>& scripts)
{
    LuaScriptManager& lua = LuaScriptManager::getInstance();
    for (const auto& [name, script] : scripts) {
        Label* label = findChild<Label>(this, name);
        if (!label) continue;
        if (!script.text.empty()) {
            const std::string text = LocalDataManager::getInstance().localize(script.text);
            label->setFormat(text);
            label->setText(text);
        }
        if (script.expressions.empty()) continue;
        std::vector<std::string> values;
        for (const std::string& expression : script.expressions) {
            const LuaEvalResult asText = lua.evaluateString(expression);
            if (asText.success) {
                values.push_back(asText.text);
                continue;
            }
            const LuaEvalResult asNumber = lua.evaluateNumber(expression);
            if (asNumber.success) {
                std::ostringstream out;
                out << asNumber.number;
                values.push_back(out.str());
                continue;
            }
            VRN_CLOG("Formmatting label %s with invalid lua %s. Predicate is il-formatted, or does not evaluate to a "
                     "string or number.",
                     name.c_str(), expression.c_str());
        }
        try {
            label->setFormatArgs(values);
        } catch (const std::exception& error) {
            // A value left out leaves its placeholder without a value.
            VRN_LOG_WARN("Label %s format: %s", name.c_str(), error.what());
        }
    }
}

void View::applyProgressScripts(const std::map<std::string, std::vector<std::string>>& scripts)
{
    LuaScriptManager& lua = LuaScriptManager::getInstance();
    for (const auto& [name, expressions] : scripts) {
        if (expressions.empty()) continue;
        ProgressLinear* bar = findChild<ProgressLinear>(this, name);
        if (!bar) continue;
        for (const std::string& expression : expressions) {
            const LuaEvalResult result = lua.evaluateNumber(expression);
            if (!result.success) {
                VRN_CLOG("Formmatting progress bar %s with invalid lua %s. Predicate is il-formatted, or does not "
                         "evaluate to a number.",
                         name.c_str(), expression.c_str());
                continue;
            }
            bar->setTargetPercent(float(result.number));
        }
    }
}

// --- clipping ---

sg::Rect View::worldRect() const
{
    const sg::Size& size = getContentSize();
    const sg::Vec2 a = nodePointToWorldSpace(sg::Vec2(0.0f, 0.0f));
    const sg::Vec2 b = nodePointToWorldSpace(sg::Vec2(size.width, size.height));
    return sg::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

void View::setShouldClip(bool clip)
{
    m_shouldClip = clip;
    if (clip) m_clipRect = worldRect();
}

const View* View::clippingAncestor() const
{
    for (const sg::Node* node = getParentNodeConst(); node; node = node->getParentNodeConst())
        if (const auto* view = dynamic_cast<const View*>(node); view && view->m_shouldClip) return view;
    return nullptr;
}

sg::Rect View::getClipRect() const
{
    const View* outer = clippingAncestor();
    return outer ? intersect(m_clipRect, outer->getClipRect()) : m_clipRect;
}

void View::setForce2D(bool force2D, bool descendants)
{
    m_force2D = force2D;
    if (!descendants) return;
    std::function<void(sg::Node*)> walk = [&](sg::Node* node) {
        for (sg::Node* child : node->getChildNodesConst()) {
            if (auto* view = dynamic_cast<View*>(child)) view->m_force2D = force2D;
            walk(child);
        }
    };
    walk(this);
}

void View::visitNode(sg::Renderer* renderer, const sg::Mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisibleToCamera()) return;
    uint32_t flags = parentFlags;
    if (m_force2D) flags &= ~uint32_t(8);
    if (!m_shouldClip) {
        sg::Node::visitNode(renderer, parentTransform, flags);
        return;
    }
    // Transforms are settled by the time the commands run, so remember now whether one changed.
    m_transformChanged = visitTransformDirty || (parentFlags & sg::VisitFlagTransform) != 0;
    m_beforeClipCommand.init(getGlobalOrder(), parentTransform, flags);
    m_beforeClipCommand.func = [this] { onBeforeVisitScissor(); };
    renderer->addCommand(&m_beforeClipCommand);
    sg::Node::visitNode(renderer, parentTransform, flags);
    m_afterClipCommand.init(getGlobalOrder(), parentTransform, flags);
    m_afterClipCommand.func = [this] { onAfterVisitScissor(); };
    renderer->addCommand(&m_afterClipCommand);
}

void View::onBeforeVisitScissor()
{
    m_savedClipRectsDirty = clipRectsDirty;
    if (clipRectsDirty || m_transformChanged) {
        clipRectsDirty = true;
        m_clipRect = worldRect();
    }
    sg::Rect rect = m_clipRect;
    m_scissorWasEnabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (!m_scissorWasEnabled) {
        glEnable(GL_SCISSOR_TEST);
    } else if (const View* outer = clippingAncestor()) {
        rect = intersect(rect, outer->getClipRect());
    }
    sg::GLView* view = glView();
    VRN_ASSERT(view != nullptr, "invalid glview in View::onBeforeVisitScissor");
    view->applyScissor(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

void View::onAfterVisitScissor()
{
    if (!m_scissorWasEnabled) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        sg::GLView* view = glView();
        VRN_ASSERT(view != nullptr, "invalid glview in View::onAfterVisitScissor");
        if (const View* outer = clippingAncestor()) {
            const sg::Rect rect = outer->getClipRect();
            view->applyScissor(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        }
    }
    clipRectsDirty = m_savedClipRectsDirty;
}

// --- geometry ---

void View::setPositionFromVec2(const sg::Vec2& position)
{
    const float s = ScreenScale::getContentScale();
    const sg::Vec2 snapped(std::round(position.x * s) / s, std::round(position.y * s) / s);
    sg::Node::setPositionFromVec2(snapped);
    if (getParentNode()) Notif::NC<Notif::Generic>::instance().post(ViewPositionChangedNote{this});
}

void View::setWidth(float width)
{
    setContentSize(sg::Size(width, getContentSize().height));
}

void View::setHeight(float height)
{
    setContentSize(sg::Size(getContentSize().width, height));
}

void View::setSizeFromScreen(const sg::Size& pixels)
{
    const float factor = sg::Director::getInstance()->getContentScale();
    setContentSize(sg::Size(pixels.width / factor, pixels.height / factor));
}

sg::Rect View::getViewRect(bool recursive) const
{
    if (recursive) return recurseGetViewRect(this);
    const sg::Node* best = nullptr;
    float bestArea = 0.0f;
    for (const sg::Node* child : getChildNodesConst()) {
        const sg::Size& size = child->getContentSize();
        const float area = size.width * size.height;
        if (area > bestArea) {
            bestArea = area;
            best = child;
        }
    }
    if (!best) return sg::Rect();
    return sg::Rect(best->getPositionRef(), best->getContentSize());
}

sg::Rect View::recurseGetViewRect(const sg::Node* root)
{
    VRN_ASSERT(root != nullptr, "Invalid root for recurseGetViewRect");
    // Every descendant's rectangle (position and content size) carried into the root's space.
    sg::Rect total;
    bool any = false;
    std::function<void(const sg::Node*)> walk = [&](const sg::Node* node) {
        for (const sg::Node* child : node->getChildNodesConst()) {
            const sg::Vec2 origin = root->worldPointToNodeSpace(
                node->nodePointToWorldSpace(child->getPositionRef()));
            const sg::Rect rect(origin, child->getContentSize());
            total = any ? total.unionWithRect(rect) : rect;
            any = true;
            walk(child);
        }
    };
    walk(root);
    return total;
}

void View::positionRelativeTo(sg::Node* source, sg::Node* target, const sg::Vec2& fraction, const sg::Vec2& anchor,
                              bool stopActions)
{
    VRN_ASSERT(source && target, "Invalid source/target specified for relative positioning!");
    VRN_ASSERT(source->getParentNode() && target->getParentNode(),
               "Cannot perform relative positioning without valid parents!");
    const sg::Rect box = source->getBoundsInParent();
    const sg::Vec2 world = source->getParentNode()->nodePointToWorldSpace(box.origin);
    const sg::Vec2 local = target->getParentNode()->worldPointToNodeSpace(world);
    const sg::Vec2 position(local.x + box.size.width * fraction.x, local.y + box.size.height * fraction.y);
    if (stopActions) {
        target->stopAllNodeActions();
        target->stopAllScheduled();
    }
    target->setAnchor(anchor);
    target->setPositionFromVec2(position);
}

// --- teardown ---

void View::cleanupNode()
{
    sg::Node::cleanupNode();
    m_onLoaded = nullptr;
    cancelAsyncResponders();
}

void View::onRemoved(bool keepSubscriptions)
{
    Download::cancelForOwner(this);
    if (!keepSubscriptions) Notif::NC<Notif::Generic>::instance().unsubscribe(this);
}

}  // namespace Vrn
