#include "view/Label.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <set>

#include "base/Configuration.h"
#include "base/Director.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "common/StringUtils.h"
#include "core/DeviceConfig.h"
#include "core/FileCacheManager.h"
#include "math/JsonTraitsMath.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"
#include "view/FontRegistry.h"
#include "view/InlineStyleManager.h"
#include "view/ScreenScale.h"
#include "view/Sprite.h"
#include "view/ViewNotes.h"

namespace Vrn {
namespace {

int g_maxTextureSize = -1;

std::string cutAtNul(const std::string& text)
{
    const std::size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

std::string localizedString(const JsonMap& json, const std::string& key)
{
    const std::string& token = json.getString("local:" + key);
    if (!token.empty()) return LocalDataManager::getInstance().localize(token);
    return json.getString(key);
}

// RGBA8888 to RGBA4444: RRRRGGGG BBBBAAAA in one 16-bit value per pixel.
std::shared_ptr<uint16_t[]> toLowColor(const Pixel32* pixels, std::size_t count)
{
    std::shared_ptr<uint16_t[]> out(new uint16_t[count]);
    for (std::size_t i = 0; i < count; ++i) {
        const Pixel32& p = pixels[i];
        out[i] = uint16_t((p.r & 0xF0) << 8 | (p.g >> 4) << 8 | (p.b & 0xF0) | p.a >> 4);
    }
    return out;
}

}  // namespace

Label::Label(Sync_t sync) : AugmentedNode(this), m_sync(sync)
{
    m_style.font = kDefaultFontFace;
    Notif::NC<Notif::Generic>::instance().subscribe<TexturesReloadedNote>(
        LifetimeCallback<void()>([](Label& self) { self.reloadTexture(); }, *this));
}

Label::~Label()
{
    m_lifetime.release();
}

int Label::maxTextureSize()
{
    if (g_maxTextureSize < 0) g_maxTextureSize = ScreenScale::getMaxTextureSize();
    return g_maxTextureSize;
}

void Label::setMaxTextureSize(int size)
{
    g_maxTextureSize = size;
}

bool Label::fontFileExists(const std::string& path)
{
    static std::set<std::string> found;
    if (found.count(path)) return true;
    // A downloaded font lives in the file cache's folder under its file name.
    const bool exists = sg::FileUtils::getInstance()->fileExists(path) ||
                        !FileCacheManager::getInstance().getFullPath(StringUtils::substringAfterLast(path, '/')).empty();
    if (exists) found.insert(path);
    return exists;
}

scene_ptr<Label> Label::createFromJson(const JsonMap& json, Sync_t sync)
{
    auto* label = new Label(sync);
    label->autorelease();
    scene_ptr<Label> held(label);
    label->readJson(json);
    return held;
}

scene_ptr<Label> Label::create(const std::string& text, const std::string& font, float fontSize, int maxWidth,
                               Sync_t sync)
{
    return createWithDimensions(text, font, sg::Size(), 0, fontSize, maxWidth, sync);
}

scene_ptr<Label> Label::createWithDimensions(const std::string& text, const std::string& font,
                                             const sg::Size& dimensions, int alignment, float fontSize, int maxWidth,
                                             Sync_t sync)
{
    auto* label = new Label(sync);
    label->autorelease();
    scene_ptr<Label> held(label);
    if (!label->initWithText(text, font, dimensions, alignment, fontSize)) return nullptr;
    label->setMaxWidth(maxWidth, false);
    return held;
}

scene_ptr<Label> Label::createCopy(const std::string& text, Label* prototype, Sync_t sync)
{
    auto* label = new Label(sync);
    label->autorelease();
    scene_ptr<Label> held(label);
    label->m_style = prototype->m_style;
    label->m_verticalAlignment = prototype->m_verticalAlignment;
    label->setMaxHeight(int(prototype->getMaxHeight()), false);
    label->setMaxWidth(int(prototype->getMaxWidth()), false);
    if (!label->initWithText(text, prototype->m_fontName, prototype->m_dimensions, prototype->m_alignment,
                             prototype->m_fontSize))
        return nullptr;
    label->setAnchor(prototype->getAnchor());
    label->setPositionFromVec2(prototype->getPositionRef());
    return held;
}

void Label::readJson(const JsonMap& json)
{
    std::string text;
    if (!json.getBoolOr("dynamic-text", false)) {
        text = localizedString(json, "text");
        if (!text.empty()) {
            // Layout texts are templates for code to fill; one that is not a valid template is
            // shown as written.
            try {
                setFormat(text);
            } catch (const boost::io::format_error& e) {
                m_format = boost::format();
                VRN_CLOG_NAMED("Label", "Label text is not a valid template: '%s' (%s)", text.c_str(), e.what());
            }
        }
        if (text.empty()) text = json.getString("name");
    }
    const std::string font = json.getStringOr("font", kDefaultFontFace);
    const int fontSize = json.getIntOr("font-size", 10);
    m_style.font = font;
    m_style.fontSize = fontSize;
    m_maxWidth = json.getIntOr("max-width", 0);
    m_maxHeight = json.getIntOr("max-height", 0);
    m_style.color = json.getOr<sg::Color3B>("color", sg::Color3B::BLACK);
    m_style.shadowColor = json.getOr<sg::Color3B>("shadow-color", sg::Color3B::BLACK);
    m_style.strokeColor = json.getOr<sg::Color3B>("stroke-color", sg::Color3B::BLACK);
    m_style.gradientTopColor = json.getOr<sg::Color3B>("gradient-top-color", m_style.color);
    const float scale = ScreenScale::getContentScale();
    const sg::Vec2 offset = json.getOr<sg::Vec2>("shadow-offset", sg::Vec2::ZERO);
    m_style.shadowOffset = sg::Vec2(offset.x * scale, offset.y * scale);
    m_style.strokeThickness = json.getFloatOr("stroke-thickness", 0.0f) * scale;
    m_style.verticalSpacing = json.getFloatOr("vertical-spacing", 1.0f);
    const JsonMap styles = json.getMap("inline-styles");
    for (const std::string& name : styles.getKeys())
        if (styles.getType(name) == JsonValueType::Object)
            m_inlineStyles.emplace(name, InlineStyle::fromJson(styles.getMap(name)));

    const std::string& alignmentWord = json.getString("alignment");
    if (alignmentWord.empty()) {
        initWithText(text, font, sg::Size(), 0, float(fontSize));
        return;
    }
    const int alignment = alignmentWord == "left" ? 0 : alignmentWord == "right" ? 2 : 1;
    const sg::Size box(float(json.getIntOr("width", 0)), float(json.getIntOr("height", 0)));
    initWithText(text, font, box, alignment, float(fontSize));
}

bool Label::initWithText(const std::string& text, const std::string& font, const sg::Size& dimensions, int alignment,
                         float fontSize)
{
    const FontFace face = FontRegistry::getFontFace(font);
    m_fontName = font;
    if (!face.isSystemFont && !fontFileExists(face.path)) return false;
    if (!sg::Sprite::init()) return false;
    m_dimensions = dimensions;
    m_alignment = alignment;
    m_fontSize = fontSize;
    if (face.isSystemFont) attachSystemLabel(text, face.path);
    m_fontFile = face.path;
    m_style.font = m_fontName;
    m_style.fontSize = int32_t(fontSize);
    m_padding = face.bufferPadding;
    setText(text);
    return true;
}

void Label::attachSystemLabel(const std::string& text, const std::string& face)
{
    m_systemLabel = sg::Label::makeWithPlatformFont(text, face, m_fontSize, m_dimensions,
                                                    sg::TextHAlignment(m_alignment), sg::TextVAlignment::Top);
    if (m_systemLabel) attachChild(m_systemLabel);
}

void Label::setText(const std::string& text)
{
    if (text == m_text && !m_systemLabel) return;
    if (m_systemLabel) {
        m_systemLabel->setText(text);
        m_text.clear();
    } else {
        m_text = text;
    }
    m_text = StringUtils::replaceAll(m_text, "\\n", "\n");
    m_text = StringUtils::replaceAll(m_text, "\r", "\n");
    refreshTexture();
}

void Label::setTextFromFormat(const boost::format& format)
{
    setText(cutAtNul(format.str()));
}

bool Label::setTextIfIdle(const std::string& text)
{
    if (m_pending && m_pending->valid() && !m_systemLabel) return false;
    setText(cutAtNul(text));
    return true;
}

bool Label::setTextFromFormatIfIdle(const boost::format& format)
{
    return setTextIfIdle(format.str());
}

void Label::setFormat(const std::string& format)
{
    boost::format parsed(format);
    parsed.exceptions(boost::io::all_error_bits);
    m_format = std::move(parsed);
}

void Label::setFormatArgs(const std::vector<std::string>& args)
{
    m_format.clear();
    for (const std::string& arg : args) m_format % arg;
    setText(m_format.str());
}

void Label::refreshTexture()
{
    if (!m_text.empty()) {
        renderText();
        return;
    }
    m_pending.reset();
    showInvisible();
}

void Label::showInvisible()
{
    setTexture(Vrn::Sprite::invisibleTexture());
    setTextureArea(sg::Rect::ZERO);
}

void Label::renderText()
{
    if (m_systemLabel) {
        if (hasShadow()) m_systemLabel->addShadow(sg::Color4B(0, 0, 0, 255), sg::Size(2, -2), 0);
        m_systemLabel->setPlatformFontSize(m_fontSize);
        m_systemLabel->setBoxSize(m_dimensions.width, m_dimensions.height);
        m_systemLabel->setTextAlignment(sg::TextHAlignment(m_alignment), sg::TextVAlignment(m_verticalAlignment));
        m_systemLabel->setColor(m_style.color);
        return;
    }
    const float scale = ScreenScale::getContentScale();
    // The shared styles scale their offsets by the content scale: read them here, on the main
    // thread, before the worker needs them.
    static const bool stylesRead = (InlineStyleManager::getInstance(), true);
    (void)stylesRead;
    FreeTypeWorker::Job job;
    job.text = m_text;
    job.alignment = m_alignment;
    job.style = m_style;
    job.inlineStyles = m_inlineStyles;
    job.wrapWidth = int32_t(m_dimensions.width * scale);
    job.maxHeight = int32_t(m_dimensions.height * scale);
    job.fitWidth = int32_t(float(m_maxWidth) * scale);
    job.fitHeight = int32_t(float(m_maxHeight) * scale);
    job.padding = m_padding;
    job.environment.contentScale = scale;
    job.environment.nonPowerOfTwo = sg::Configuration::getInstance()->hasNonPowerOfTwo();
    m_pending = FreeTypeWorker::getInstance().addJob(std::move(job));  // drops the older render
    if (m_sync == Sync) checkFuture(Sync);
}

void Label::checkFuture(Sync_t mode)
{
    if (!m_pending || !m_pending->valid()) return;
    if (mode != Sync && m_pending->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const std::shared_ptr<FreeTypeWorker::Future> holder = std::move(m_pending);
    m_pending.reset();
    applyResult(holder->get());
}

sg::Texture2D* Label::placeholderTexture()
{
    const std::string path = FileCacheManager::getInstance().getFullPath("placeholder.png");
    sg::Texture2D* texture = path.empty() ? nullptr : sg::Director::getInstance()->getTextureCache()->addImage(path);
    if (!texture) VRN_FAIL("Unable to load placeholder image");
    return texture;
}

void Label::applyResult(const FreeTypeWorker::Result& result)
{
    const std::size_t count = std::size_t(std::max(result.width, 0)) * std::size_t(std::max(result.height, 0));
    if (result.pixels && DeviceConfig::getInstance().useLowColorLabels) {
        m_pixels = toLowColor(result.pixels.get(), count);
        m_pixelBytes = count * 2;
        m_pixelFormat = sg::Texture2D::PixelFormat::RGBA4444;
    } else {
        m_pixels = result.pixels;
        m_pixelBytes = result.pixels ? count * 4 : 0;
        m_pixelFormat = sg::Texture2D::PixelFormat::RGBA8888;
    }

    sg::Texture2D* texture = nullptr;
    bool made = false;
    if (m_pixels) {
        const int limit = maxTextureSize();
        if (result.width > limit || result.height > limit) {
            VRN_CLOG_NAMED("Label", "Texture too large (%d x %d). Text: '%s', tag: '%s'", result.width, result.height,
                           m_text.c_str(), getAugmentedName().c_str());
        } else {
            texture = new sg::Texture2D();
            // The upload length is that of the kept buffer in its own pixel format.
            if (texture->initWithData(m_pixels.get(), ptrdiff_t(m_pixelBytes), m_pixelFormat, result.width,
                                      result.height, result.contentSize)) {
                made = true;
            } else {
                texture->release();
                texture = nullptr;
            }
        }
    }
    if (!texture) texture = placeholderTexture();

    setTexture(texture);
    if (made) texture->release();  // the sprite holds it
    setBlend(sg::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    setOpacityModifiesColor(true);
    const sg::Size size = texture->getContentSize();
    setTextureArea(sg::Rect(0.0f, 0.0f, size.width, size.height));
    setUniformScale(1.0f);
    layoutText();
    if (m_onTextureUpdated) m_onTextureUpdated(this);
}

void Label::layoutText()
{
    const sg::Size size = getContentSize();
    int width = int(size.width), height = int(size.height);
    if (getAnchor().x == 0.5f && width % 2 != 0) ++width;
    if (getAnchor().y == 0.5f && height % 2 != 0) ++height;
    setContentSize(sg::Size(float(width), float(height)));
    if ((m_aliasTexture || ScreenScale::getContentScale() == 1.0f) && texture && texture->isAntialiased())
        texture->setAliasTexParameters();
}

void Label::reloadTexture()
{
    if (!m_pixels || !texture) return;
    texture->initWithData(m_pixels.get(), ptrdiff_t(m_pixelBytes), m_pixelFormat, texture->getPixelsWide(),
                          texture->getPixelsHigh(), texture->getContentSizeInPixels());
}

void Label::setPositionFromVec2(const sg::Vec2& position)
{
    const float scale = ScreenScale::getContentScale();
    sg::Sprite::setPositionFromVec2(
        sg::Vec2(std::round(scale * position.x) / scale, std::round(scale * position.y) / scale));
}

void Label::visitNode(sg::Renderer* renderer, const sg::Mat4& parentTransform, uint32_t parentFlags)
{
    scheduleEveryFrame();
    sg::Sprite::visitNode(renderer, parentTransform, parentFlags);
}

void Label::update(float)
{
    checkFuture(Async);
}

void Label::updateDisplayedOpacity(uint8_t parentOpacity)
{
    sg::Sprite::updateDisplayedOpacity(parentOpacity);
    m_style.opacity = getDisplayedOpacity();
}

sg::Color3B Label::getTextColor() const
{
    return m_systemLabel ? m_systemLabel->getColor() : m_style.color;
}

void Label::setColor(const sg::Color3B& color)
{
    if (color == getTextColor()) return;
    if (!m_systemLabel) {
        setFontColor(color);
        return;
    }
    m_style.color = color;
    m_systemLabel->setColor(color);  // the child draws the text in it
    sg::Sprite::setColor(color);
}

void Label::setFontColor(const sg::Color3B& color)
{
    if (m_style.gradientTopColor == m_style.color) m_style.gradientTopColor = color;
    m_style.color = color;
    renderText();
}

void Label::setShadowColor(const sg::Color3B& color)
{
    m_style.shadowColor = color;
    renderText();
}

void Label::setShadowOffset(const sg::Vec2& offset)
{
    m_style.shadowOffset = offset;
    renderText();
}

void Label::setStrokeColor(const sg::Color3B& color)
{
    m_style.strokeColor = color;
    renderText();
}

void Label::setStrokeThickness(float points)
{
    m_style.strokeThickness = points * ScreenScale::getContentScale();
    renderText();
}

void Label::setGradientTopColor(const sg::Color3B& color)
{
    m_style.gradientTopColor = color;
    renderText();
}

void Label::setVerticalSpacing(float factor)
{
    m_style.verticalSpacing = factor;
    renderText();
}

bool Label::hasShadow() const
{
    return m_style.shadowOffset.x != 0.0f || m_style.shadowOffset.y != 0.0f;
}

void Label::setDimensions(const sg::Size& dimensions)
{
    if (dimensions.width == m_dimensions.width && dimensions.height == m_dimensions.height) return;
    m_dimensions = dimensions;
    renderText();
}

sg::Size Label::getContentSizeNow()
{
    checkFuture(Sync);
    return getContentSize();
}

void Label::setMaxWidth(int maxWidth, bool render)
{
    m_maxWidth = maxWidth;
    if (render) renderText();
}

void Label::setMaxHeight(int maxHeight, bool render)
{
    m_maxHeight = maxHeight;
    if (render) renderText();
}

void Label::setLayoutWidth(float width)
{
    setContentSize(sg::Size(width, getContentSize().height));
}

void Label::setLayoutHeight(float height)
{
    setContentSize(sg::Size(getContentSize().width, height));
}

void Label::setFont(const std::string& name)
{
    const FontFace face = FontRegistry::getFontFace(name);
    if (!face.isSystemFont && !fontFileExists(face.path)) return;
    if (face.path == m_fontFile) return;
    m_fontName = name;
    if (m_systemLabel) {
        m_systemLabel->detachFromParentWithCleanup(true);
        m_systemLabel = nullptr;
    }
    if (!face.isSystemFont) {
        m_fontFile = face.path;
        m_style.font = m_fontName;
        m_padding = face.bufferPadding;
        renderText();
        return;
    }
    m_pending.reset();
    showInvisible();
    const std::string text = m_text;
    m_text.clear();
    attachSystemLabel(text, face.path);
    setText(text);
}

void Label::setDimmed(bool dimmed)
{
    if (!isDimmable()) return;
    if (!m_systemLabel) sg::Sprite::setColor(dimmed ? sg::Color3B(127, 127, 127) : sg::Color3B(255, 255, 255));
    AugmentedNode::setDimmed(dimmed);
}

}  // namespace Vrn
