#pragma once
// The container widget: arranges its children (absolute, vertical, horizontal, relative), clips
// them to its rectangle with the stencil buffer or the scissor test, paints a background and
// moves focus between its children.

#include <cstdint>
#include <functional>
#include <string>

#include "math/Color.h"
#include "math/Rect.h"
#include "renderer/RenderCommand.h"
#include "ui/UILayoutParameter.h"
#include "ui/UIWidget.h"

namespace sg {

class DrawNode;
class LayerColor;
class LayerGradient;

namespace ui {

class Scale9Sprite;

class Layout : public Widget, public LayoutProtocol {
public:
    enum class Arrangement : int32_t { Absolute = 0, Vertical = 1, Horizontal = 2, Relative = 3 };
    enum class ClipMode : int32_t { Stencil = 0, Scissor = 1 };
    enum class BackgroundKind : int32_t { None = 0, Solid = 1, Gradient = 2 };
    enum class ImageSource : int32_t { LocalFile = 0, SpriteFrame = 1 };

    using EntrySearch = std::function<int32_t(FocusDirection, Widget*)>;

    static Layout* make();
    ~Layout() override;

    std::string getDescriptionText() const override;
    void attachChild(Node* child) override;
    void attachChildWithOrder(Node* child, int32_t order) override;
    void attachChildWithTag(Node* child, int32_t order, int32_t tag) override;
    void attachChildWithName(Node* child, int32_t order, const std::string& name) override;
    void removeChildNode(Node* child, bool cleanup) override;
    void removeAllChildNodes() override;
    void removeAllChildNodesWithCleanup(bool cleanup) override;
    void onEnterScene() override;
    void onExitScene() override;
    void visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    bool init() override;
    Widget* findNextFocus(FocusDirection direction, Widget* current) override;
    void onWidgetSizeChanged() override;
    Widget* makeCloneInstance() override;
    void copyOwnProperties(Widget* model) override;

    virtual void setClipping(bool on);
    virtual bool isClipping() const;
    virtual void setArrangement(Arrangement arrangement);
    virtual Arrangement getArrangement() const;
    virtual void forceLayout();
    void applyLayout() override;
    LayoutManager* makeLayoutManager() override;
    Size getLayoutAreaSize() const override;
    const std::vector<Node*>& getLayoutChildren() const override;

    void setClipMode(ClipMode mode);
    ClipMode getClipMode() const { return clipMode; }
    void setBackgroundKind(BackgroundKind kind);
    BackgroundKind getBackgroundKind() const { return backgroundKind; }
    void setBackgroundColor(const Color3B& color);
    void setBackgroundGradientColors(const Color3B& start, const Color3B& end);
    void setBackgroundGradientVector(const Vec2& vector);
    void setBackgroundOpacity(uint8_t opacity);
    void setBackgroundNineSlice(bool on);
    void setBackgroundImage(const std::string& file, ImageSource source);
    void setBackgroundCapInsets(const Rect& insets);
    void ensureChildLayoutParameter(Widget* child);
    Rect computeClippingRect();
    static void drawFullScreenQuadClearStencil();
    void onBeforeVisitScissor();
    void setLoopFocus(bool on) { loopFocus = on; }
    bool getLoopFocus() const { return loopFocus; }
    void setPassFocusToChild(bool on) { passFocusToChild = on; }
    bool getPassFocusToChild() const { return passFocusToChild; }

    // Focus navigation between the children.
    Widget* enterChildFocus(FocusDirection direction, Widget* current);
    void chooseEntrySearch(FocusDirection direction, Widget* base);
    int32_t nearestChildIndex(FocusDirection direction, Widget* base);
    int32_t farthestChildIndex(FocusDirection direction, Widget* base);
    float nearestChildDistance(Layout* layout, Widget* base);
    float farthestChildDistance(Layout* layout, Widget* base);
    Vec2 getWorldCentre(Widget* widget);
    Size getAccumulatedSize();
    int32_t firstFocusableIndex();
    Widget* childWidgetFromIndex(int32_t index);
    Widget* firstPlainWidget();
    bool hasFocusableChild();
    Widget* previousFocus(FocusDirection direction, Widget* current);
    Widget* nextFocus(FocusDirection direction, Widget* current);
    bool atContainerEdge(Widget* widget, FocusDirection direction);
    bool ancestorWrapsFocus(Widget* widget, FocusDirection direction);

    // Inspection.
    static int32_t getStencilLevel();
    uint32_t getStencilLayerMask() const { return stencilLayerMask; }
    DrawNode* getClippingStencil() const { return clippingStencil; }
    Layout* getClippingParent() const { return clippingParent; }
    Scale9Sprite* getBackgroundImage() const { return backgroundImage; }
    LayerColor* getColorLayer() const { return colorLayer; }
    LayerGradient* getGradientLayer() const { return gradientLayer; }
    bool isLayoutDirty() const { return layoutDirty; }
    bool isFocusPassing() const { return focusPassing; }

protected:
    Layout();

    void visitWithStencil(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    void visitWithScissor(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    void beginStencilClip();
    void applyStencilTest();
    void endStencilClip();
    void endScissorClip();
    void refreshStencilShape();
    void createBackgroundImage();
    void removeBackgroundLayers(BackgroundKind kind);
    int32_t indexOfChild(Node* child) const;
    Widget* focusFallback(Widget* current);

    EntrySearch childEntrySearch;
    bool backgroundNineSlice = false;
    Scale9Sprite* backgroundImage = nullptr;
    std::string backgroundImageFile;
    Rect backgroundCapInsets;
    BackgroundKind backgroundKind = BackgroundKind::None;
    ImageSource backgroundImageSource = ImageSource::LocalFile;
    Color3B backgroundImageColor = Color3B::WHITE;
    uint8_t backgroundImageOpacity = 255;
    LayerColor* colorLayer = nullptr;
    LayerGradient* gradientLayer = nullptr;
    Color3B backgroundColor = Color3B::WHITE;
    Color3B gradientStartColor = Color3B::WHITE;
    Color3B gradientEndColor = Color3B::WHITE;
    Vec2 gradientVector{0.0f, -1.0f};
    uint8_t backgroundOpacity = 255;
    bool clippingEnabled = false;
    Arrangement arrangement = Arrangement::Absolute;
    ClipMode clipMode = ClipMode::Stencil;
    DrawNode* clippingStencil = nullptr;
    Rect clippingRect;
    Layout* clippingParent = nullptr;
    bool clippingRectDirty = true;
    // The clipping rectangle was computed for this world transform.
    Mat4 clippingRectTransform;
    bool savedStencilEnabled = false;
    uint32_t savedStencilWriteMask = ~0u;
    uint32_t savedStencilFunc = 0x0207;  // GL_ALWAYS
    int32_t savedStencilRef = 0;
    uint32_t savedStencilValueMask = ~0u;
    uint32_t savedStencilFail = 0x1E00;  // GL_KEEP
    uint32_t savedStencilDepthFail = 0x1E00;
    uint32_t savedStencilDepthPass = 0x1E00;
    bool savedDepthWriteMask = true;
    uint32_t stencilLayerMask = 0;
    GroupCommand groupCommand{this};
    CustomCommand beginStencilCommand{this};
    CustomCommand afterStencilDrawCommand{this};
    CustomCommand endStencilCommand{this};
    CustomCommand beginScissorCommand{this};
    CustomCommand endScissorCommand{this};
    bool layoutDirty = true;
    bool loopFocus = false;
    bool passFocusToChild = true;
    bool focusPassing = false;
};

}  // namespace ui
}  // namespace sg
