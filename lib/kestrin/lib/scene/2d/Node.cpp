#include "2d/Node.h"


#include <algorithm>
#include <cmath>
#include <new>
#include <regex>

#include "2d/ActionManager.h"
#include "2d/Camera.h"
#include "2d/Component.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Logging.h"
#include "base/Scheduler.h"
#include "base/Touch.h"
#include "math/Vec4.h"
#include "renderer/GLProgramState.h"
#include "renderer/QuadTypes.h"
#include "renderer/Texture2D.h"

namespace sg {

namespace {

constexpr float kDegToRad = 0.0174532924f;
constexpr float kRadToDeg = 57.2957802f;
constexpr float kEpsilon = 1.1920929e-7f;

// Arrival numbers break ties between equal local orders.
int32_t g_arrivalCounter = 1;

bool nearlyZero(const Vec2& v) { return std::fabs(v.x) < kEpsilon && std::fabs(v.y) < kEpsilon; }

uint8_t scaleChannel(uint8_t own, uint8_t parent) {
    return static_cast<uint8_t>(static_cast<double>(static_cast<int>(own) * static_cast<int>(parent)) / 255.0);
}

}  // namespace

Node* Node::make() {
    auto* node = new (std::nothrow) Node();
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() {
    owningDirector = Director::getInstance();
    nodeScheduler = owningDirector->getScheduler();
    nodeScheduler->retain();
    nodeActionManager = owningDirector->getActionManager();
    nodeActionManager->retain();
    nodeEventDispatcher = owningDirector->getEventDispatcher();
    nodeEventDispatcher->retain();
}

Node::~Node() {
    if (programState) {
        programState->release();
        programState = nullptr;
    }
    if (userRef) {
        userRef->release();
        userRef = nullptr;
    }
    for (Node* child : childNodes) child->setParentNode(nullptr);

    removeAllComponents();
    delete attachedComponents;
    attachedComponents = nullptr;

    nodeActionManager->detachAllActionsFromTarget(this);
    nodeScheduler->unscheduleTarget(this);
    nodeActionManager->release();
    nodeScheduler->release();

    nodeEventDispatcher->removeListenersOfNode(this, false);
    nodeEventDispatcher->release();

    for (Node* child : childNodes) child->release();
    childNodes.clear();
}

bool Node::init() { return true; }

std::string Node::getDescriptionText() const { return formatString("<Node | Tag = %d", intTag); }

// ---- order

void Node::setLocalOrder(int32_t order) {
    if (order == localOrder) return;
    localOrder = order;
    if (parentNode) parentNode->reorderChildNode(this, order);
    nodeEventDispatcher->markNodeDirty(this);
}

void Node::setOrder(int32_t order) { setLocalOrder(order); }
void Node::setLocalOrderValue(int32_t order) { localOrder = order; }
int32_t Node::getLocalOrder() const { return localOrder; }
int32_t Node::getOrder() const { return getLocalOrder(); }

void Node::setGlobalOrder(float order) {
    if (order == globalOrder) return;
    globalOrder = order;
    nodeEventDispatcher->markNodeDirty(this);
    for (Node* child : getChildNodes()) {
        if (static_cast<int32_t>(child->getGlobalOrder()) == 0) child->setGlobalOrder(order);
    }
}

float Node::getGlobalOrder() const { return globalOrder; }

int32_t Node::takeArrivalNumber() { return g_arrivalCounter++; }

bool Node::compareOrder(Node* a, Node* b) {
    const int32_t orderA = a->getLocalOrder();
    const int32_t orderB = b->getLocalOrder();
    if (orderA != orderB) return orderA < orderB;
    return a->arrivalNumber < b->arrivalNumber;
}

void Node::reorderChildNode(Node* child, int32_t order) {
    childOrderStale = true;
    child->setArrivalNumber(takeArrivalNumber());
    child->localOrder = order;
}

void Node::sortChildNodes() {
    if (!childOrderStale) return;
    std::sort(childNodes.begin(), childNodes.end(), &Node::compareOrder);
    childOrderStale = false;
}

// ---- scale

void Node::setHorizontalScale(float scale) {
    if (scale == horizontalScale) return;
    horizontalScale = scale;
    markTransformDirty();
}
float Node::getHorizontalScale() const { return horizontalScale; }

void Node::setVerticalScale(float scale) {
    if (scale == verticalScale) return;
    verticalScale = scale;
    markTransformDirty();
}
float Node::getVerticalScale() const { return verticalScale; }

void Node::setDepthScale(float scale) {
    if (scale == depthScale) return;
    depthScale = scale;
    markTransformDirty();
}
float Node::getDepthScale() const { return depthScale; }

void Node::setUniformScale(float scale) {
    if (scale == horizontalScale && scale == verticalScale && scale == depthScale) return;
    horizontalScale = verticalScale = depthScale = scale;
    markTransformDirty();
}
float Node::getUniformScale() const { return horizontalScale; }

void Node::setScaleXY(float x, float y) {
    if (x == horizontalScale && y == verticalScale) return;
    horizontalScale = x;
    verticalScale = y;
    markTransformDirty();
}

// ---- position

void Node::setPositionFromVec2(const Vec2& position) { setPositionXY(position.x, position.y); }

void Node::setNormalizedPosition(const Vec2& position) {
    if (normalizedPos.nearlyEquals(position)) return;
    normalizedPos = position;
    normalizedPosInUse = true;
    normalizedPosStale = true;
    markTransformDirty();
}

const Vec2& Node::getPositionRef() const { return planePosition; }
const Vec2& Node::getNormalizedPosition() const { return normalizedPos; }

void Node::setPositionXY(float x, float y) {
    if (x == planePosition.x && y == planePosition.y) return;
    planePosition = Vec2(x, y);
    markTransformDirty();
    normalizedPosInUse = false;
}

void Node::getPositionXY(float* x, float* y) const {
    if (x) *x = planePosition.x;
    if (y) *y = planePosition.y;
}

void Node::setPositionX(float x) { setPositionXY(x, planePosition.y); }
float Node::getPositionX() const { return planePosition.x; }
void Node::setPositionY(float y) { setPositionXY(planePosition.x, y); }
float Node::getPositionY() const { return planePosition.y; }

void Node::setPosition3D(const Vec3& position) {
    setPositionZ(position.z);
    setPositionXY(position.x, position.y);
}

Vec3 Node::getPosition3D() const { return Vec3(planePosition.x, planePosition.y, zPosition); }

void Node::setPositionZ(float z) {
    if (z == zPosition) return;
    zPosition = z;
    markTransformDirty();
}

void Node::setVertexDepth(float z) { setPositionZ(z); }
float Node::getPositionZ() const { return zPosition; }
float Node::getVertexDepth() const { return getPositionZ(); }

// ---- skew

void Node::setHorizontalSkew(float degrees) {
    if (degrees == horizontalSkew) return;
    horizontalSkew = degrees;
    markTransformDirty();
}
float Node::getHorizontalSkew() const { return horizontalSkew; }

void Node::setVerticalSkew(float degrees) {
    if (degrees == verticalSkew) return;
    verticalSkew = degrees;
    markTransformDirty();
}
float Node::getVerticalSkew() const { return verticalSkew; }

// ---- anchor and size

void Node::refreshAnchorInPoints() {
    anchorInPoints = Vec2(contentExtent.width * anchor.x, contentExtent.height * anchor.y);
}

void Node::setAnchor(const Vec2& value) {
    if (anchor.nearlyEquals(value)) return;
    anchor = value;
    refreshAnchorInPoints();
    markTransformDirty();
}

const Vec2& Node::getAnchor() const { return anchor; }
const Vec2& Node::getAnchorInPoints() const { return anchorInPoints; }

void Node::setContentSize(const Size& size) {
    if (contentExtent.equalsWithin(size)) return;
    contentExtent = size;
    refreshAnchorInPoints();
    markTransformDirty();
    contentExtentChanged = true;
}

const Size& Node::getContentSize() const { return contentExtent; }

void Node::setVisible(bool visible) {
    if (visible == visibleFlag) return;
    visibleFlag = visible;
    if (visibleFlag) markTransformDirty();
}

bool Node::isVisible() const { return visibleFlag; }

// ---- rotation

void Node::rebuildOrientation() {
    const float hx = eulerX * 0.5f * kDegToRad;
    const float hy = eulerY * 0.5f * kDegToRad;
    const float hz = zAngleA == zAngleB ? zAngleA * -0.5f * kDegToRad : 0.0f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    orientation.x = sx * cy * cz - cx * sy * sz;
    orientation.y = cx * sy * cz + sx * cy * sz;
    orientation.z = cx * cy * sz - sx * sy * cz;
    orientation.w = cx * cy * cz + sx * sy * sz;
}

void Node::setRotationDegrees(float degrees) {
    if (degrees == zAngleA) return;
    zAngleA = zAngleB = degrees;
    rebuildOrientation();
    markTransformDirty();
}

float Node::getRotationDegrees() const { return zAngleA; }

void Node::setRotation3D(const Vec3& degrees) {
    if (degrees.x == eulerX && degrees.y == eulerY && degrees.z == zAngleA) return;
    eulerX = degrees.x;
    eulerY = degrees.y;
    zAngleA = zAngleB = degrees.z;
    rebuildOrientation();
    markTransformDirty();
}

Vec3 Node::getRotation3D() const { return Vec3(eulerX, eulerY, zAngleA); }

void Node::setRotationQuaternion(const Quaternion& rotation) {
    orientation = rotation;
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    eulerX = std::atan2(2.0f * (y * z + x * w), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    eulerY = std::asin(2.0f * (y * w - x * z)) * kRadToDeg;
    zAngleA = zAngleB = -(std::atan2(2.0f * (x * y + z * w), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg);
    markTransformDirty();
}

Quaternion Node::getRotationQuaternion() const { return orientation; }

void Node::setRotationSkewX(float degrees) {
    if (degrees == zAngleA) return;
    zAngleA = degrees;
    rebuildOrientation();
    markTransformDirty();
}

void Node::setRotationSkewXAlias(float degrees) { setRotationSkewX(degrees); }
float Node::getRotationSkewX() const { return zAngleA; }
float Node::getRotationSkewXAlias() const { return getRotationSkewX(); }

void Node::setRotationSkewY(float degrees) {
    if (degrees == zAngleB) return;
    zAngleB = degrees;
    rebuildOrientation();
    markTransformDirty();
}

void Node::setRotationSkewYAlias(float degrees) { setRotationSkewY(degrees); }
float Node::getRotationSkewY() const { return zAngleB; }
float Node::getRotationSkewYAlias() const { return getRotationSkewY(); }

void Node::setIgnoreAnchorForPosition(bool ignore) {
    if (ignore == anchorIgnoredForPosition) return;
    anchorIgnoredForPosition = ignore;
    markTransformDirty();
}

bool Node::isIgnoreAnchorForPosition() const { return anchorIgnoredForPosition; }

// ---- children

void Node::attachChild(Node* child) { attachChildWithName(child, child->localOrder, child->nodeName); }

void Node::attachChildWithOrder(Node* child, int32_t order) { attachChildWithName(child, order, child->nodeName); }

void Node::attachChildWithTag(Node* child, int32_t order, int32_t tag) {
    insertChildNode(child, order, tag, std::string(), true);
}

void Node::attachChildWithName(Node* child, int32_t order, const std::string& name) {
    insertChildNode(child, order, 0, name, false);
}

void Node::insertChildNode(Node* child, int32_t order, int32_t tag, const std::string& name, bool tagMode) {
    if (childNodes.empty()) childNodes.reserve(4);
    visitTransformDirty = true;
    childOrderStale = true;

    child->retain();
    childNodes.push_back(child);
    child->localOrder = order;
    if (tagMode)
        child->setTag(tag);
    else
        child->setName(name);
    child->setParentNode(this);
    child->setArrivalNumber(takeArrivalNumber());
    child->setCameraMask(cameraBits, true);
    child->setGlobalOrder(getGlobalOrder());

    if (Scene* scene = getOwningScene()) scene->addChildToPhysicsWorld(child);

    if (runningFlag) {
        child->onEnterScene();
        if (enterTransitionDone) child->onEnterTransitionFinished();
    }
    if (colorCascades) updateCascadeColor();
    if (opacityCascades) updateCascadeOpacity();
}

Node* Node::findChildByTag(int32_t tag) const {
    for (Node* child : childNodes) {
        if (child && child->intTag == tag) return child;
    }
    return nullptr;
}

Node* Node::findChildByName(const std::string& name) const {
    if (childNodes.empty()) return nullptr;
    const std::size_t hash = std::hash<std::string>()(name);
    for (Node* child : childNodes) {
        if (child->nodeNameHash == hash && child->nodeName == name) return child;
    }
    return nullptr;
}

void Node::enumerateChildrenMatching(const std::string& pattern, const std::function<bool(Node*)>& callback) {
    const std::size_t n = pattern.size();
    std::string path = pattern;
    bool recursive = false;
    if (n >= 3) {
        if (pattern.compare(0, 2, "//") == 0) {
            recursive = true;
            path = pattern.substr(2);
        }
        if (n >= 4 && pattern.compare(n - 3, 3, "/..") == 0) {
            path = "[[:alnum:]]+/" + path.substr(0, path.size() - 3);
        }
    }
    if (recursive)
        searchSubtree(this, path, callback);
    else
        searchChildren(this, path, callback);
}

bool Node::searchChildren(Node* node, const std::string& path, const std::function<bool(Node*)>& callback) {
    const std::size_t slash = path.find('/');
    const bool descend = slash != std::string::npos;
    const std::string segment = descend ? path.substr(0, slash) : path;
    const std::string rest = descend ? path.substr(slash + 1) : std::string();

    for (Node* child : node->getChildNodesConst()) {
        const std::regex expression(segment);
        if (!std::regex_match(child->nodeName, expression)) continue;
        if (descend) {
            if (searchChildren(child, rest, callback)) return true;
        } else if (callback(child)) {
            return true;
        }
    }
    return false;
}

bool Node::searchSubtree(Node* node, const std::string& path, const std::function<bool(Node*)>& callback) {
    if (searchChildren(node, std::string(path), callback)) return true;
    for (Node* child : node->getChildNodesConst()) {
        if (searchSubtree(child, path, callback)) return true;
    }
    return false;
}

std::vector<Node*>& Node::getChildNodes() { return childNodes; }
const std::vector<Node*>& Node::getChildNodesConst() const { return childNodes; }
std::size_t Node::getChildCount() const { return childNodes.size(); }

void Node::setParentNode(Node* parent) {
    parentNode = parent;
    markTransformDirty();
}

Node* Node::getParentNode() { return parentNode; }
const Node* Node::getParentNodeConst() const { return parentNode; }

void Node::detachFromParent() { detachFromParentWithCleanup(true); }

void Node::detachFromParentWithCleanup(bool cleanup) {
    if (parentNode) parentNode->removeChildNode(this, cleanup);
}

void Node::removeChildNode(Node* child, bool cleanup) {
    if (childNodes.empty()) return;
    auto found = std::find(childNodes.begin(), childNodes.end(), child);
    if (found == childNodes.end()) return;
    detachChildAt(static_cast<std::size_t>(found - childNodes.begin()), cleanup);
}

void Node::detachChildAt(std::size_t index, bool cleanup) {
    Node* child = childNodes[index];
    // Held across the exit callbacks, which may touch the tree.
    child->retain();
    if (runningFlag) {
        child->onExitTransitionStarted();
        child->onExitScene();
    }
    if (cleanup) child->cleanupNode();
    child->setParentNode(nullptr);
    auto found = index < childNodes.size() && childNodes[index] == child
                     ? childNodes.begin() + static_cast<std::ptrdiff_t>(index)
                     : std::find(childNodes.begin(), childNodes.end(), child);
    if (found != childNodes.end()) {
        childNodes.erase(found);
        child->release();
    }
    child->release();
}

void Node::removeChildWithTag(int32_t tag, bool cleanup) {
    if (Node* child = findChildByTag(tag)) removeChildNode(child, cleanup);
}

void Node::removeChildWithName(const std::string& name, bool cleanup) {
    if (Node* child = findChildByName(name)) removeChildNode(child, cleanup);
}

void Node::removeAllChildNodes() { removeAllChildNodesWithCleanup(true); }

void Node::removeAllChildNodesWithCleanup(bool cleanup) {
    const std::size_t count = childNodes.size();
    for (std::size_t i = 0; i < count && i < childNodes.size(); ++i) {
        Node* child = childNodes[i];
        if (runningFlag) {
            child->onExitTransitionStarted();
            child->onExitScene();
        }
        if (cleanup) child->cleanupNode();
        child->setParentNode(nullptr);
    }
    std::vector<Node*> released;
    released.swap(childNodes);
    for (Node* child : released) child->release();
}

// ---- tags, names, user data

int32_t Node::getTag() const { return intTag; }
void Node::setTag(int32_t tag) { intTag = tag; }
std::string Node::getName() const { return nodeName; }

void Node::setName(const std::string& name) {
    nodeName = name;
    nodeNameHash = std::hash<std::string>()(nodeName);
}

void* Node::getUserData() { return userPointer; }
const void* Node::getUserDataConst() const { return userPointer; }
void Node::setUserData(void* data) { userPointer = data; }
Ref* Node::getUserObject() { return userRef; }
const Ref* Node::getUserObjectConst() const { return userRef; }

void Node::setUserObject(Ref* object) {
    if (object) object->retain();
    if (userRef) userRef->release();
    userRef = object;
}

// ---- lifecycle

bool Node::isRunning() const { return runningFlag; }

void Node::onEnterScene() {
    if (enterCallback) enterCallback();
    enterTransitionDone = false;
    const std::size_t count = childNodes.size();
    for (std::size_t i = 0; i < count && i < childNodes.size(); ++i) childNodes[i]->onEnterScene();
    resumeNode();
    runningFlag = true;
}

void Node::onEnterTransitionFinished() {
    if (enterTransitionDoneCallback) enterTransitionDoneCallback();
    enterTransitionDone = true;
    const std::size_t count = childNodes.size();
    for (std::size_t i = 0; i < count && i < childNodes.size(); ++i) childNodes[i]->onEnterTransitionFinished();
}

void Node::onExitTransitionStarted() {
    if (exitTransitionStartCallback) exitTransitionStartCallback();
    const std::size_t count = childNodes.size();
    for (std::size_t i = 0; i < count && i < childNodes.size(); ++i) childNodes[i]->onExitTransitionStarted();
}

void Node::onExitScene() {
    if (exitCallback) exitCallback();
    pauseNode();
    runningFlag = false;
    const std::size_t count = childNodes.size();
    for (std::size_t i = 0; i < count && i < childNodes.size(); ++i) childNodes[i]->onExitScene();
}

void Node::cleanupNode() {
    nodeActionManager->detachAllActionsFromTarget(this);
    nodeScheduler->unscheduleTarget(this);
    const std::size_t count = childNodes.size();
    for (std::size_t i = 0; i < count && i < childNodes.size(); ++i) childNodes[i]->cleanupNode();
}

// ---- services

void Node::setEventDispatcher(EventDispatcher* dispatcher) {
    if (dispatcher == nodeEventDispatcher) return;
    nodeEventDispatcher->removeListenersOfNode(this, false);
    if (dispatcher) dispatcher->retain();
    nodeEventDispatcher->release();
    nodeEventDispatcher = dispatcher;
}

EventDispatcher* Node::getEventDispatcher() const { return nodeEventDispatcher; }

void Node::setActionManager(ActionManager* manager) {
    if (manager == nodeActionManager) return;
    nodeActionManager->detachAllActionsFromTarget(this);
    if (manager) manager->retain();
    nodeActionManager->release();
    nodeActionManager = manager;
}

ActionManager* Node::getActionManager() { return nodeActionManager; }
const ActionManager* Node::getActionManagerConst() const { return nodeActionManager; }

Action* Node::runNodeAction(Action* action) {
    nodeActionManager->attachAction(action, this, !runningFlag);
    return action;
}

void Node::stopAllNodeActions() { nodeActionManager->detachAllActionsFromTarget(this); }
void Node::stopActionWithTag(int32_t tag) { nodeActionManager->detachActionByTag(tag, this); }
void Node::stopAllActionsWithTag(int32_t tag) { nodeActionManager->detachAllActionsByTag(tag, this); }
Action* Node::findActionWithTag(int32_t tag) { return nodeActionManager->findActionByTag(tag, this); }
int64_t Node::countRunningActions() const {
    return nodeActionManager->countActionsOfTarget(const_cast<Node*>(this));
}

void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == nodeScheduler) return;
    nodeScheduler->unscheduleTarget(this);
    if (scheduler) scheduler->retain();
    nodeScheduler->release();
    nodeScheduler = scheduler;
}

Scheduler* Node::getScheduler() { return nodeScheduler; }
const Scheduler* Node::getSchedulerConst() const { return nodeScheduler; }

void Node::resumeNode() {
    nodeScheduler->continueTarget(this);
    nodeActionManager->resumeTargetActions(this);
    nodeEventDispatcher->resumeListenersOfNode(this, false);
}

void Node::pauseNode() {
    nodeScheduler->suspendTarget(this);
    nodeActionManager->pauseTargetActions(this);
    nodeEventDispatcher->pauseListenersOfNode(this, false);
}

void Node::update(float seconds) {
    if (attachedComponents && !attachedComponents->hasNoComponents()) attachedComponents->updateComponents(seconds);
}

void Node::refreshTransforms() {
    for (Node* child : childNodes) child->refreshTransforms();
}

void Node::stopAllScheduled() { nodeScheduler->unscheduleTarget(this); }

void Node::scheduleEveryFrame() { scheduleEveryFrameAtPriority(0); }

void Node::scheduleEveryFrameAtPriority(int32_t priority) {
    nodeScheduler->scheduleUpdate(this, priority, !runningFlag);
}

void Node::stopEveryFrame() { nodeScheduler->stopUpdate(this); }

void Node::scheduleMethod(SEL_SCHEDULE method) { scheduleMethod(method, 0.0f); }

void Node::scheduleMethod(SEL_SCHEDULE method, float interval) {
    scheduleMethodRepeating(method, interval, kRepeatForever, 0.0f);
}

void Node::scheduleMethodRepeating(SEL_SCHEDULE method, float interval, uint32_t repeat, float delay) {
    nodeScheduler->scheduleMethod(method, this, interval, repeat, delay, !runningFlag);
}

void Node::unscheduleMethod(SEL_SCHEDULE method) {
    if (!method) return;
    nodeScheduler->unscheduleMethod(method, this);
}

void Node::scheduleCallback(const std::function<void(float)>& callback, const std::string& key) {
    scheduleCallback(callback, 0.0f, key);
}

void Node::scheduleCallback(const std::function<void(float)>& callback, float interval, const std::string& key) {
    nodeScheduler->scheduleCallback(callback, this, interval, !runningFlag, key);
}

void Node::scheduleCallbackOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    nodeScheduler->scheduleCallback(callback, this, 0.0f, 0, delay, !runningFlag, key);
}

void Node::unscheduleCallback(const std::string& key) { nodeScheduler->unscheduleCallback(key, this); }

bool Node::isKeyScheduled(const std::string& key) const {
    return nodeScheduler->isCallbackScheduled(key, const_cast<Node*>(this));
}

// ---- components

bool Node::addComponent(Component* component) {
    if (!attachedComponents) attachedComponents = new ComponentContainer(this);
    return attachedComponents->attachComponent(component);
}

bool Node::removeComponentNamed(const std::string& name) {
    return attachedComponents ? attachedComponents->detachComponentNamed(name) : false;
}

bool Node::removeComponent(Component* component) {
    return attachedComponents ? attachedComponents->detachComponent(component) : false;
}

void Node::removeAllComponents() {
    if (attachedComponents) attachedComponents->detachAllComponents();
}

Component* Node::findComponent(const std::string& name) const {
    return attachedComponents ? attachedComponents->findComponent(name) : nullptr;
}

// ---- scene

Scene* Node::getOwningScene() {
    if (!parentNode) return nullptr;
    Node* root = parentNode;
    while (root->parentNode) root = root->parentNode;
    return dynamic_cast<Scene*>(root);
}

// ---- transforms

const Mat4& Node::getParentSpaceTransform() const {
    if (!parentSpaceStale) return parentSpaceMatrix;

    float x = planePosition.x;
    float y = planePosition.y;
    const float z = zPosition;
    if (anchorIgnoredForPosition) {
        x += anchorInPoints.x;
        y += anchorInPoints.y;
    }
    const bool skewed = horizontalSkew != 0.0f || verticalSkew != 0.0f;
    const Vec2 p(anchorInPoints.x * horizontalScale, anchorInPoints.y * verticalScale);
    const bool anchorSet = !nearlyZero(anchorInPoints);
    if (!skewed && anchorSet) {
        x -= p.x;
        y -= p.y;
    }

    Mat4 translation;
    Mat4::translationMatrix(x + p.x, y + p.y, z, &translation);
    Mat4 rotation;
    Mat4::rotationMatrix(orientation, &rotation);

    if (zAngleA != zAngleB) {
        const float ax = -zAngleA * kDegToRad;
        const float ay = -zAngleB * kDegToRad;
        const float cx = std::cos(zAngleA * kDegToRad);
        const float sx = std::sin(ax);
        const float cy = std::cos(zAngleB * kDegToRad);
        const float sy = std::sin(ay);
        float* r = rotation.m;
        const float m0 = r[0], m1 = r[1], m4 = r[4], m5 = r[5], m8 = r[8], m9 = r[9];
        r[0] = cy * m0 - sx * m1;
        r[4] = cy * m4 - sx * m5;
        r[8] = cy * m8 - sx * m9;
        r[1] = sy * m0 + cx * m1;
        r[5] = sy * m4 + cx * m5;
        r[9] = sy * m8 + cx * m9;
    }

    Mat4 m = translation * rotation;
    m.translateBy(-p.x, -p.y, 0.0f);

    if (horizontalScale != 1.0f) {
        m.m[0] *= horizontalScale;
        m.m[1] *= horizontalScale;
        m.m[2] *= horizontalScale;
    }
    if (verticalScale != 1.0f) {
        m.m[4] *= verticalScale;
        m.m[5] *= verticalScale;
        m.m[6] *= verticalScale;
    }
    if (depthScale != 1.0f) {
        m.m[8] *= depthScale;
        m.m[9] *= depthScale;
        m.m[10] *= depthScale;
    }

    if (skewed) {
        Mat4 skew;
        skew.m[1] = std::tan(verticalSkew * kDegToRad);
        skew.m[4] = std::tan(horizontalSkew * kDegToRad);
        m = m * skew;
        if (anchorSet) {
            m.m[12] += -(m.m[4] * anchorInPoints.y) - m.m[0] * anchorInPoints.x;
            m.m[13] += -(m.m[5] * anchorInPoints.y) - m.m[1] * anchorInPoints.x;
        }
    }

    if (extraMatrixInUse) m = m * extraMatrix;

    parentSpaceMatrix = m;
    parentSpaceStale = false;
    subtreeBoxStale = true;
    return parentSpaceMatrix;
}

AffineTransform Node::getParentSpaceAffine() const { return affineFromMat4(getParentSpaceTransform()); }

void Node::setParentSpaceTransform(const Mat4& transform) {
    parentSpaceMatrix = transform;
    parentSpaceStale = false;
    visitTransformDirty = true;
}

AffineTransform Node::getParentSpaceAffineAlias() const { return getParentSpaceAffine(); }

const Mat4& Node::getInverseParentSpaceTransform() const {
    if (inverseStale) {
        inverseParentSpace = getParentSpaceTransform().inverted();
        inverseStale = false;
    }
    return inverseParentSpace;
}

AffineTransform Node::getInverseParentSpaceAffine() const {
    return affineFromMat4(getInverseParentSpaceTransform());
}

AffineTransform Node::getInverseParentSpaceAffineAlias() const { return getInverseParentSpaceAffine(); }

Mat4 Node::getWorldTransform() const {
    Mat4 world = getParentSpaceTransform();
    for (const Node* ancestor = parentNode; ancestor; ancestor = ancestor->parentNode)
        world = ancestor->getParentSpaceTransform() * world;
    return world;
}

AffineTransform Node::getWorldAffine() const {
    AffineTransform t = getParentSpaceAffine();
    for (const Node* ancestor = parentNode; ancestor; ancestor = ancestor->parentNode)
        t = concatAffine(t, ancestor->getParentSpaceAffine());
    return t;
}

AffineTransform Node::getWorldAffineAlias() const { return getWorldAffine(); }
Mat4 Node::getInverseWorldTransform() const { return getWorldTransform().inverted(); }
AffineTransform Node::getInverseWorldAffine() const { return invertAffine(getWorldAffine()); }
AffineTransform Node::getInverseWorldAffineAlias() const { return getInverseWorldAffine(); }

Vec2 Node::touchToNodeSpace(const Touch* touch) const { return worldPointToNodeSpace(touch->getGLLocation()); }

Rect Node::getBoundsInParent() const {
    return applyAffineToRect(Rect(0.0f, 0.0f, contentExtent.width, contentExtent.height), getParentSpaceAffine());
}

Rect Node::getBoundsInParentAlias() const { return getBoundsInParent(); }

const AABB& Node::getSubtreeAABB(const std::vector<std::string>& exclusions, bool force) {
    if (!force && !subtreeBoxStale && exclusions == subtreeBoxExclusions) return subtreeBox;
    subtreeBox.makeEmpty();
    for (Node* child : childNodes) {
        if (child->isVisible()) subtreeBox.merge(child->getSubtreeAABB(exclusions, force));
    }
    if (subtreeBox.isEmpty()) return subtreeBox;
    subtreeBox.transform(getParentSpaceTransform());
    subtreeBoxStale = false;
    if (&exclusions != &subtreeBoxExclusions) subtreeBoxExclusions = exclusions;
    return subtreeBox;
}

void Node::setExtraMatrix(const Mat4* matrix) {
    if (matrix) {
        extraMatrix = *matrix;
        extraMatrixInUse = true;
    } else {
        extraMatrixInUse = false;
    }
    markTransformDirty();
}

Vec3 Node::getExtraTranslation() const { return Vec3(extraMatrix.m[12], extraMatrix.m[13], extraMatrix.m[14]); }

Vec3 Node::getPositionWithExtra() const { return getPosition3D() + getExtraTranslation(); }

Vec2 Node::worldPointToNodeSpace(const Vec2& point) const {
    Vec3 out;
    getInverseWorldTransform().transformVector(point.x, point.y, 0.0f, 1.0f, &out);
    return Vec2(out.x, out.y);
}

Vec2 Node::nodePointToWorldSpace(const Vec2& point) const {
    Vec3 out;
    getWorldTransform().transformVector(point.x, point.y, 0.0f, 1.0f, &out);
    return Vec2(out.x, out.y);
}

Vec3 Node::nodePointToWorldSpace3D(const Vec3& point) const {
    Vec3 out;
    getWorldTransform().transformVector(point.x, point.y, point.z, 1.0f, &out);
    return out;
}

Vec3 Node::worldPointToNodeSpace3D(const Vec3& point) const {
    Vec3 out;
    getInverseWorldTransform().transformVector(point.x, point.y, point.z, 1.0f, &out);
    return out;
}

// ---- the render walk

uint32_t Node::computeVisitFlags(const Mat4& parentTransform, uint32_t parentFlags) {
    if (normalizedPosInUse && ((parentFlags & VisitFlagContentSize) || normalizedPosStale)) {
        // A node placed by fractions needs a parent to take them from.
        if (parentNode) {
            const Size& parentSize = parentNode->getContentSize();
            planePosition = Vec2(normalizedPos.x * parentSize.width, normalizedPos.y * parentSize.height);
            markTransformDirty();
            normalizedPosStale = false;
        }
    }
    uint32_t flags = parentFlags;
    if (visitTransformDirty) flags |= VisitFlagTransform;
    if (contentExtentChanged) flags |= VisitFlagContentSize;
    if (flags & (VisitFlagTransform | VisitFlagContentSize)) modelView = composeModelView(parentTransform);
    visitTransformDirty = false;
    contentExtentChanged = false;
    return flags;
}

Mat4 Node::composeModelView(const Mat4& parentTransform) const { return parentTransform * getParentSpaceTransform(); }

bool Node::isVisibleToCamera() const {
    const Camera* camera = Camera::getVisitingCamera();
    if (!camera) return true;
    return (camera->getCameraFlag() & cameraBits) != 0;
}

void Node::draw(Renderer*, const Mat4&, uint32_t) {}

void Node::drawWithDefaults() { draw(owningDirector->getRenderer(), modelView, 1); }

void Node::applyTextureBlend(const Texture2D* texture, BlendFunc& blend) {
    if (texture && texture->hasPremultipliedAlpha()) {
        blend = kBlendAlphaPremultiplied;
        setOpacityModifiesColor(true);
    } else {
        blend = kBlendAlphaNonPremultiplied;
        setOpacityModifiesColor(false);
    }
}

void Node::visitChildrenAroundDraw(Renderer* renderer, uint32_t flags, bool drawn) {
    if (!childNodes.empty()) {
        sortChildNodes();
        std::size_t i = 0;
        for (; i < childNodes.size(); ++i) {
            Node* child = childNodes[i];
            if (!child || child->localOrder >= 0) break;
            child->visitNode(renderer, modelView, flags);
        }
        if (drawn) draw(renderer, modelView, flags);
        for (; i < childNodes.size(); ++i) childNodes[i]->visitNode(renderer, modelView, flags);
    } else if (drawn) {
        draw(renderer, modelView, flags);
    }
}

void Node::visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visibleFlag) return;
    const uint32_t flags = computeVisitFlags(parentTransform, parentFlags);
    owningDirector->pushMatrix(0);
    owningDirector->loadMatrix(0, modelView);

    const bool drawn = isVisibleToCamera();
    visitChildrenAroundDraw(renderer, flags, drawn);

    owningDirector->popMatrix(0);
}

void Node::visitNodeWithDefaults() { visitNode(owningDirector->getRenderer(), owningDirector->getMatrix(0), 1); }

// ---- colour and opacity

uint8_t Node::getOpacity() const { return ownOpacity; }
uint8_t Node::getDisplayedOpacity() const { return shownOpacity; }

void Node::setOpacity(uint8_t opacity) {
    ownOpacity = shownOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    shownOpacity = scaleChannel(ownOpacity, parentOpacity);
    updateColor();
    if (opacityCascades) {
        for (Node* child : childNodes) child->updateDisplayedOpacity(shownOpacity);
    }
}

bool Node::isCascadeOpacityEnabled() const { return opacityCascades; }

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == opacityCascades) return;
    opacityCascades = enabled;
    if (enabled)
        updateCascadeOpacity();
    else
        disableCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    uint8_t parentOpacity = 255;
    if (parentNode && parentNode->isCascadeOpacityEnabled()) parentOpacity = parentNode->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::disableCascadeOpacity() {
    shownOpacity = ownOpacity;
    for (Node* child : childNodes) child->updateDisplayedOpacity(255);
}

const Color3B& Node::getColor() const { return ownColor; }
const Color3B& Node::getDisplayedColor() const { return shownColor; }

void Node::setColor(const Color3B& color) {
    ownColor = shownColor = color;
    updateCascadeColor();
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    shownColor.r = scaleChannel(ownColor.r, parentColor.r);
    shownColor.g = scaleChannel(ownColor.g, parentColor.g);
    shownColor.b = scaleChannel(ownColor.b, parentColor.b);
    updateColor();
    if (colorCascades) {
        for (Node* child : childNodes) child->updateDisplayedColor(shownColor);
    }
}

bool Node::isCascadeColorEnabled() const { return colorCascades; }

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == colorCascades) return;
    colorCascades = enabled;
    if (enabled)
        updateCascadeColor();
    else
        disableCascadeColor();
}

void Node::updateCascadeColor() {
    Color3B parentColor = Color3B::WHITE;
    if (parentNode && parentNode->isCascadeColorEnabled()) parentColor = parentNode->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::disableCascadeColor() {
    for (Node* child : childNodes) child->updateDisplayedColor(Color3B::WHITE);
}

void Node::setOpacityModifiesColor(bool) {}
bool Node::isOpacityModifiesColor() const { return false; }

void Node::setCameraMask(uint16_t mask, bool applyChildren) {
    cameraBits = mask;
    if (applyChildren) {
        for (Node* child : childNodes) child->setCameraMask(mask, true);
    }
}

bool Node::isModelNode() const { return false; }
void Node::updateColor() {}

}  // namespace sg

namespace sg {

void Node::setGLProgramState(GLProgramState* state) {
    if (state == programState) return;
    if (programState) programState->release();
    programState = state;
    if (programState) programState->retain();
}

void Node::setGLProgram(GLProgram* program) {
    if (programState && programState->getGLProgram() == program) return;
    if (programState) programState->release();
    programState = GLProgramState::getOrCreateForProgram(program);
    if (programState) programState->retain();
}

GLProgram* Node::getGLProgram() const { return programState ? programState->getGLProgram() : nullptr; }

}  // namespace sg
