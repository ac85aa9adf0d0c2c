#pragma once
// Layout parameters that child widgets carry (linear: margin and gravity; relative: margin,
// placement and two names) and the managers that arrange a container's children with them.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace sg {

class Node;

namespace ui {

class Widget;
class RelativeLayoutParameter;

struct Margin {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

class LayoutParameter : public Ref {
public:
    enum Kind : int32_t { Linear = 1, Relative = 2 };

    ~LayoutParameter() override = default;
    virtual LayoutParameter* makeCloneInstance() = 0;
    virtual void copyParameterFrom(LayoutParameter* model);
    // A new parameter of the same class with this one's settings; autoreleased.
    LayoutParameter* cloneParameter();

    int32_t getKind() const { return kind; }
    const Margin& getMargin() const { return margin; }
    void setMargin(const Margin& value) { margin = value; }

protected:
    explicit LayoutParameter(int32_t kind) : kind(kind) {}

    Margin margin;
    int32_t kind;
};

class LinearLayoutParameter : public LayoutParameter {
public:
    enum Gravity : int32_t { Default = 0, Right = 3, Bottom = 4, CentreVertical = 5, CentreHorizontal = 6 };

    static LinearLayoutParameter* make();
    LayoutParameter* makeCloneInstance() override;
    void copyParameterFrom(LayoutParameter* model) override;

    int32_t getGravity() const { return gravity; }
    void setGravity(int32_t value) { gravity = value; }

private:
    LinearLayoutParameter() : LayoutParameter(Linear) {}
    int32_t gravity = Default;
};

class RelativeLayoutParameter : public LayoutParameter {
public:
    enum Placement : int32_t {
        Unplaced = 0,
        ParentTopLeft,
        ParentTopCentre,
        ParentTopRight,
        ParentLeftCentre,
        ParentCentre,
        ParentRightCentre,
        ParentLeftBottom,
        ParentBottomCentre,
        ParentRightBottom,
        AboveLeftAligned,
        AboveCentred,
        AboveRightAligned,
        LeftOfTopAligned,
        LeftOfCentred,
        LeftOfBottomAligned,
        RightOfTopAligned,
        RightOfCentred,
        RightOfBottomAligned,
        BelowLeftAligned,
        BelowCentred,
        BelowRightAligned,
    };

    static RelativeLayoutParameter* make();
    LayoutParameter* makeCloneInstance() override;
    void copyParameterFrom(LayoutParameter* model) override;

    int32_t getPlacement() const { return placement; }
    void setPlacement(int32_t value) { placement = value; }
    const std::string& getAnchorName() const { return anchorName; }
    void setAnchorName(const std::string& name) { anchorName = name; }
    const std::string& getOwnName() const { return ownName; }
    void setOwnName(const std::string& name) { ownName = name; }
    bool isPlaced() const { return placed; }
    void setPlaced(bool value) { placed = value; }

private:
    RelativeLayoutParameter() : LayoutParameter(Relative) {}
    int32_t placement = Unplaced;
    std::string anchorName;
    std::string ownName;
    bool placed = false;
};

class LayoutManager;

// What a layout manager sees of its container.
class LayoutProtocol {
public:
    virtual ~LayoutProtocol() = default;
    virtual LayoutManager* makeLayoutManager() = 0;
    virtual Size getLayoutAreaSize() const = 0;
    virtual const std::vector<Node*>& getLayoutChildren() const = 0;
    virtual void applyLayout() = 0;
};

class LayoutManager : public Ref {
public:
    ~LayoutManager() override = default;
    virtual void arrangeChildren(LayoutProtocol* container) = 0;
};

class LinearHorizontalLayoutManager : public LayoutManager {
public:
    static LinearHorizontalLayoutManager* make();
    void arrangeChildren(LayoutProtocol* container) override;
};

class LinearVerticalLayoutManager : public LayoutManager {
public:
    static LinearVerticalLayoutManager* make();
    void arrangeChildren(LayoutProtocol* container) override;
};

class RelativeLayoutManager : public LayoutManager {
public:
    static RelativeLayoutManager* make();
    ~RelativeLayoutManager() override;
    void arrangeChildren(LayoutProtocol* container) override;

private:
    RelativeLayoutManager() = default;
    void collectWidgets(LayoutProtocol* container);
    void releaseWidgets();
    Widget* findAnchorWidget(RelativeLayoutParameter* parameter);
    // False while the sibling it is placed against has no position yet.
    bool computeFinalPosition(const Size& area);

    int64_t unplacedCount = 0;
    std::vector<Widget*> widgets;
    Widget* currentWidget = nullptr;
    Vec2 finalPosition;
    RelativeLayoutParameter* anchorParameter = nullptr;
};

}  // namespace ui
}  // namespace sg
