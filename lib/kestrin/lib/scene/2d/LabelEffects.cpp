// The label's look beyond plain letters: shader choice, outline, glow and shadow, and text
// rendered whole by the platform.
#include <GLES2/gl2.h>

#include "2d/FontFreeType.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Texture2D.h"

namespace sg {

void Label::chooseShaderProgram() {
    const char* key = nullptr;
    bool lookUpEffect = false;
    switch (effect) {
        case Effect::None:
            key = distanceField ? "ShaderLabelDFNormal" : (a8Shader ? "ShaderLabelNormal" : "ShaderPositionTextureColor");
            break;
        case Effect::Outline:
            key = "ShaderLabelOutline";
            lookUpEffect = true;
            break;
        case Effect::Glow:
            if (distanceField) {
                key = "ShaderLabelDFGlow";
                lookUpEffect = true;
            }
            break;
        default:
            return;
    }
    if (key) {
        if (GLProgramState* state = GLProgramState::getOrCreateForProgramName(key)) setGLProgramState(state);
    }
    GLProgram* program = getGLProgram();
    if (!program) return;
    if (lookUpEffect) effectColorLocation = glGetUniformLocation(program->getProgram(), "u_effectColor");
    textColorLocation = glGetUniformLocation(program->getProgram(), "u_textColor");
}

void Label::setFillColor(const Color4B& color) { labelSetFillColor(color); }

void Label::labelSetFillColor(const Color4B& color) {
    textColor = color;
    textColorF = Color4F(color);
}

void Label::addShadow(const Color4B& color, const Size& offset, int) {
    shadowEnabled = true;
    shadowTransformDirty = true;
    shadowColor = Color3B(color.r, color.g, color.b);
    shadowOpacity = color.a / 255.0f;
    const float scale = Director::getInstance()->getContentScale();
    shadowOffset = Size(offset.width * scale, offset.height * scale);
    shadowBlurRadius = 0;  // the shadow is always drawn unblurred
    if (textSprite && shadowSprite) {
        shadowSprite->setColor(shadowColor);
        shadowSprite->setOpacity(static_cast<uint8_t>(shadowOpacity * getDisplayedOpacity()));
        shadowSprite->setPositionXY(shadowOffset.width, shadowOffset.height);
    }
}

void Label::addOutline(const Color4B& color, int size) {
    effectColor = color;
    effectColorF = Color4F(color);
    if (size <= 0) return;
    outlineSize = size;
    if (kind == Kind::TrueType && ttfConfig.outlineSize != size) {
        TrueTypeConfig config = ttfConfig;
        config.outlineSize = size;
        applyTrueTypeConfig(config);
        chooseShaderProgram();
    }
    effect = Effect::Outline;
    contentDirty = true;
}

void Label::addGlow(const Color4B& color) {
    if (kind != Kind::TrueType) return;
    if (!ttfConfig.distanceFieldEnabled) {
        TrueTypeConfig config = ttfConfig;
        config.outlineSize = 0;
        config.distanceFieldEnabled = true;
        applyTrueTypeConfig(config);
        contentDirty = true;
    }
    effect = Effect::Glow;
    effectColor = color;
    effectColorF = Color4F(color);
    chooseShaderProgram();
}

void Label::clearEffects() {
    if (effect == Effect::Outline) {
        ttfConfig.outlineSize = 0;
        applyTrueTypeConfig(ttfConfig);
    }
    effect = Effect::None;
    chooseShaderProgram();
    contentDirty = true;
    shadowEnabled = false;
    if (shadowSprite) {
        Node::removeChildNode(shadowSprite, true);
        shadowSprite = nullptr;
    }
}

void Label::renderPlatformText() {
    kind = Kind::PlatformText;
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return;
    texture->initWithString(utf8Text.c_str(), fontStyle);
    textSprite = Sprite::make(texture);
    texture->release();
    if (!textSprite) return;
    textSprite->setAnchor(Vec2(0, 0));
    Node::setContentSize(textSprite->getContentSize());
    if (blendSet) textSprite->setBlend(blend);
    Node::insertChildNode(textSprite, 0, -1, std::string(), true);
    textSprite->updateDisplayedColor(getDisplayedColor());
    textSprite->updateDisplayedOpacity(getDisplayedOpacity());
}

void Label::adoptFontStyle(const FontStyle& style) {
    fontStyle = style;
    if (style.shadow.enabled) {
        fontStyle.shadow.enabled = false;
        addShadow(Color4B(0, 0, 0, static_cast<uint8_t>(style.shadow.opacity * 255)),
                  Size(style.shadow.offset.x, style.shadow.offset.y), static_cast<int>(style.shadow.blur));
    }
    styleGiven = true;
}

void Label::visitPlatformText(Renderer* renderer, uint32_t flags) {
    if (fontStyle.fillColor.r != textColor.r || fontStyle.fillColor.g != textColor.g ||
        fontStyle.fillColor.b != textColor.b) {
        refreshContent();
    }
    if (shadowEnabled && !shadowSprite && textSprite) {
        shadowSprite = Sprite::make(textSprite->getTexture());
        if (shadowSprite) {
            if (blendSet) shadowSprite->setBlend(blend);
            shadowSprite->setAnchor(Vec2(0, 0));
            shadowSprite->setColor(shadowColor);
            shadowSprite->setOpacity(static_cast<uint8_t>(shadowOpacity * getDisplayedOpacity()));
            shadowSprite->setPositionXY(shadowOffset.width, shadowOffset.height);
            Node::insertChildNode(shadowSprite, 0, -1, std::string(), true);
        }
    }
    if (shadowSprite) shadowSprite->visitNode(renderer, modelView, flags);
    if (textSprite) textSprite->visitNode(renderer, modelView, flags);
}

}  // namespace sg
