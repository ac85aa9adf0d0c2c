#pragma once
// The engine's container node: builds its subtree from a layout file (read through the file
// cache, or downloaded first), tells its view controller when the layout is built and when every
// asynchronously loading child is ready, clips its children to its rectangle on request and
// offers the layout operations other code uses to place nodes. Owns its lifetime token, the
// references of the nodes it waits for and its two render commands; the controller is not owned.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "common/Lifetime.h"
#include "math/Rect.h"
#include "renderer/RenderCommand.h"
#include "view/AugmentedNode.h"

namespace Vrn {

class JsonMap;
class JsonArray;
class ViewController;
namespace Download {
struct Result;
}

class View : public sg::Node, public AugmentedNode {
public:
    struct LoadOptions {
        bool applyName = true;
        bool applyPosition = true;
        std::set<std::string> skipNames;
    };
    struct LabelScript {
        std::string text;
        std::vector<std::string> expressions;
    };
    using Callback = std::function<void()>;

    // Creation: autoreleased views.
    static View* create();
    // The view layer's global mode value (2 until the game sets its own).
    static void setGlobalMode(int mode);
    static int getGlobalMode();
    // An empty view added to the parent.
    static View* createInParent(sg::Node* parent);
    // A view loading the file (reference node may be null).
    static View* createWithFile(const std::string& fileName, sg::Node* reference);
    // The node of a "view" entry: built from the entry as a document, clipping per "should-clip".
    static View* createFromJson(const JsonMap& entry);
    ~View() override;

    // Loading a layout file.
    void loadJsonFile(const std::string& fileName, sg::Node* reference, Callback onLoaded);
    void loadJsonFileExcluding(const std::string& fileName, const std::set<std::string>& skip, Callback onLoaded);
    void loadJsonFileWithOptions(const std::string& fileName, const LoadOptions& options, sg::Node* reference,
                                 Callback onLoaded);
    virtual View* createChildView(const std::string& fileName);
    virtual View* createChildViewWithOptions(const std::string& fileName, const LoadOptions& options);
    virtual View* createChildViewExcluding(const std::string& fileName, const std::set<std::string>& skip);
    void setViewController(ViewController* controller) { m_viewController = controller; }
    ViewController* getViewController() const { return m_viewController; }
    void setForceSync(bool forceSync) { m_forceSync = forceSync; }
    bool isForceSync() const { return m_forceSync; }

    // Building (the rules of layout files).
    void buildFromLayout(const JsonMap& document, sg::Node* reference);
    void buildChildren(const JsonMap& owner, const char* key, sg::Node* parent);
    sg::Node* createNodeForType(const std::string& type, const JsonMap& entry, sg::Node* parent, int order);
    static void applyLayoutAttributes(sg::Node* node, const JsonMap& entry, sg::Node* reference, bool applyName,
                                      bool applyPosition);
    static void attachToParent(sg::Node* node, sg::Node* parent, int order, const JsonMap& entry);
    static sg::Vec2 alignmentFractions(const std::string& horizontal, const std::string& vertical);

    // Readiness.
    void whenChildrenReady(Callback callback);
    void whenNodesReady(const std::vector<AugmentedNode*>& nodes, Callback callback);
    void onAsyncNodeReady(AugmentedNode* node, const bool& ready) override;
    void markReady() override;
    std::size_t pendingNodeCount() const { return m_pendingNodes.size(); }

    // Scripted content, keyed by child name.
    void applyLabelScripts(const std::map<std::string, LabelScript>& scripts);
    void applyVisibilityScripts(const std::map<std::string, std::string>& scripts);
    void applyProgressScripts(const std::map<std::string, std::vector<std::string>>& scripts);

    // Clipping and drawing.
    virtual void setShouldClip(bool clip);
    virtual bool shouldClip() const { return m_shouldClip; }
    virtual sg::Rect getClipRect() const;
    void setForce2D(bool force2D, bool descendants);
    bool isForce2D() const { return m_force2D; }
    void visitNode(sg::Renderer* renderer, const sg::Mat4& parentTransform, uint32_t parentFlags) override;
    void onBeforeVisitScissor();
    void onAfterVisitScissor();

    // Geometry.
    void setPositionFromVec2(const sg::Vec2& position) override;
    virtual void setWidth(float width);
    virtual void setHeight(float height);
    virtual void setSizeFromScreen(const sg::Size& pixels);
    virtual float getBoundsHeight() const { return getBoundsInParent().size.height; }
    virtual float getBoundsWidth() const { return getBoundsInParent().size.width; }
    virtual sg::Rect getViewRect(bool recursive) const;
    static sg::Rect recurseGetViewRect(const sg::Node* root);
    static void positionRelativeTo(sg::Node* source, sg::Node* target, const sg::Vec2& fraction,
                                   const sg::Vec2& anchor, bool stopActions);

    // Augmented-node layout slots.
    void setLayoutWidth(float width) override { setWidth(width); }
    void setLayoutHeight(float height) override { setHeight(height); }
    float getWidth() override { return getBoundsWidth(); }
    float getHeight() override { return getBoundsHeight(); }

    // Teardown: keepSubscriptions leaves the view's note subscriptions in place.
    void cleanupNode() override;
    virtual void onRemoved(bool keepSubscriptions);

    const Lifetime& lifetime() const { return m_lifetime; }

    // The nearest ancestor view that clips, or null.
    const View* clippingAncestor() const;

protected:
    View();

    void readJsonLayout(sg::Node* reference);
    void onLayoutDownloaded(const Download::Result& result);
    // A layout that is empty, not a container or unreadable: the cached copy goes, the load fails.
    void failLayout(const std::string& text, bool readable);
    sg::Rect worldRect() const;

    // The widget types of layouts (labels, buttons, progress dials, text fields, tables).
    sg::Node* createLabel(const JsonMap& entry);
    sg::Node* createButton(const JsonMap& entry);
    sg::Node* createProgressRadial(const JsonMap& entry);
    sg::Node* createProgressLinear(const JsonMap& entry);
    sg::Node* createTextField(const JsonMap& entry);
    sg::Node* createTable(const JsonMap& entry, bool toggle);
    // Buttons built from a layout are enabled with their augmented descendants.
    static bool isEnabledOnBuild(sg::Node* node);
    // A label with fixed dimensions takes the size; false for other nodes.
    static bool applyLabelSize(sg::Node* node, float width, float height);

private:
    Lifetime m_lifetime;
    std::vector<AugmentedNode*> m_pendingNodes;
    Callback m_onLoaded;
    Callback m_onChildrenReady;
    bool m_forceSync = false;
    sg::CustomCommand m_beforeClipCommand{this};
    sg::CustomCommand m_afterClipCommand{this};
    bool m_scissorWasEnabled = false;
    bool m_savedClipRectsDirty = false;
    LoadOptions m_loadOptions;
    ViewController* m_viewController = nullptr;
    bool m_shouldClip = false;
    sg::Rect m_clipRect;
    bool m_force2D = true;
    bool m_transformChanged = true;
};

}  // namespace Vrn
