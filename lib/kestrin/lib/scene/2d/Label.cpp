#include "2d/Label.h"

#include <algorithm>
#include <new>

#include "2d/FontFreeType.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "base/Logging.h"
#include "common/DLog.h"
#include "platform/UnicodeUtils.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

#include <GLES2/gl2.h>

namespace sg {

namespace {

float contentScale() { return Director::getInstance()->getContentScale(); }

// Replaces every malformed or truncated UTF-8 sequence with U+FFFD.
std::u16string utf8ToUtf16Replacing(const std::string& text) {
    std::u16string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        uint32_t code = 0xFFFD;
        size_t length = 1;
        size_t need = 0;
        uint32_t min = 0;
        if (c < 0x80) {
            code = c;
        } else if (c >= 0xC2 && c <= 0xDF) {
            need = 1, code = c & 0x1F, min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2, code = c & 0x0F, min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3, code = c & 0x07, min = 0x10000;
        }
        if (need) {
            size_t k = 1;
            for (; k <= need && i + k < n && (p[i + k] & 0xC0) == 0x80; ++k) code = (code << 6) | (p[i + k] & 0x3F);
            if (k <= need || code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                code = 0xFFFD;
                length = std::max<size_t>(1, k - 1 > 0 ? k - 1 : 1);
                length = k > 1 ? k - 1 : 1;
                if (length < 1) length = 1;
            } else {
                length = need + 1;
            }
        } else if (c >= 0x80) {
            code = 0xFFFD;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

}  // namespace

Label* Label::make() {
    auto* label = new (std::nothrow) Label(nullptr, TextHAlignment::Left, TextVAlignment::Top, false, false);
    if (!label) return nullptr;
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::makeWithPlatformFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& box, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new (std::nothrow) Label(nullptr, hAlignment, vAlignment, false, false);
    if (!label) return nullptr;
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->setPlatformFontName(fontName);
    label->setPlatformFontSize(fontSize);
    label->setBoxSize(box.width, box.height);
    label->setText(text);
    label->autorelease();
    return label;
}

Label::Label(FontAtlas* atlas, TextHAlignment h, TextVAlignment v, bool df, bool a8)
    : fontAtlas(atlas), hAlignment(h), vAlignment(v), distanceField(df), a8Shader(a8) {
    batchNodes.push_back(this);
    setAnchor(Vec2(0.5f, 0.5f));
    resetToDefaults();

    purgeListener = EventListenerCustom::make(FontAtlas::kPurgeEvent, [this](EventCustom* event) {
        if (fontAtlas && kind == Kind::TrueType && event->getUserData() == fontAtlas) {
            Node::removeAllChildNodesWithCleanup(true);
            shrinkBatchNodes();
            FontAtlasRegistry::giveBack(fontAtlas);  // the pointer stays until the reset note
        }
    });
    resetListener = EventListenerCustom::make(FontAtlas::kResetEvent, [this](EventCustom* event) {
        if (fontAtlas && kind == Kind::TrueType && event->getUserData() == fontAtlas) {
            fontAtlas = nullptr;
            applyTrueTypeConfig(ttfConfig);
        }
    });
    reloadListener = EventListenerCustom::make(kReloadShadersEvent, [this](EventCustom*) { chooseShaderProgram(); });
    if (EventDispatcher* dispatcher = getEventDispatcher()) {
        for (EventListenerCustom* listener : {purgeListener, resetListener, reloadListener}) {
            if (listener) dispatcher->addListenerForNode(listener, this);
        }
    }
}

Label::~Label() {
    delete[] kerningTable;
    giveBackAtlas();
    if (EventDispatcher* dispatcher = getEventDispatcher()) {
        for (EventListenerCustom* listener : {purgeListener, resetListener, reloadListener}) {
            if (listener) dispatcher->removeListener(listener);
        }
    }
    if (letterSprite) letterSprite->release();
}

void Label::giveBackAtlas() {
    if (fontAtlas) FontAtlasRegistry::giveBack(fontAtlas);
    fontAtlas = nullptr;
}

void Label::shrinkBatchNodes() { batchNodes.resize(1); }

void Label::resetToDefaults() {
    ttfConfig = TrueTypeConfig();
    platformFontDirty = false;
    platformFontName = "Helvetica";
    platformFontSize = 12.0f;
    shrinkBatchNodes();
    giveBackAtlas();
    kind = Kind::PlatformText;
    effect = Effect::None;
    shadowBlurRadius = 0;
    Node::removeAllChildNodesWithCleanup(true);
    textSprite = nullptr;
    shadowSprite = nullptr;
    if (letterSprite) letterSprite->release();
    letterSprite = nullptr;
    textColor = Color4B(255, 255, 255, 255);
    textColorF = Color4F(1, 1, 1, 1);
    Node::setColor(Color3B::WHITE);
    shadowEnabled = false;
    clipToGlyphs = false;
    blendSet = false;
}

std::string Label::getDescriptionText() const {
    std::string utf8;
    StringUtils::utf16ToUtf8(currentText, utf8);
    return formatString("<Label | Tag = %d, Label = '%s'>", getTag(), utf8.c_str());
}

// ---- fonts ----

bool Label::applyTrueTypeConfig(const TrueTypeConfig& config) {
    FontAtlas* atlas = FontAtlasRegistry::atlasForTrueType(config);
    if (!atlas) {
        resetToDefaults();
        return false;
    }
    platformFontDirty = false;
    kind = Kind::TrueType;
    attachFontAtlas(atlas, config.distanceFieldEnabled, true);
    ttfConfig = config;
    if (ttfConfig.outlineSize >= 1) {
        ttfConfig.distanceFieldEnabled = false;
        distanceField = false;
        a8Shader = false;
        effect = Effect::Outline;
        chooseShaderProgram();
    } else {
        effect = Effect::None;
        chooseShaderProgram();
        if (ttfConfig.distanceFieldEnabled) {
            distanceFieldScale = static_cast<float>(ttfConfig.fontSize) / FontFreeType::kDistanceFieldFontSize *
                                 contentScale();
            Node::setUniformScale(distanceFieldScale);
        }
    }
    return true;
}

bool Label::useBitmapFontFile(const std::string& path, const Vec2& imageOffset) {
    FontAtlas* atlas = FontAtlasRegistry::atlasForBitmapFont(path, imageOffset);
    if (!atlas) {
        resetToDefaults();
        return false;
    }
    bitmapFontPath = path;
    kind = Kind::BitmapFont;
    attachFontAtlas(atlas, false, false);
    return true;
}

bool Label::useCharMapFile(const std::string& path, int itemWidth, int itemHeight, int firstChar) {
    FontAtlas* atlas = FontAtlasRegistry::atlasForCharMapFile(path, itemWidth, itemHeight, firstChar);
    if (!atlas) {
        resetToDefaults();
        return false;
    }
    kind = Kind::CharMap;
    attachFontAtlas(atlas, false, false);
    return true;
}

bool Label::useCharMapTexture(Texture2D* texture, int itemWidth, int itemHeight, int firstChar) {
    FontAtlas* atlas = FontAtlasRegistry::atlasForCharMapTexture(texture, itemWidth, itemHeight, firstChar);
    if (!atlas) {
        resetToDefaults();
        return false;
    }
    kind = Kind::CharMap;
    attachFontAtlas(atlas, false, false);
    return true;
}

bool Label::useCharMapPlist(const std::string& path) {
    FontAtlas* atlas = FontAtlasRegistry::atlasForCharMapPlist(path);
    if (!atlas) {
        resetToDefaults();
        return false;
    }
    kind = Kind::CharMap;
    attachFontAtlas(atlas, false, false);
    return true;
}

void Label::attachFontAtlas(FontAtlas* atlas, bool df, bool a8) {
    if (atlas == fontAtlas) {
        FontAtlasRegistry::giveBack(atlas);
        return;
    }
    giveBackAtlas();
    fontAtlas = atlas;
    Texture2D* page = atlas->getPage(0);
    if (getTextureAtlas()) {
        setTexture(page);
    } else {
        initFromTexture(page, 30);
    }
    if (!letterSprite) {
        letterSprite = Sprite::makeEmpty();
        if (letterSprite) {
            letterSprite->setOpacityModifiesColor(opacityModifiesColor);
            letterSprite->retain();
            letterSprite->setAnchor(Vec2(0.0f, 1.0f));
        }
    }
    if (letterSprite) letterSprite->setBatchNode(this);
    lineHeight = atlas->getLineHeight();
    contentDirty = true;
    distanceField = df;
    a8Shader = a8;
    if (kind != Kind::TrueType) {
        effect = Effect::None;
        chooseShaderProgram();
    }
}

void Label::setPlatformFontName(const std::string& name) {
    if (name == platformFontName) return;
    platformFontName = name;
    platformFontDirty = true;
}

void Label::setPlatformFontSize(float size) {
    if (size == platformFontSize) return;
    platformFontSize = size;
    platformFontDirty = true;
}

void Label::refreshPlatformFont() {
    if (fontAtlas) {
        shrinkBatchNodes();
        giveBackAtlas();
    }
    contentDirty = true;
    platformFontDirty = false;
}

// ---- text ----

bool Label::convertText(const std::string& text, std::u16string& out) const {
    if (StringUtils::utf8ToUtf16(text, out)) return true;
    out = utf8ToUtf16Replacing(text);
    return false;
}

void Label::setText(const std::string& text) { labelSetText(text); }

void Label::labelSetText(const std::string& text) {
    if (text == utf8Text) return;
    utf8Text = text;
    contentDirty = true;
    std::u16string converted;
    if (!convertText(text, converted)) {
        VRN_LOG_WARN("Label text is not valid UTF-8 (%zu bytes); invalid bytes are shown as U+FFFD", text.size());
    }
    currentText = converted;
}

void Label::countLines() {
    if (currentText.empty()) {
        lineCount = 0;
        return;
    }
    lineCount = 1;
    for (size_t i = 0; i + 1 < currentText.size(); ++i) {
        if (currentText[i] == u'\n') ++lineCount;
    }
}

bool Label::computeKerning() {
    delete[] kerningTable;
    kerningTable = nullptr;
    if (!fontAtlas || !fontAtlas->getSourceFont()) return false;
    int count = 0;
    kerningTable = fontAtlas->getSourceFont()->getHorizontalKerningForText(currentText, count);
    return kerningTable != nullptr;
}

void Label::refreshContent() {
    std::u16string converted;
    convertText(utf8Text, converted);
    currentText = converted;
    countLines();
    if (fontAtlas) computeKerning();
    if (textSprite) {
        Node::removeChildNode(textSprite, true);
        textSprite = nullptr;
        if (shadowSprite) {
            Node::removeChildNode(shadowSprite, true);
            shadowSprite = nullptr;
        }
    }
    if (fontAtlas) {
        arrangeLetters();
    } else {
        if (!styleGiven) {
            fontStyle.fontName = platformFontName;
            fontStyle.fontSize = static_cast<int32_t>(platformFontSize);
            fontStyle.hAlignment = hAlignment;
            fontStyle.vAlignment = vAlignment;
            fontStyle.dimensions = Size(boxWidth, boxHeight);
            fontStyle.fillColor = textColor;
            fontStyle.shadow.enabled = false;
            if (effect == Effect::Outline && outlineSize >= 1) {
                fontStyle.strokeEnabled = true;
                fontStyle.strokeSize = static_cast<float>(outlineSize);
                fontStyle.strokeColor = effectColor;
            } else {
                fontStyle.strokeEnabled = false;
            }
        }
        renderPlatformText();
    }
    contentDirty = false;
}

bool Label::storeLetter(const Vec2& position, const LetterDefinition& definition, int index) {
    if (index >= static_cast<int>(placedLetters.size())) placedLetters.emplace_back();
    PlacedLetter& letter = placedLetters[static_cast<size_t>(index)];
    letter.definition = definition;
    letter.position = position;
    letter.size = Size(definition.width, definition.height);
    ++placedLetterCount;
    return definition.valid;
}

void Label::storeLineBreak(int index) {
    if (index >= static_cast<int>(placedLetters.size())) placedLetters.emplace_back();
    placedLetters[static_cast<size_t>(index)].definition.valid = false;
    ++placedLetterCount;
}

void Label::arrangeLetters() {
    if (!fontAtlas || currentText.empty()) {
        Node::setContentSize(Size(0, 0));
        return;
    }
    for (SpriteBatchNode* batch : batchNodes) {
        if (TextureAtlas* atlas = batch->getTextureAtlas()) atlas->removeAllQuads();
    }
    fontAtlas->prepareLetters(currentText);
    for (int page = static_cast<int>(batchNodes.size()); page < fontAtlas->getPageCount(); ++page) {
        SpriteBatchNode* batch = SpriteBatchNode::makeWithTexture(fontAtlas->getPage(page), 29);
        if (!batch) continue;
        batch->setAnchor(Vec2(0.0f, 1.0f));
        batch->setPositionFromVec2(Vec2(0, 0));
        Node::attachChildWithTag(batch, 0, -1);
        batchNodes.push_back(batch);
    }
    LabelTextLayout::placeLetters(this);
    if (wrapWidth > 0.0f && Node::getContentSize().width > wrapWidth) {
        if (LabelTextLayout::wrapText(this)) LabelTextLayout::placeLetters(this);
    }
    if (boxWidth > 0.0f || (lineCount > 1 && hAlignment != TextHAlignment::Left)) LabelTextLayout::alignLines(this);

    const int length = static_cast<int>(currentText.size());
    std::vector<Node*> stale;
    for (Node* child : childNodes) {
        if (child->getTag() >= length) stale.push_back(child);
    }
    for (Node* child : stale) Node::removeChildNode(child, true);
    for (Node* child : childNodes) {
        const int tag = child->getTag();
        if (tag < 0) continue;
        auto* sprite = dynamic_cast<Sprite*>(child);
        if (!sprite || tag >= static_cast<int>(placedLetters.size())) continue;
        const LetterDefinition& d = placedLetters[static_cast<size_t>(tag)].definition;
        sprite->setTexture(fontAtlas->getPage(d.page));
        sprite->setTextureArea(Rect(d.u, d.v, d.width, d.height));
    }
    placeLetterQuads();
    updateColor();
}

void Label::placeLetterQuads() {
    if (!letterSprite) return;
    for (int i = 0; i < placedLetterCount && i < static_cast<int>(placedLetters.size()); ++i) {
        PlacedLetter& letter = placedLetters[static_cast<size_t>(i)];
        if (!letter.definition.valid) continue;
        const LetterDefinition& d = letter.definition;
        reusedRect = Rect(d.u, d.v, d.width, d.height);
        const size_t page = static_cast<size_t>(d.page);
        if (page >= batchNodes.size()) continue;
        SpriteBatchNode* batch = batchNodes[page];
        letterSprite->setTextureAreaRotated(reusedRect, false, reusedRect.size);
        letterSprite->setPositionFromVec2(letter.position);
        TextureAtlas* atlas = batch->getTextureAtlas();
        letter.quadIndex = atlas ? static_cast<int>(atlas->getTotalQuads()) : 0;
        batch->insertSpriteQuad(letterSprite, letter.quadIndex);
    }
}

Sprite* Label::getLetterSprite(int index) {
    if (platformFontDirty || kind == Kind::PlatformText) return nullptr;
    if (contentDirty) refreshContent();
    if (textSprite || index < 0 || index >= placedLetterCount) return nullptr;
    const PlacedLetter& letter = placedLetters[static_cast<size_t>(index)];
    if (!letter.definition.valid) return nullptr;
    if (Node* existing = Node::findChildByTag(index)) return dynamic_cast<Sprite*>(existing);
    const LetterDefinition& d = letter.definition;
    const size_t page = static_cast<size_t>(d.page);
    if (page >= batchNodes.size() || !fontAtlas) return nullptr;
    Sprite* sprite = Sprite::makeWithTextureArea(fontAtlas->getPage(d.page), Rect(d.u, d.v, d.width, d.height), false);
    if (!sprite) return nullptr;
    SpriteBatchNode* batch = batchNodes[page];
    sprite->setBatchNode(batch);
    sprite->setPositionFromVec2(
        Vec2(letter.position.x + d.width / 2.0f, letter.position.y - d.height / 2.0f));
    sprite->setOpacity(getOpacity());
    batch->attachSpriteAtSlot(sprite, letter.quadIndex, index);
    return sprite;
}

// ---- sizes, boxes, alignment ----

void Label::setBoxSize(float width, float height) {
    if (width == boxWidth && height == boxHeight) return;
    boxWidth = width;
    boxHeight = height;
    boxSize = Size(width, height);
    wrapWidth = width;
    contentDirty = true;
}

void Label::setWrapWidth(float width) {
    if (boxWidth != 0.0f || width == wrapWidth) return;
    wrapWidth = width;
    contentDirty = true;
}

void Label::setTextAlignment(TextHAlignment horizontal, TextVAlignment vertical) {
    if (horizontal == hAlignment && vertical == vAlignment) return;
    hAlignment = horizontal;
    vAlignment = vertical;
    contentDirty = true;
}

void Label::setBreakAnywhere(bool on) {
    if (on == breakAnywhere) return;
    breakAnywhere = on;
    contentDirty = true;
}

const Size& Label::getContentSize() const {
    auto* self = const_cast<Label*>(this);
    if (platformFontDirty) self->refreshPlatformFont();
    if (contentDirty) self->refreshContent();
    return Node::getContentSize();
}

Rect Label::getBoundsInParent() const {
    getContentSize();
    return Node::getBoundsInParent();
}

void Label::setHorizontalScale(float scale) {
    Node::setHorizontalScale(distanceField ? scale * distanceFieldScale : scale);
}
void Label::setVerticalScale(float scale) { Node::setVerticalScale(distanceField ? scale * distanceFieldScale : scale); }
void Label::setUniformScale(float scale) { Node::setUniformScale(distanceField ? scale * distanceFieldScale : scale); }
float Label::getHorizontalScale() const {
    return distanceField ? Node::getHorizontalScale() / distanceFieldScale : Node::getHorizontalScale();
}
float Label::getVerticalScale() const {
    return distanceField ? Node::getVerticalScale() / distanceFieldScale : Node::getVerticalScale();
}

void Label::attachChildWithTag(Node*, int32_t, int32_t) {
    // Children of a label are its own letters and batches.
}

void Label::sortChildNodes() {}

// ---- colour ----

void Label::updateDisplayedColor(const Color3B& parent) {
    shownColor.r = static_cast<uint8_t>(ownColor.r * static_cast<double>(parent.r) / 255.0);
    shownColor.g = static_cast<uint8_t>(ownColor.g * static_cast<double>(parent.g) / 255.0);
    shownColor.b = static_cast<uint8_t>(ownColor.b * static_cast<double>(parent.b) / 255.0);
    updateColor();
    if (textSprite) {
        textSprite->updateDisplayedColor(shownColor);
        if (shadowSprite) shadowSprite->updateDisplayedColor(shownColor);
    }
}

void Label::updateDisplayedOpacity(uint8_t parent) {
    shownOpacity = static_cast<uint8_t>(ownOpacity * static_cast<double>(parent) / 255.0);
    updateColor();
    if (textSprite) {
        textSprite->updateDisplayedOpacity(shownOpacity);
        if (shadowSprite) shadowSprite->updateDisplayedOpacity(shownOpacity);
    }
}

void Label::setOpacityModifiesColor(bool modifies) {
    if (modifies == opacityModifiesColor) return;
    opacityModifiesColor = modifies;
    updateColor();
}

void Label::updateColor() {
    if (!getTextureAtlas()) return;
    Color4B color(shownColor.r, shownColor.g, shownColor.b, shownOpacity);
    if (opacityModifiesColor) {
        color.r = static_cast<uint8_t>(color.r * shownOpacity / 255.0f);
        color.g = static_cast<uint8_t>(color.g * shownOpacity / 255.0f);
        color.b = static_cast<uint8_t>(color.b * shownOpacity / 255.0f);
    }
    for (SpriteBatchNode* batch : batchNodes) {
        TextureAtlas* atlas = batch->getTextureAtlas();
        if (!atlas) continue;
        const int64_t count = atlas->getTotalQuads();
        TexturedQuad* quads = atlas->getQuads();
        for (int64_t i = 0; i < count; ++i) {
            TexturedQuad quad = quads[i];
            quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = color;
            atlas->updateQuad(quad, i);
        }
    }
}

void Label::setBlend(const BlendFunc& blendFunc) {
    blend = blendFunc;
    blendSet = true;
    if (textSprite) textSprite->setBlend(blendFunc);
    if (shadowSprite) shadowSprite->setBlend(blendFunc);
}

// ---- visiting and drawing ----

void Label::visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible() || utf8Text.empty()) return;
    if (platformFontDirty) refreshPlatformFont();
    if (contentDirty) refreshContent();
    const uint32_t flags = computeVisitFlags(parentTransform, parentFlags);
    if (shadowEnabled && shadowBlurRadius < 1 && ((flags & 3u) || shadowTransformDirty)) {
        const Vec2 position = getPositionRef();
        planePosition = Vec2(position.x + shadowOffset.width, position.y + shadowOffset.height);
        markTransformDirty();
        shadowTransform = composeModelView(parentTransform);
        planePosition = position;
        markTransformDirty();
        shadowTransformDirty = false;
    }
    if (!isVisibleToCamera()) return;
    Director* director = Director::getInstance();
    director->pushMatrix(static_cast<int>(Director::MatrixStack::ModelView));
    director->loadMatrix(static_cast<int>(Director::MatrixStack::ModelView), modelView);
    if (kind == Kind::PlatformText) {
        visitPlatformText(renderer, flags);
    } else {
        draw(renderer, modelView, flags);
    }
    director->popMatrix(static_cast<int>(Director::MatrixStack::ModelView));
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (flags & 1u) insideBounds = renderer ? renderer->checkVisibility(transform, Node::getContentSize()) : true;
    if (!insideBounds || !renderer) return;
    drawCommand.init(globalOrder, transform, flags);
    const bool updated = (flags & 1u) != 0;
    drawCommand.func = [this, transform, updated] { drawLetters(transform, updated); };
    renderer->addCommand(&drawCommand);
}

void Label::drawLetters(const Mat4& transform, bool) {
    if (batchNodes.size() == 1 && (!getTextureAtlas() || getTextureAtlas()->getTotalQuads() == 0)) return;
    GLProgram* program = getGLProgram();
    if (!program) {
        const std::string message = Vrn::Log::formatAssertion("invalid glProgram in Label", "lib/kestrin/lib/scene/2d/Label", 850);
        Vrn::Log::raiseAssertion(message, "lib/kestrin/lib/scene/2d/Label", 850);
    }
    program->use();
    GLState::setBlend(blend.src, blend.dst);
    if (kind == Kind::TrueType) {
        program->setUniformLocationWith4f(textColorLocation, textColorF.r, textColorF.g, textColorF.b, textColorF.a);
    }
    if (effect == Effect::Outline || effect == Effect::Glow) {
        program->setUniformLocationWith4f(effectColorLocation, effectColorF.r, effectColorF.g, effectColorF.b,
                                          effectColorF.a);
    }
    if (shadowEnabled && shadowBlurRadius < 1) drawShadowPass();
    program->setUniformsForBuiltins(transform);
    for (Node* child : childNodes) {
        if (child->getTag() >= 0) child->refreshTransforms();
    }
    for (SpriteBatchNode* batch : batchNodes) {
        if (TextureAtlas* atlas = batch->getTextureAtlas()) {
            GL::bindTexture2D(atlas->getTexture() ? atlas->getTexture()->getName() : 0);
            atlas->drawQuads();
        }
    }
}

void Label::drawShadowPass() {
    const Color3B savedColor = ownColor;
    const uint8_t savedOpacity = shownOpacity;
    shownOpacity = static_cast<uint8_t>(shadowOpacity * shownOpacity);
    setColor(shadowColor);
    if (GLProgram* program = getGLProgram()) program->setUniformsForBuiltins(shadowTransform);
    for (Node* child : childNodes) child->refreshTransforms();
    for (SpriteBatchNode* batch : batchNodes) {
        if (TextureAtlas* atlas = batch->getTextureAtlas()) atlas->drawQuads();
    }
    shownOpacity = savedOpacity;
    setColor(savedColor);
}

}  // namespace sg
