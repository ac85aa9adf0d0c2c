#pragma once
// The element of the scene tree: owns its children, knows its parent, places itself in the
// parent's space, draws in its siblings' order and hooks into the director's scheduler and
// event dispatcher while it runs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "math/AABB.h"
#include "math/AffineTransform.h"
#include "math/Color.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace sg {

class Action;
class ActionManager;
class Component;
class ComponentContainer;
class Director;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class Renderer;
class Scene;
class Texture2D;
struct BlendFunc;
class Scheduler;
class Touch;

using SEL_SCHEDULE = void (Ref::*)(float);

// Bits handed from parent to child during the render walk.
inline constexpr uint32_t VisitFlagTransform = 1;
inline constexpr uint32_t VisitFlagContentSize = 2;

class Node : public Ref {
public:
    // A new node after init; autoreleased; null when init fails.
    static Node* make();

    ~Node() override;

    virtual std::string getDescriptionText() const;

    // Draw order among siblings.
    virtual void setLocalOrder(int32_t order);
    virtual void setOrder(int32_t order);
    virtual void setLocalOrderValue(int32_t order);
    virtual int32_t getLocalOrder() const;
    virtual int32_t getOrder() const;
    // Draw order handed to the renderer; passed down to children that have none of their own.
    virtual void setGlobalOrder(float order);
    virtual float getGlobalOrder() const;

    // Scale.
    virtual void setHorizontalScale(float scale);
    virtual float getHorizontalScale() const;
    virtual void setVerticalScale(float scale);
    virtual float getVerticalScale() const;
    virtual void setDepthScale(float scale);
    virtual float getDepthScale() const;
    virtual void setUniformScale(float scale);
    virtual float getUniformScale() const;
    virtual void setScaleXY(float x, float y);

    // Position.
    virtual void setPositionFromVec2(const Vec2& position);
    virtual void setNormalizedPosition(const Vec2& position);
    virtual const Vec2& getPositionRef() const;
    virtual const Vec2& getNormalizedPosition() const;
    virtual void setPositionXY(float x, float y);
    virtual void getPositionXY(float* x, float* y) const;
    virtual void setPositionX(float x);
    virtual float getPositionX() const;
    virtual void setPositionY(float y);
    virtual float getPositionY() const;
    virtual void setPosition3D(const Vec3& position);
    virtual Vec3 getPosition3D() const;
    virtual void setPositionZ(float z);
    virtual void setVertexDepth(float z);
    virtual float getPositionZ() const;
    virtual float getVertexDepth() const;

    // Skew, degrees.
    virtual void setHorizontalSkew(float degrees);
    virtual float getHorizontalSkew() const;
    virtual void setVerticalSkew(float degrees);
    virtual float getVerticalSkew() const;

    // Anchor and content size.
    virtual void setAnchor(const Vec2& anchor);
    virtual const Vec2& getAnchor() const;
    virtual const Vec2& getAnchorInPoints() const;
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const;

    virtual void setVisible(bool visible);
    virtual bool isVisible() const;

    // Rotation, degrees; positive turns clockwise on screen.
    virtual void setRotationDegrees(float degrees);
    virtual float getRotationDegrees() const;
    virtual void setRotation3D(const Vec3& degrees);
    virtual Vec3 getRotation3D() const;
    virtual void setRotationQuaternion(const Quaternion& rotation);
    virtual Quaternion getRotationQuaternion() const;
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewXAlias(float degrees);
    virtual float getRotationSkewX() const;
    virtual float getRotationSkewXAlias() const;
    virtual void setRotationSkewY(float degrees);
    virtual void setRotationSkewYAlias(float degrees);
    virtual float getRotationSkewY() const;
    virtual float getRotationSkewYAlias() const;

    virtual void setIgnoreAnchorForPosition(bool ignore);
    virtual bool isIgnoreAnchorForPosition() const;

    // Children. The caller passes a node that has no parent.
    virtual void attachChild(Node* child);
    virtual void attachChildWithOrder(Node* child, int32_t order);
    virtual void attachChildWithTag(Node* child, int32_t order, int32_t tag);
    virtual void attachChildWithName(Node* child, int32_t order, const std::string& name);
    virtual Node* findChildByTag(int32_t tag) const;
    virtual Node* findChildByName(const std::string& name) const;
    // "//" in front searches the whole subtree; a trailing "/.." looks one level below any
    // child with an alphanumeric name; each segment is an ECMAScript regular expression that
    // must match a whole name. The callback returns true to stop. An invalid segment throws
    // std::regex_error.
    virtual void enumerateChildrenMatching(const std::string& pattern, const std::function<bool(Node*)>& callback);
    virtual std::vector<Node*>& getChildNodes();
    virtual const std::vector<Node*>& getChildNodesConst() const;
    virtual std::size_t getChildCount() const;
    virtual void setParentNode(Node* parent);
    virtual Node* getParentNode();
    virtual const Node* getParentNodeConst() const;
    virtual void detachFromParent();
    virtual void detachFromParentWithCleanup(bool cleanup);
    virtual void removeChildNode(Node* child, bool cleanup);
    virtual void removeChildWithTag(int32_t tag, bool cleanup);
    virtual void removeChildWithName(const std::string& name, bool cleanup);
    virtual void removeAllChildNodes();
    virtual void removeAllChildNodesWithCleanup(bool cleanup);
    virtual void reorderChildNode(Node* child, int32_t order);
    virtual void sortChildNodes();

    virtual int32_t getTag() const;
    virtual void setTag(int32_t tag);
    virtual std::string getName() const;
    virtual void setName(const std::string& name);
    virtual void* getUserData();
    virtual const void* getUserDataConst() const;
    virtual void setUserData(void* data);
    virtual Ref* getUserObject();
    virtual const Ref* getUserObjectConst() const;
    virtual void setUserObject(Ref* object);

    // Lifecycle.
    virtual bool isRunning() const;
    virtual void onEnterScene();
    virtual void onEnterTransitionFinished();
    virtual void onExitScene();
    virtual void onExitTransitionStarted();
    // Ends the node's scheduled callbacks for good, and those of its subtree.
    virtual void cleanupNode();

    // Drawing and the render walk.
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    virtual void drawWithDefaults();
    virtual void visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void visitNodeWithDefaults();
    // The shader program state used by drawing subclasses (retained).
    virtual void setGLProgramState(GLProgramState* state);
    virtual void setGLProgram(GLProgram* program);

    // The scene at the root of this node's tree; null for a node without a parent.
    virtual Scene* getOwningScene();
    virtual Rect getBoundsInParent() const;
    virtual const AABB& getSubtreeAABB(const std::vector<std::string>& exclusions, bool force);
    virtual Rect getBoundsInParentAlias() const;

    // Services.
    virtual void setEventDispatcher(EventDispatcher* dispatcher);
    virtual EventDispatcher* getEventDispatcher() const;
    // Moves the node to another action manager; its actions on the old one are dropped.
    virtual void setActionManager(ActionManager* manager);
    virtual ActionManager* getActionManager();
    virtual const ActionManager* getActionManagerConst() const;
    // Starts the action on this node (paused while the node is not running); returns it.
    virtual Action* runNodeAction(Action* action);
    virtual void setScheduler(Scheduler* scheduler);
    virtual Scheduler* getScheduler();
    virtual const Scheduler* getSchedulerConst() const;
    virtual void resumeNode();
    virtual void pauseNode();
    // Per-frame step once scheduled with scheduleEveryFrame: steps the components.
    virtual void update(float seconds);
    virtual void refreshTransforms();

    // Transforms.
    virtual const Mat4& getParentSpaceTransform() const;
    virtual AffineTransform getParentSpaceAffine() const;
    virtual void setParentSpaceTransform(const Mat4& transform);
    virtual AffineTransform getParentSpaceAffineAlias() const;
    virtual const Mat4& getInverseParentSpaceTransform() const;
    virtual AffineTransform getInverseParentSpaceAffine() const;
    virtual AffineTransform getInverseParentSpaceAffineAlias() const;
    virtual Mat4 getWorldTransform() const;
    virtual AffineTransform getWorldAffine() const;
    virtual AffineTransform getWorldAffineAlias() const;
    virtual Mat4 getInverseWorldTransform() const;
    virtual AffineTransform getInverseWorldAffine() const;
    virtual AffineTransform getInverseWorldAffineAlias() const;

    // Components.
    virtual bool addComponent(Component* component);
    virtual bool removeComponentNamed(const std::string& name);
    virtual bool removeComponent(Component* component);
    virtual void removeAllComponents();

    // Colour and opacity.
    virtual uint8_t getOpacity() const;
    virtual uint8_t getDisplayedOpacity() const;
    virtual void setOpacity(uint8_t opacity);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual bool isCascadeOpacityEnabled() const;
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual const Color3B& getColor() const;
    virtual const Color3B& getDisplayedColor() const;
    virtual void setColor(const Color3B& color);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual bool isCascadeColorEnabled() const;
    virtual void setCascadeColorEnabled(bool enabled);
    virtual void setOpacityModifiesColor(bool modifies);
    virtual bool isOpacityModifiesColor() const;
    virtual void setCameraMask(uint16_t mask, bool applyChildren);
    virtual bool isModelNode() const;
    virtual bool init();
    virtual void updateCascadeOpacity();
    virtual void disableCascadeOpacity();
    virtual void updateCascadeColor();
    virtual void disableCascadeColor();
    virtual void updateColor();

    // ---- plain operations

    uint16_t getCameraMask() const { return cameraBits; }
    Director* getOwningDirector() const { return owningDirector; }
    int32_t getArrivalNumber() const { return arrivalNumber; }
    void setArrivalNumber(int32_t number) { arrivalNumber = number; }
    const Mat4& getModelView() const { return modelView; }
    GLProgramState* getGLProgramState() const { return programState; }
    // The program of the program state; null without one.
    GLProgram* getGLProgram() const;

    // a before b: lower local order, then earlier arrival.
    static bool compareOrder(Node* a, Node* b);

    // Actions with this node as the target.
    void stopAllNodeActions();
    // Stops the first action with the tag.
    void stopActionWithTag(int32_t tag);
    void stopAllActionsWithTag(int32_t tag);
    Action* findActionWithTag(int32_t tag);
    int64_t countRunningActions() const;

    // Scheduling, with this node as the target; registered paused while the node is not running.
    void stopAllScheduled();
    void scheduleEveryFrame();
    void scheduleEveryFrameAtPriority(int32_t priority);
    void stopEveryFrame();
    void scheduleMethod(SEL_SCHEDULE method);
    void scheduleMethod(SEL_SCHEDULE method, float interval);
    void scheduleMethodRepeating(SEL_SCHEDULE method, float interval, uint32_t repeat, float delay);
    void unscheduleMethod(SEL_SCHEDULE method);
    void scheduleCallback(const std::function<void(float)>& callback, const std::string& key);
    void scheduleCallback(const std::function<void(float)>& callback, float interval, const std::string& key);
    void scheduleCallbackOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unscheduleCallback(const std::string& key);
    bool isKeyScheduled(const std::string& key) const;

    Component* findComponent(const std::string& name) const;

    // Run first by the matching lifecycle operation.
    void setEnterCallback(std::function<void()> callback) { enterCallback = std::move(callback); }
    void setExitCallback(std::function<void()> callback) { exitCallback = std::move(callback); }
    void setEnterTransitionDoneCallback(std::function<void()> callback) {
        enterTransitionDoneCallback = std::move(callback);
    }
    void setExitTransitionStartCallback(std::function<void()> callback) {
        exitTransitionStartCallback = std::move(callback);
    }

    // The render walk's pieces.
    uint32_t computeVisitFlags(const Mat4& parentTransform, uint32_t parentFlags);
    Mat4 composeModelView(const Mat4& parentTransform) const;
    // True outside a camera's pass, else whether the camera's flag shares a bit with the mask.
    bool isVisibleToCamera() const;
    // Visits the children in order with this node drawn (when drawn is set) between those of
    // negative local order and the rest. Called with this node's model-view loaded.
    void visitChildrenAroundDraw(Renderer* renderer, uint32_t flags, bool drawn);

    // An extra matrix applied after the node's own transform; null turns it off.
    void setExtraMatrix(const Mat4* matrix);
    Vec3 getExtraTranslation() const;
    Vec3 getPositionWithExtra() const;

    // Conversions between world space and this node's space (no division by w).
    Vec2 worldPointToNodeSpace(const Vec2& point) const;
    // The touch's location in GL coordinates, in this node's space.
    Vec2 touchToNodeSpace(const Touch* touch) const;
    Vec2 nodePointToWorldSpace(const Vec2& point) const;
    Vec3 nodePointToWorldSpace3D(const Vec3& point) const;
    Vec3 worldPointToNodeSpace3D(const Vec3& point) const;

protected:
    Node();

    // The process-wide arrival counter's value, then increments it.
    static int32_t takeArrivalNumber();
    // Premultiplied-alpha blending with opacity changing the colour for a premultiplied texture,
    // plain alpha blending otherwise (also for no texture).
    void applyTextureBlend(const Texture2D* texture, BlendFunc& blend);
    // Shared by the tag and name insertions.
    void insertChildNode(Node* child, int32_t order, int32_t tag, const std::string& name, bool tagMode);
    // Exit, cleanup and parent reset of the child at the index; erases and releases it.
    void detachChildAt(std::size_t index, bool cleanup);
    static bool searchChildren(Node* node, const std::string& path, const std::function<bool(Node*)>& callback);
    static bool searchSubtree(Node* node, const std::string& path, const std::function<bool(Node*)>& callback);

    void markTransformDirty() const {
        parentSpaceStale = true;
        inverseStale = true;
        visitTransformDirty = true;
    }
    void rebuildOrientation();
    void refreshAnchorInPoints();

    float eulerX = 0.0f;
    float eulerY = 0.0f;
    float zAngleA = 0.0f;
    float zAngleB = 0.0f;
    Quaternion orientation;
    float horizontalScale = 1.0f;
    float verticalScale = 1.0f;
    float depthScale = 1.0f;
    Vec2 planePosition;
    float zPosition = 0.0f;
    Vec2 normalizedPos;
    bool normalizedPosInUse = false;
    bool normalizedPosStale = false;
    float horizontalSkew = 0.0f;
    float verticalSkew = 0.0f;
    Vec2 anchorInPoints;
    Vec2 anchor;
    Size contentExtent;
    bool contentExtentChanged = true;
    Mat4 modelView;
    mutable Mat4 parentSpaceMatrix;
    mutable bool parentSpaceStale = true;
    mutable Mat4 inverseParentSpace;
    mutable bool inverseStale = true;
    Mat4 extraMatrix;
    bool extraMatrixInUse = false;
    mutable bool visitTransformDirty = true;
    int32_t localOrder = 0;
    float globalOrder = 0.0f;
    std::vector<Node*> childNodes;
    Node* parentNode = nullptr;
    Director* owningDirector = nullptr;
    GLProgramState* programState = nullptr;
    int32_t intTag = -1;
    std::string nodeName;
    std::size_t nodeNameHash = 0;
    void* userPointer = nullptr;
    Ref* userRef = nullptr;
    int32_t arrivalNumber = 0;
    ActionManager* nodeActionManager = nullptr;
    Scheduler* nodeScheduler = nullptr;
    EventDispatcher* nodeEventDispatcher = nullptr;
    bool runningFlag = false;
    bool visibleFlag = true;
    bool anchorIgnoredForPosition = false;
    bool childOrderStale = false;
    bool enterTransitionDone = false;
    ComponentContainer* attachedComponents = nullptr;
    uint8_t shownOpacity = 255;
    uint8_t ownOpacity = 255;
    Color3B shownColor = Color3B::WHITE;
    Color3B ownColor = Color3B::WHITE;
    bool colorCascades = false;
    bool opacityCascades = false;
    uint16_t cameraBits = 1;
    std::function<void()> enterCallback;
    std::function<void()> exitCallback;
    std::function<void()> enterTransitionDoneCallback;
    std::function<void()> exitTransitionStartCallback;
    mutable AABB subtreeBox;
    std::vector<std::string> subtreeBoxExclusions;
    mutable bool subtreeBoxStale = true;
};

}  // namespace sg
