#pragma once
// The scene graph's text node: one UTF-8 text shown through a font atlas (TrueType, bitmap font
// or char map) as letter quads in sprite batches, or rendered whole by the platform as one
// texture. Layout (placing, wrapping, aligning) is in LabelTextLayout.

#include <cstdint>
#include <string>
#include <vector>

#include "2d/FontAtlas.h"
#include "2d/SpriteBatchNode.h"
#include "math/Color.h"
#include "math/Mat4.h"
#include "math/Rect.h"
#include "platform/Device.h"
#include "renderer/RenderCommand.h"

namespace sg {

class EventListenerCustom;
class Sprite;
class Texture2D;

class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setText(const std::string& text) = 0;
    virtual const std::string& getText() const = 0;
};

class Label : public SpriteBatchNode, public LabelProtocol {
public:
    enum class Kind : int { TrueType = 0, BitmapFont = 1, CharMap = 2, PlatformText = 3 };
    enum class Effect : int { None = 0, Outline = 1, Shadow = 2, Glow = 3 };

    struct PlacedLetter {
        LetterDefinition definition;
        Vec2 position;  // points: top-left corner of the letter's rectangle
        Size size;
        int quadIndex = 0;
    };

    static constexpr const char* kReloadShadersEvent = "event_label_reload_shaders";

    static Label* make();
    static Label* makeWithPlatformFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& box, TextHAlignment hAlignment, TextVAlignment vAlignment);

    ~Label() override;

    virtual bool applyTrueTypeConfig(const TrueTypeConfig& config);
    virtual const TrueTypeConfig& getTrueTypeConfig() const { return ttfConfig; }
    virtual bool useBitmapFontFile(const std::string& path, const Vec2& imageOffset);
    virtual bool useCharMapFile(const std::string& path, int itemWidth, int itemHeight, int firstChar);
    virtual bool useCharMapTexture(Texture2D* texture, int itemWidth, int itemHeight, int firstChar);
    virtual bool useCharMapPlist(const std::string& path);
    virtual void setPlatformFontName(const std::string& name);
    virtual const std::string& getPlatformFontName() const { return platformFontName; }
    virtual void setPlatformFontSize(float size);
    virtual float getPlatformFontSize() const { return platformFontSize; }
    virtual void markPlatformFontDirty() { platformFontDirty = true; }
    void setText(const std::string& text) override;
    const std::string& getText() const override { return utf8Text; }
    virtual void setFillColor(const Color4B& color);
    virtual void addShadow(const Color4B& color, const Size& offset, int blurRadius);
    virtual void addOutline(const Color4B& color, int size);
    virtual void addGlow(const Color4B& color);
    virtual void clearEffects();
    virtual void refreshContent();
    virtual Sprite* getLetterSprite(int index);
    virtual void adoptFontStyle(const FontStyle& style);
    virtual void attachFontAtlas(FontAtlas* atlas, bool distanceField, bool a8Shader);
    virtual void arrangeLetters();
    virtual void chooseShaderProgram();

    std::string getDescriptionText() const override;
    void setHorizontalScale(float scale) override;
    void setVerticalScale(float scale) override;
    void setUniformScale(float scale) override;
    float getHorizontalScale() const override;
    float getVerticalScale() const override;
    const Size& getContentSize() const override;
    void attachChildWithTag(Node* child, int32_t order, int32_t tag) override;
    void sortChildNodes() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    Rect getBoundsInParent() const override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setOpacityModifiesColor(bool modifies) override;
    bool isOpacityModifiesColor() const override { return opacityModifiesColor; }
    void updateColor() override;
    void setBlend(const BlendFunc& blend) override;

    void setBoxSize(float width, float height);
    void setWrapWidth(float width);
    float getWrapWidth() const { return wrapWidth; }
    void setTextAlignment(TextHAlignment horizontal, TextVAlignment vertical);
    TextHAlignment getHorizontalAlignment() const { return hAlignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment; }
    void setBreakAnywhere(bool on);
    int getTextLength() const { return static_cast<int>(currentText.size()); }
    void resetToDefaults();
    void countLines();
    bool computeKerning();
    bool storeLetter(const Vec2& position, const LetterDefinition& definition, int index);
    void storeLineBreak(int index);
    void placeLetterQuads();
    void renderPlatformText();
    void visitPlatformText(Renderer* renderer, uint32_t flags);
    void refreshPlatformFont();
    void drawLetters(const Mat4& transform, bool transformUpdated);
    void drawShadowPass();

    // State that the layout and tests read.
    Kind getKind() const { return kind; }
    Effect getEffect() const { return effect; }
    FontAtlas* getFontAtlas() const { return fontAtlas; }
    const std::u16string& getCurrentText() const { return currentText; }
    int getLineCount() const { return lineCount; }
    int getPlacedLetterCount() const { return placedLetterCount; }
    const std::vector<PlacedLetter>& getPlacedLetters() const { return placedLetters; }
    bool isContentDirty() const { return contentDirty; }
    bool isPlatformFontDirty() const { return platformFontDirty; }
    float getDistanceFieldScale() const { return distanceFieldScale; }
    bool isDistanceField() const { return distanceField; }
    const Color4B& getTextColor() const { return textColor; }
    const Color4B& getEffectColor() const { return effectColor; }
    bool isShadowEnabled() const { return shadowEnabled; }
    const Size& getShadowOffset() const { return shadowOffset; }
    int getShadowBlurRadius() const { return shadowBlurRadius; }
    int getOutlineSize() const { return outlineSize; }
    Sprite* getPlatformTextSprite() const { return textSprite; }
    Sprite* getShadowSprite() const { return shadowSprite; }
    const FontStyle& getFontStyle() const { return fontStyle; }
    const std::vector<SpriteBatchNode*>& getBatchNodes() const { return batchNodes; }
    const int* getKerningTable() const { return kerningTable; }
    float getLineHeight() const { return lineHeight; }
    const Size& getBoxSize() const { return boxSize; }
    bool isBreakAnywhere() const { return breakAnywhere; }
    void setClipToGlyphs(bool on) { clipToGlyphs = on; }
    void setAdditionalKerning(float kerning) { additionalKerning = kerning; }

protected:
    friend class LabelTextLayout;

    Label(FontAtlas* atlas, TextHAlignment hAlignment, TextVAlignment vAlignment, bool distanceField, bool a8Shader);
    // The label's own versions, which a text field's overrides do not reach.
    void labelSetText(const std::string& text);
    void labelSetFillColor(const Color4B& color);

private:
    void shrinkBatchNodes();
    void giveBackAtlas();
    bool convertText(const std::string& text, std::u16string& out) const;

    std::string bitmapFontPath;
    bool opacityModifiesColor = false;
    bool contentDirty = false;
    bool platformFontDirty = false;
    std::string platformFontName = "Helvetica";
    float platformFontSize = 12.0f;
    Kind kind = Kind::PlatformText;
    std::vector<SpriteBatchNode*> batchNodes;
    FontAtlas* fontAtlas = nullptr;
    std::vector<PlacedLetter> placedLetters;
    TrueTypeConfig ttfConfig;
    Sprite* textSprite = nullptr;
    FontStyle fontStyle;
    bool styleGiven = false;
    Sprite* letterSprite = nullptr;
    Rect reusedRect;
    int placedLetterCount = 0;
    float additionalKerning = 0.0f;
    float lineHeight = 0.0f;
    bool breakAnywhere = false;
    int* kerningTable = nullptr;
    float wrapWidth = 0.0f;
    Size boxSize;
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    int lineCount = -1;
    std::u16string currentText;
    std::string utf8Text;
    float distanceFieldScale = 1.0f;
    bool distanceField = false;
    bool a8Shader = false;
    Effect effect = Effect::None;
    Color4B effectColor{0, 0, 0, 255};
    Color4F effectColorF{0, 0, 0, 1};
    int effectColorLocation = 0;
    int textColorLocation = 0;
    CustomCommand drawCommand{this};
    bool shadowTransformDirty = false;
    bool shadowEnabled = false;
    Size shadowOffset;
    int shadowBlurRadius = 0;
    Mat4 shadowTransform;
    Color3B shadowColor;
    float shadowOpacity = 0.0f;
    Sprite* shadowSprite = nullptr;
    int outlineSize = 0;
    Color4B textColor{255, 255, 255, 255};
    Color4F textColorF{1, 1, 1, 1};
    bool clipToGlyphs = false;
    bool blendSet = false;
    bool insideBounds = true;
    EventListenerCustom* purgeListener = nullptr;
    EventListenerCustom* resetListener = nullptr;
    EventListenerCustom* reloadListener = nullptr;
};

// Turns a label's current text into placed letters.
class LabelTextLayout {
public:
    static bool placeLetters(Label* label);
    static bool wrapText(Label* label);
    static void alignLines(Label* label);
};

}  // namespace sg
