#pragma once
// The engine's text widget: a sprite whose texture is its rendered text. A label sends a render
// job (copies of its text, style and inline styles) to the glyph worker and polls the future
// every frame once visited (a Sync label waits for it); the finished bitmap becomes its texture.
// A platform font is drawn instead by a child system-font label. The label keeps its last
// bitmap so it can rebuild the texture after the GL textures were lost, and offers text
// templates (boost::format) for texts that code fills with values.

#include <boost/format.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "common/Lifetime.h"
#include "common/scene_ptr.h"
#include "renderer/Texture2D.h"
#include "view/AugmentedNode.h"
#include "view/FreeTypeWorker.h"
#include "view/InlineStyle.h"
#include "view/TextStyle.h"

namespace Vrn {

class JsonMap;

class Label : public sg::Sprite, public AugmentedNode, public sg::LabelProtocol {
public:
    enum Sync_t { Async = 0, Sync = 1 };
    using TextureUpdated = std::function<void(Label*)>;

    // Creation.
    static scene_ptr<Label> createFromJson(const JsonMap& json, Sync_t sync);
    static scene_ptr<Label> create(const std::string& text, const std::string& font, float fontSize, int maxWidth,
                                   Sync_t sync = Async);
    static scene_ptr<Label> createWithDimensions(const std::string& text, const std::string& font,
                                                 const sg::Size& dimensions, int alignment, float fontSize,
                                                 int maxWidth, Sync_t sync = Async);
    // Looks like the prototype (style, box, alignment, font, limits, anchor and position).
    static scene_ptr<Label> createCopy(const std::string& text, Label* prototype, Sync_t sync = Async);

    ~Label() override;

    // Scene-engine overrides: positions snap to whole device pixels; a visited label polls its
    // render every frame.
    void setPositionFromVec2(const sg::Vec2& position) override;
    void visitNode(sg::Renderer* renderer, const sg::Mat4& parentTransform, uint32_t parentFlags) override;
    void update(float seconds) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setColor(const sg::Color3B& color) override;

    // Rendering.
    virtual void layoutText();
    virtual void refreshTexture();
    virtual void renderText();
    virtual bool initWithText(const std::string& text, const std::string& font, const sg::Size& dimensions,
                              int alignment, float fontSize);
    void checkFuture(Sync_t mode);
    virtual void reloadTexture();

    // Layout.
    void setLayoutWidth(float width) override;
    void setLayoutHeight(float height) override;
    float getWidth() override { return getContentSize().width; }
    float getHeight() override { return getContentSize().height; }

    // Text.
    const std::string& getText() const override { return m_text; }
    void setText(const std::string& text) override;
    virtual void setTextFromFormat(const boost::format& format);
    virtual bool setTextIfIdle(const std::string& text);
    virtual bool setTextFromFormatIfIdle(const boost::format& format);
    // Templates: the text parsed at once (throws the template library's errors).
    void setFormat(const std::string& format);
    void setFormatArgs(const std::vector<std::string>& args);
    void setTextureUpdatedCallback(TextureUpdated callback) { m_onTextureUpdated = std::move(callback); }

    // Box and limits (points).
    virtual void setDimensions(const sg::Size& dimensions);
    virtual const sg::Size& getDimensions() const { return m_dimensions; }
    virtual float getMaxWidth() const { return float(m_maxWidth); }
    virtual float getMaxHeight() const { return float(m_maxHeight); }
    virtual sg::Size getContentSizeNow();
    virtual void setMaxWidth(int maxWidth, bool render = true);
    virtual void setMaxHeight(int maxHeight, bool render = true);
    int getAlignment() const { return m_alignment; }

    // Style.
    virtual bool hasShadow() const;
    virtual Label* asLabel() { return this; }
    virtual sg::Color3B getTextColor() const;
    virtual sg::Color3B getFontColor() const { return m_style.color; }
    virtual void setFontColor(const sg::Color3B& color);
    virtual sg::Color3B getShadowColor() const { return m_style.shadowColor; }
    virtual void setShadowColor(const sg::Color3B& color);
    virtual sg::Vec2 getShadowOffset() const { return m_style.shadowOffset; }
    virtual void setShadowOffset(const sg::Vec2& offset);
    virtual sg::Color3B getStrokeColor() const { return m_style.strokeColor; }
    virtual void setStrokeColor(const sg::Color3B& color);
    virtual float getStrokeThickness() const { return m_style.strokeThickness; }
    virtual void setStrokeThickness(float points);
    virtual sg::Color3B getGradientTopColor() const { return m_style.gradientTopColor; }
    virtual void setGradientTopColor(const sg::Color3B& color);
    virtual float getVerticalSpacing() const { return m_style.verticalSpacing; }
    virtual void setVerticalSpacing(float factor);
    virtual const TextStyle& getTextStyle() const { return m_style; }
    virtual void setAliasTexture(bool alias) { m_aliasTexture = alias; }
    virtual const std::string& getFontName() const { return m_fontName; }
    virtual void setFont(const std::string& name);
    void setDimmed(bool dimmed) override;
    void setInlineStyle(const std::string& name, const InlineStyle& style) { m_inlineStyles.emplace(name, style); }

    // State (tests and owners).
    bool isRenderPending() const { return m_pending != nullptr; }
    sg::Label* getSystemLabel() const { return m_systemLabel; }
    std::size_t getPixelBytes() const { return m_pixelBytes; }
    const std::shared_ptr<const void>& getPixels() const { return m_pixels; }
    const Lifetime& lifetime() const { return m_lifetime; }

    // Whether a font file exists (remembered for the process once found).
    static bool fontFileExists(const std::string& path);

    // The GL limit the label checks bitmaps against (read once; tests may set it).
    static int maxTextureSize();
    static void setMaxTextureSize(int size);

protected:
    explicit Label(Sync_t sync);

private:
    void readJson(const JsonMap& json);
    void applyResult(const FreeTypeWorker::Result& result);
    void showInvisible();
    void attachSystemLabel(const std::string& text, const std::string& face);
    sg::Texture2D* placeholderTexture();

    Lifetime m_lifetime;
    bool m_aliasTexture = false;
    TextStyle m_style;
    InlineStyleMap m_inlineStyles;
    sg::Label* m_systemLabel = nullptr;
    std::string m_text;
    int32_t m_maxWidth = 0;
    int32_t m_maxHeight = 0;
    int32_t m_padding = 1;
    float m_fontSize = 12.0f;
    sg::Size m_dimensions;
    int32_t m_alignment = 0;
    int32_t m_verticalAlignment = 0;
    std::string m_fontName;
    std::string m_fontFile;
    std::shared_ptr<const void> m_pixels;
    std::size_t m_pixelBytes = 0;
    sg::Texture2D::PixelFormat m_pixelFormat = sg::Texture2D::PixelFormat::RGBA8888;
    Sync_t m_sync;
    std::shared_ptr<FreeTypeWorker::Future> m_pending;
    TextureUpdated m_onTextureUpdated;
    boost::format m_format;
};

}  // namespace Vrn
