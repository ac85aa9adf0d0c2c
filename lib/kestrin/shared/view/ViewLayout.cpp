// The view builder: node types of layout entries, the common layout keys and the attachment of
// built nodes to their parents.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "2d/ParallaxNode.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "common/JsonMap.h"
#include "view/LayoutKeys.h"
#include "view/ParallaxNode.h"
#include "view/ScreenScale.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace K = LayoutKeys;

namespace {

// Halves away from zero.
float nearest(float v)
{
    return std::round(v);
}

int32_t orderedBits(float v)
{
    int32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits < 0 ? int32_t(0x80000000u - uint32_t(bits)) : bits;
}

// Equal to its truncation, or within 7 units in the last place of it.
bool isWhole(float v)
{
    const float t = std::trunc(v);
    if (v == t) return true;
    const int64_t distance = int64_t(orderedBits(v)) - int64_t(orderedBits(t));
    return std::llabs(distance) < 7;
}

bool isOdd(float v)
{
    return std::fmod(std::fabs(nearest(v)), 2.0f) == 1.0f;
}

float horizontalFraction(const std::string& word)
{
    if (word == K::kCenter) return 0.5f;
    if (word == K::kRight) return 1.0f;
    return 0.0f;
}

float verticalFraction(const std::string& word)
{
    if (word == K::kCenter) return 0.5f;
    if (word == K::kTop) return 1.0f;
    return 0.0f;
}

bool isNumber(const JsonMap& entry, const char* key)
{
    const JsonValueType type = entry.getType(key);
    return type == JsonValueType::Integer || type == JsonValueType::Float;
}

// The entries of a children list: array elements in order, object members in name order; only
// objects.
std::vector<JsonMap> childEntries(const JsonMap& owner, const char* key)
{
    std::vector<JsonMap> entries;
    const JsonValueType type = owner.getType(key);
    if (type == JsonValueType::Array) {
        const JsonArray list = owner.getArray(key);
        for (std::size_t i = 0; i < list.getSize(); ++i)
            if (list.getType(i) == JsonValueType::Object) entries.push_back(list.getMap(i));
    } else if (type == JsonValueType::Object) {
        const JsonMap members = owner.getMap(key);
        std::vector<std::string> names = members.getKeys();
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            if (members.getType(name) == JsonValueType::Object) entries.push_back(members.getMap(name));
    }
    return entries;
}

}  // namespace

sg::Vec2 View::alignmentFractions(const std::string& horizontal, const std::string& vertical)
{
    return sg::Vec2(horizontalFraction(horizontal), verticalFraction(vertical));
}

View* View::createFromJson(const JsonMap& entry)
{
    View* view = create();
    view->buildFromLayout(entry, nullptr);
    view->setShouldClip(entry.getBoolOr(K::kShouldClip, false));
    return view;
}

void View::buildFromLayout(const JsonMap& document, sg::Node* reference)
{
    const JsonMap root = document.getMap(K::kView);
    if (!reference) reference = getParentNode();
    if (!reference) reference = ViewControllerManager::getInstance().getRootLayer();
    applyLayoutAttributes(this, root, reference, m_loadOptions.applyName, m_loadOptions.applyPosition);
    buildChildren(root, K::kChildren, this);

    const JsonMap background = document.getMap(K::kBackground);
    if (!background.isEmpty()) {
        View* backdrop = create();
        attachChildWithOrder(backdrop, -1);
        const sg::Rect visible = ScreenScale::getSafeAreaRect();
        backdrop->setPositionFromVec2(sg::Vec2(0.0f, 0.0f) - visible.origin);
        backdrop->setContentSize(ScreenScale::getVirtualSize());
        backdrop->buildChildren(background.getMap(K::kView), K::kChildren, backdrop);
    }
    m_loadOptions = LoadOptions{};
}

void View::buildChildren(const JsonMap& owner, const char* key, sg::Node* parent)
{
    for (const JsonMap& entry : childEntries(owner, key)) {
        if (m_loadOptions.skipNames.count(entry.getString(K::kName))) continue;
        const std::string& type = entry.getString(K::kClass);
        const int order = entry.getIntOr(K::kZIndex, 0);
        sg::Node* node = createNodeForType(type, entry, parent, order);
        if (!node) continue;

        applyLayoutAttributes(node, entry, parent, true, true);
        attachToParent(node, parent, order, entry);

        if (ScreenScale::getContentScale() == 1.0f) {
            const sg::Vec2& p = node->getPositionRef();
            node->setPositionFromVec2(sg::Vec2(std::trunc(p.x), std::trunc(p.y)));
            const sg::Vec2& anchor = node->getAnchor();
            if (anchor.x == 0.5f || anchor.y == 0.5f) {
                const sg::Size& size = node->getContentSize();
                const float w = std::trunc(size.width), h = std::trunc(size.height);
                node->setContentSize(sg::Size(w + std::fmod(w, 2.0f), h + std::fmod(h, 2.0f)));
            }
        }

        buildChildren(entry, K::kChildren, node);
        if (isEnabledOnBuild(node))
            if (AugmentedNode* augmented = AugmentedNode::of(node)) augmented->setEnabledRecursive(true);
    }
}

sg::Node* View::createNodeForType(const std::string& type, const JsonMap& entry, sg::Node*, int)
{
    // Matched in this order; types whose classes are not part of this build create nothing.
    if (type == K::kTypeLabel) return createLabel(entry);
    if (type == K::kTypeImage) return Sprite::createFromJson(entry, m_forceSync);
    if (type == K::kTypeModel) return nullptr;
    if (type == K::kTypeButton) return createButton(entry);
    if (type == K::kTypeView) return View::createFromJson(entry);
    if (type == K::kTypeScrollView || type == K::kTypeTableView) return createTable(entry, false);
    if (type == K::kTypePanView) return nullptr;
    if (type == K::kTypeToggleTableView) return createTable(entry, true);
    if (type == K::kTypeProgressRadial) return createProgressRadial(entry);
    if (type == K::kTypeProgressLinear) return createProgressLinear(entry);
    if (type == K::kTypeTextInput) return createTextField(entry);
    if (type == K::kTypeScrollLabel) return nullptr;
    if (type == K::kTypeParallax) return ParallaxNode::create();
    // "swipe-view", "clock-label", "lta-animation" and "repeat-sprite" come with their widgets.
    return nullptr;
}

void View::applyLayoutAttributes(sg::Node* node, const JsonMap& entry, sg::Node* reference, bool applyName,
                                 bool applyPosition)
{
    const sg::Size parentSize = reference ? reference->getContentSize() : sg::Size();
    const float pw = parentSize.width, ph = parentSize.height;

    const std::string hx = entry.getType(K::kPositionX) == JsonValueType::String ? entry.getString(K::kPositionX) : "";
    const std::string hy = entry.getType(K::kPositionY) == JsonValueType::String ? entry.getString(K::kPositionY) : "";
    const sg::Vec2 fractions = alignmentFractions(hx, hy);
    float x = pw * fractions.x, y = ph * fractions.y;
    if (pw > 0.0f) x = nearest(pw * entry.getFloatOr(K::kPercentX, x / pw));
    if (ph > 0.0f) y = nearest(ph * entry.getFloatOr(K::kPercentY, y / ph));
    if (isNumber(entry, K::kPositionX)) x = entry.getFloatOr(K::kPositionX, x);
    if (isNumber(entry, K::kPositionY)) y = entry.getFloatOr(K::kPositionY, y);

    const std::string ax = entry.getType(K::kAnchorX) == JsonValueType::String ? entry.getString(K::kAnchorX) : hx;
    const std::string ay = entry.getType(K::kAnchorY) == JsonValueType::String ? entry.getString(K::kAnchorY) : hy;
    sg::Vec2 anchor = alignmentFractions(ax, ay);
    if (isNumber(entry, K::kAnchorX)) anchor.x = entry.getFloatOr(K::kAnchorX, anchor.x);
    if (isNumber(entry, K::kAnchorY)) anchor.y = entry.getFloatOr(K::kAnchorY, anchor.y);

    float w = entry.getFloatOr(K::kWidth, -1.0f);
    float h = entry.getFloatOr(K::kHeight, -1.0f);
    if (entry.getBoolOr(K::kInheritDimensions, false)) {
        w = pw;
        h = ph;
    } else {
        if (w == -1.0f && isNumber(entry, K::kPercentWidth))
            w = nearest(pw * entry.getFloatOr(K::kPercentWidth, 0.0f) - entry.getFloatOr(K::kInsetMarginX, 0.0f));
        if (h == -1.0f && isNumber(entry, K::kPercentHeight))
            h = nearest(ph * entry.getFloatOr(K::kPercentHeight, 0.0f) - entry.getFloatOr(K::kInsetMarginY, 0.0f));
    }
    if (w == -1.0f) w = node->getContentSize().width;
    if (h == -1.0f) h = node->getContentSize().height;

    if (entry.getBoolOr(K::kInheritPosition, false) && reference) {
        const float factor = sg::Director::getInstance()->getContentScale() / ScreenScale::getContentScale();
        const sg::Vec2& points = reference->getAnchorInPoints();
        x = points.x * factor;
        y = points.y * factor;
        anchor = reference->getAnchor();
    }

    if (isOdd(w) && hx == K::kCenter && isWhole(x)) {
        if (nearest(w) == 1.0f) x += 0.5f;
        else w += 1.0f;
    }
    if (isOdd(h) && hy == K::kCenter && isWhole(y)) {
        if (nearest(h) == 1.0f) y += 0.5f;
        else h += 1.0f;
    }

    if (applyPosition) {
        node->setPositionFromVec2(sg::Vec2(x, y));
        node->setAnchor(anchor);
        node->setRotationDegrees(entry.getFloatOr(K::kRotation, 0.0f));
        node->setUniformScale(float(entry.getDoubleOr(K::kScale, 1.0)));
        if (auto* sprite = dynamic_cast<sg::Sprite*>(node)) {
            sprite->setFlipHorizontal(entry.getBoolOr(K::kFlipX, false));
            sprite->setFlipVertical(entry.getBoolOr(K::kFlipY, false));
        }
    }

    if (AugmentedNode* augmented = AugmentedNode::of(node)) {
        if (applyPosition) {
            Margins margins;
            margins.left = entry.getFloatOr(K::kMarginLeft, 0.0f);
            margins.top = entry.getFloatOr(K::kMarginTop, 0.0f);
            margins.right = entry.getFloatOr(K::kMarginRight, 0.0f);
            margins.bottom = entry.getFloatOr(K::kMarginBottom, 0.0f);
            augmented->setMargins(margins);
        }
        augmented->setLayoutWidth(w);
        augmented->setLayoutHeight(h);
        augmented->setEatsTouches(entry.getBoolOr(K::kEatsTouches, augmented->eatsTouches()));
        if (applyName) {
            const std::string& name = entry.getString(K::kName);
            if (!name.empty()) augmented->setAugmentedName(name);
        }
    }

    if (!applyLabelSize(node, w, h)) node->setContentSize(sg::Size(w, h));
}

void View::attachToParent(sg::Node* node, sg::Node* parent, int order, const JsonMap& entry)
{
    if (auto* parallax = dynamic_cast<sg::ParallaxNode*>(parent)) {
        const sg::Vec2 ratio(float(entry.getDoubleOr(K::kXMoveRatio, 1.0)), float(entry.getDoubleOr(K::kYMoveRatio, 1.0)));
        parallax->attachChildWithRatio(node, order, ratio, node->getPositionRef());
        return;
    }
    parent->attachChildWithOrder(node, order);
}

}  // namespace Vrn
