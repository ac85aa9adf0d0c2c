#include "view/Sprite.h"

#include <algorithm>

#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/StringUtils.h"
#include "core/Download/Download.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"
#include "math/AffineTransform.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "view/ScreenScale.h"
#include "view/ShaderFactory.h"
#include "view/VrnProgramState.h"

namespace Vrn {
namespace {

constexpr const char* kBadImage = "BadImage.png";
constexpr unsigned kMaxTextureSide = 2048;

std::string fileNameOf(const std::string& path)
{
    return StringUtils::substringAfterLast(path, '/');
}

bool hasImageExtension(const std::string& name)
{
    for (const char* ext : {".png", ".jpg", ".jpeg", ".webp", ".tif", ".tiff", ".pvr", ".pvr.sgz", ".sgz"}) {
        const std::string e(ext);
        if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

// The path without directories, without everything from the last "@", then without everything
// from the first ".".
std::string imageKey(const std::string& path)
{
    std::string key = fileNameOf(path);
    if (auto at = key.rfind('@'); at != std::string::npos) key.resize(at);
    if (auto dot = key.find('.'); dot != std::string::npos) key.resize(dot);
    return key;
}

void checkTextureSize(sg::Texture2D* texture, const std::string& path)
{
    if (!texture) return;
    const unsigned w = unsigned(texture->getPixelsWide()), h = unsigned(texture->getPixelsHigh());
    if (w > kMaxTextureSide || h > kMaxTextureSide)
        VRN_CLOG("%s is too large: %u x %u", fileNameOf(path).c_str(), w, h);
}

sg::TextureCache* textureCache()
{
    return sg::Director::getInstance()->getTextureCache();
}

// Linear interpolation of two vertices.
sg::V3F_C4B_T2F mix(const sg::V3F_C4B_T2F& a, const sg::V3F_C4B_T2F& b, float posT, float texT)
{
    sg::V3F_C4B_T2F v;
    v.vertices = sg::Vec3(a.vertices.x + (b.vertices.x - a.vertices.x) * posT,
                          a.vertices.y + (b.vertices.y - a.vertices.y) * posT, a.vertices.z);
    v.texCoords.u = a.texCoords.u + (b.texCoords.u - a.texCoords.u) * texT;
    v.texCoords.v = a.texCoords.v + (b.texCoords.v - a.texCoords.v) * texT;
    auto lerp = [texT](uint8_t x, uint8_t y) { return uint8_t(float(x) + (float(y) - float(x)) * texT); };
    v.colors = sg::Color4B(lerp(a.colors.r, b.colors.r), lerp(a.colors.g, b.colors.g), lerp(a.colors.b, b.colors.b),
                           lerp(a.colors.a, b.colors.a));
    return v;
}

}  // namespace

Sprite::Sprite() : AugmentedNode(this) {}

Sprite::~Sprite()
{
    m_lifetime.release();
    Download::cancelForOwner(this);
    if (m_maskSprite) m_maskSprite->release();
    if (m_savedState) m_savedState->release();
}

sg::Texture2D* Sprite::invisibleTexture()
{
    static sg::Texture2D* texture = [] {
        sg::Texture2D* t = textureCache()->addImage(FileCacheManager::getInstance().getFullPath("invisible.png"));
        if (t) t->retain();  // kept for the process
        return t;
    }();
    return texture;
}

Sprite* Sprite::create(const std::string& name, SpriteSizing sizing, ImageCallback callback, Asset::SizingStyle style,
                       const std::string& placeholder)
{
    auto* sprite = new Sprite();
    sprite->autorelease();
    sprite->setSizingStyle(sizing);
    sprite->initWithImage(name, std::move(callback), style, placeholder);
    return sprite;
}

Sprite* Sprite::createWithCallback(const std::string& name, SpriteSizing sizing, ImageCallback callback,
                                   Asset::SizingStyle style, const std::string& placeholder)
{
    return create(name, sizing, std::move(callback), style, placeholder);
}

Sprite* Sprite::createWithTexture(sg::Texture2D* texture, SpriteSizing sizing, float fileScale)
{
    if (!texture) return nullptr;
    auto* sprite = new Sprite();
    sprite->autorelease();
    sprite->setSizingStyle(sizing);
    sprite->initWithTexture(texture, fileScale);
    return sprite;
}

Sprite* Sprite::createFromJson(const JsonMap& json, bool forceSync)
{
    Sprite* sprite = createWithTexture(invisibleTexture(), SpriteFill, 1.0f);
    if (sprite) sprite->loadJson(json, forceSync);
    return sprite;
}

bool Sprite::initWithImage(const std::string& requested, ImageCallback callback, Asset::SizingStyle style,
                           const std::string& placeholder)
{
    const std::string name = requested.empty() ? placeholder : requested;
    std::string fileToShow = FileCacheManager::getInstance().getFullPath(placeholder);
    bool showingPlaceholder = true;
    bool loadLater = true;
    if (name.find(".plist") == std::string::npos) {
        const ResolvedImage& resolved = ImageManager::getInstance().resolveImage(name, style);
        if (resolved.found) {
            fileToShow = resolved.path;
            showingPlaceholder = false;
            m_imageScale = ScreenScale::getContentScale() / resolved.scale;
            loadLater = false;
        }
    }
    if (fileToShow.empty() || !initFromFile(fileToShow)) {
        if (showingPlaceholder || name == kBadImage)
            VRN_FAIL("Can't load placeholder image '%s'", showingPlaceholder ? placeholder.c_str() : name.c_str());
        if (hasImageExtension(name)) FileCacheManager::getInstance().removeFile(fileNameOf(fileToShow));
        initWithImage(kBadImage, nullptr, 0, "placeholder.png");
        VRN_CLOG("Could not load: %s", fileNameOf(fileToShow).c_str());
        return true;
    }
    m_imagePath = fileToShow;
    checkTextureSize(getTexture(), fileToShow);
    updateSize();
    if (loadLater) {
        loadImage(name, std::move(callback), 5, style);
    } else {
        m_imageCallback = std::move(callback);
        runImageCallback(name, true);
    }
    rebuildCells();
    return true;
}

bool Sprite::initWithTexture(sg::Texture2D* texture, float fileScale)
{
    if (!texture) return false;
    m_imageScale = ScreenScale::getContentScale() / fileScale;
    m_natural = texture->getContentSize();
    if (!initFromTexture(texture)) {
        initFromFile(FileCacheManager::getInstance().getFullPath(kBadImage));
        VRN_LOG_WARN("initWithTexture: TEXTURE FAILED TO LOAD");
    }
    return true;
}

bool Sprite::initFromTextureRectRotated(sg::Texture2D* texture, const sg::Rect& rect, bool rotated)
{
    if ((m_wanted.width == 0.0f && m_wanted.height == 0.0f) || m_sizing == SpriteNewSize)
        m_wanted = sg::Size(rect.size.width * m_imageScale, rect.size.height * m_imageScale);
    m_natural = rect.size;
    m_sourceRect = rect;
    m_sourceRotated = rotated;
    return sg::Sprite::initFromTextureRectRotated(texture, rect, rotated);
}

void Sprite::runImageCallback(const std::string& name, bool loaded)
{
    ImageCallback callback = std::move(m_imageCallback);
    m_imageCallback = nullptr;
    if (callback) callback(name, loaded);
}

void Sprite::loadImage(const std::string& name, ImageCallback callback, int priority, Asset::SizingStyle style)
{
    m_imageCallback = std::move(callback);
    if (!m_pendingDownload.empty()) Download::cancelForOwner(this);
    m_assetSizing = style;
    m_pendingDownload = ImageManager::stripCompressedSuffix(name);

    if (const std::size_t plist = m_pendingDownload.rfind(".plist"); plist != std::string::npos) {
        const std::string texture = ImageManager::stripCompressedSuffix(m_pendingDownload.substr(0, plist) + ".pvr.sgz");
        for (const std::string& file : {m_pendingDownload, texture})
            Download::enqueue(AssetDescriptor(file, style, 0),
                              Download::Callback([](Sprite& self, const Download::Result& r) { self.onAtlasDownloaded(r); }, *this),
                              priority);
        return;
    }
    const ResolvedImage& resolved = ImageManager::getInstance().resolveImage(m_pendingDownload, style);
    if (resolved.found) {
        Download::Result result;
        result.fileName = &resolved.name;
        result.httpStatus = 200;
        onImageDownloaded(result);
        return;
    }
    Download::enqueue(AssetDescriptor(m_pendingDownload, style, 0),
                      Download::Callback([](Sprite& self, const Download::Result& r) { self.onImageDownloaded(r); }, *this), priority);
}

void Sprite::loadImageFromUrl(const std::string& fileName, const std::string& url, ImageCallback callback,
                              int priority, Asset::SizingStyle style)
{
    m_imageCallback = std::move(callback);
    if (!m_pendingDownload.empty()) Download::cancelForOwner(this);
    m_assetSizing = style;
    m_pendingDownload = ImageManager::stripCompressedSuffix(fileName);
    Download::enqueueUrl(url, m_pendingDownload,
                         Download::Callback([](Sprite& self, const Download::Result& r) { self.onImageDownloaded(r); }, *this),
                         priority);
}

void Sprite::onImageDownloaded(const Download::Result& result)
{
    m_pendingDownload.clear();
    m_imagePath = result.fileName ? *result.fileName : std::string();
    const std::string name = m_imagePath;
    setImage(name, m_assetSizing);
}

bool Sprite::setImageWithStyle(const std::string& name, SpriteSizing sizing, Asset::SizingStyle style)
{
    setSizingStyle(sizing);
    return setImage(name, style);
}

bool Sprite::setImage(const std::string& name, Asset::SizingStyle style)
{
    if (name.empty()) return false;
    m_assetSizing = style;
    if (name.find(".plist") != std::string::npos) {
        loadImage(name, nullptr, 5, style);
        return true;
    }
    const ResolvedImage& resolved = ImageManager::getInstance().resolveImage(name, style);
    if (!resolved.found) {
        runImageCallback(name, false);
        return false;
    }
    m_imagePath = resolved.path;
    m_imageScale = ScreenScale::getContentScale() / resolved.scale;
    markNotReady();
    const std::string path = resolved.path;
    textureCache()->addImageAsync(
        path, [this, path](sg::Texture2D* texture) { onTextureLoaded(texture, path); }, this);
    return true;
}

void Sprite::onTextureLoaded(sg::Texture2D* texture, const std::string& path)
{
    if (path != m_imagePath && imageKey(path) != imageKey(m_imagePath)) return;  // a newer image was asked for
    if (!texture) VRN_CLOG("Could not load: %s", fileNameOf(path).c_str());
    checkTextureSize(texture, path);
    applyTexture(texture, m_assetSizing);
    // Reports whether the image itself loaded ("BadImage.png" shows when it did not).
    runImageCallback(m_imagePath, texture != nullptr);
    markReady();
}

void Sprite::applyTexture(sg::Texture2D* texture, Asset::SizingStyle style)
{
    if (!texture) {
        const std::string file = fileNameOf(m_imagePath);
        if (!file.empty()) FileCacheManager::getInstance().removeFile(file);
        const std::string bad = FileCacheManager::getInstance().getFullPath(kBadImage);
        texture = bad.empty() ? nullptr : textureCache()->addImage(bad);
        if (!texture) VRN_FAIL("Can't load placeholder image '%s'", file.c_str());
    }
    m_assetSizing = style;
    setTexture(texture);
    const sg::Size size = texture->getContentSize();
    m_sourceRect = sg::Rect(0.0f, 0.0f, size.width, size.height);
    m_sourceRotated = false;
    if ((m_wanted.width == 0.0f && m_wanted.height == 0.0f) || m_sizing == SpriteNewSize)
        m_wanted = sg::Size(size.width * m_imageScale, size.height * m_imageScale);
    m_natural = size;
    updateSize();
}

void Sprite::onAtlasDownloaded(const Download::Result& result)
{
    if (!result.fileName) return;
    const std::string& downloaded = *result.fileName;
    std::string stem;
    if (auto p = downloaded.rfind(".plist"); p != std::string::npos) stem = downloaded.substr(0, p);
    else if (auto t = downloaded.rfind(".pvr.sgz"); t != std::string::npos) stem = downloaded.substr(0, t);
    else return;
    const int scale = int(ScreenScale::getAssetScale(m_assetSizing));
    const std::string plist = StringUtils::addScaleSuffix(stem + ".plist", scale);
    const std::string texture = StringUtils::addScaleSuffix(stem + ".pvr.sgz", scale);
    const std::string frameName = StringUtils::addScaleSuffix(stem + ".png", scale);
    FileCacheManager& files = FileCacheManager::getInstance();
    const std::string plistPath = files.getFullPath(plist);
    if (plistPath.empty() || files.getFullPath(texture).empty()) return;  // the other file is still on its way
    sg::SpriteFrameCache::getInstance()->addFramesFromFile(plistPath);
    m_pendingDownload.clear();
    m_imageScale = ScreenScale::getContentScale() / float(scale);
    if (sg::SpriteFrame* frame = sg::SpriteFrameCache::getInstance()->findFrame(frameName))
        setAtlasFrame(frame, m_assetSizing);
    runImageCallback(stem + ".plist", true);
}

void Sprite::setAtlasFrame(sg::SpriteFrame* frame, Asset::SizingStyle style)
{
    m_assetSizing = style;
    m_imageScale = ScreenScale::getContentScale() / ScreenScale::getAssetScale(style);
    const sg::Size untrimmed = frame->getUntrimmedSize();
    m_wanted = sg::Size(untrimmed.width * m_imageScale, untrimmed.height * m_imageScale);
    m_natural = untrimmed;
    setDisplayFrame(frame);
    m_sourceRect = frame->getArea();
    m_sourceRotated = frame->isRotated();
    updateSize();
}

void Sprite::setLayoutWidth(float width)
{
    m_wanted.width = width;
    updateSize();
}

void Sprite::setLayoutHeight(float height)
{
    m_wanted.height = height;
    updateSize();
}

void Sprite::setLayoutSize(float width, float height)
{
    m_wanted = sg::Size(width, height);
    updateSize();
}

sg::Size Sprite::getDisplaySize() const
{
    if ((m_wanted.width == 0.0f && m_wanted.height == 0.0f) || !texture) return sg::Size();
    sg::Size natural = m_natural;
    if (natural.width == 0.0f || natural.height == 0.0f) natural = texture->getContentSize();
    const sg::Size base(natural.width * m_imageScale, natural.height * m_imageScale);
    float sx = base.width > 0.0f ? m_wanted.width / base.width : 1.0f;
    float sy = base.height > 0.0f ? m_wanted.height / base.height : 1.0f;
    switch (m_sizing) {
    case SpriteAspectFit: sx = sy = std::min(sx, sy); break;
    case SpriteAspectFill: sx = sy = std::max(sx, sy); break;
    case SpriteNewSize: sx = sy = 1.0f; break;
    case SpriteFill: break;
    }
    return sg::Size(base.width * sx, base.height * sy);
}

void Sprite::updateSize()
{
    if (!texture) return;
    // The whole source area is drawn at the display size, centred in the wanted size.
    sg::Sprite::setTextureAreaRotated(m_sourceRect, m_sourceRotated, m_wanted);
    const sg::Size display = getDisplaySize();
    textureArea = sg::Rect(0.0f, 0.0f, display.width, display.height);
    vertexOrigin = sg::Vec2((m_wanted.width - display.width) / 2, (m_wanted.height - display.height) / 2);
    placeCornersInNodeSpace();
    sg::Sprite::updateColor();
    rebuildCells();
}

void Sprite::setSliceZone(const sg::Rect& zone)
{
    m_sliceZone = zone;
    rebuildCells();
}

void Sprite::rebuildCells()
{
    m_cells.clear();
    const float zx = m_sliceZone.origin.x, zy = m_sliceZone.origin.y;
    const float zw = m_sliceZone.size.width, zh = m_sliceZone.size.height;
    auto axisOff = [](float z, float w) { return z + w > 1.0f || w < 0.0f || (z <= 0.0f && w >= 1.0f); };
    if ((axisOff(zx, zw) && axisOff(zy, zh)) || !texture) return;

    const float scale = ScreenScale::getContentScale();
    const float kx = m_wanted.width * scale / (float(texture->getPixelsWide()) * m_imageScale);
    const float ky = m_wanted.height * scale / (float(texture->getPixelsHigh()) * m_imageScale);
    const float X[4] = {0.0f, zx / kx, 1.0f - (1.0f - (zx + zw)) / kx, 1.0f};
    const float U[4] = {0.0f, zx, zx + zw, 1.0f};
    const float Y[4] = {0.0f, zy / ky, 1.0f - (1.0f - (zy + zh)) / ky, 1.0f};
    const float V[4] = {0.0f, zy, zy + zh, 1.0f};
    std::vector<int> columns, rows;
    if (zx > 0.0f) columns.push_back(0);
    columns.push_back(1);
    if (zx + zw < 1.0f) columns.push_back(2);
    if (zy > 0.0f) rows.push_back(0);
    rows.push_back(1);
    if (zy + zh < 1.0f) rows.push_back(2);

    for (int row : rows) {
        const sg::V3F_C4B_T2F leftBottom = mix(quad.bl, quad.tl, Y[row], V[row]);
        const sg::V3F_C4B_T2F leftTop = mix(quad.bl, quad.tl, Y[row + 1], V[row + 1]);
        const sg::V3F_C4B_T2F rightBottom = mix(quad.br, quad.tr, Y[row], V[row]);
        const sg::V3F_C4B_T2F rightTop = mix(quad.br, quad.tr, Y[row + 1], V[row + 1]);
        for (int column : columns) {
            sg::V3F_C4B_T2F_Quad cell;
            cell.bl = mix(leftBottom, rightBottom, X[column], U[column]);
            cell.br = mix(leftBottom, rightBottom, X[column + 1], U[column + 1]);
            cell.tl = mix(leftTop, rightTop, X[column], U[column]);
            cell.tr = mix(leftTop, rightTop, X[column + 1], U[column + 1]);
            m_cells.push_back(cell);
        }
    }
    if (m_cells.size() % 3 != 0)
        VRN_FAIL("Invalid 9-slicing. Generated %zu subquads with (%0.3f,%0.3f,%0.3f,%0.3f).", m_cells.size(), zx, zy,
                 zw, zh);
}

void Sprite::draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags)
{
    if (m_cells.empty()) {
        sg::Sprite::draw(renderer, transform, flags);
        return;
    }
    m_cellCommand.init(globalOrder, texture ? texture->getName() : 0, programState, blend, m_cells.data(),
                       int64_t(m_cells.size()), transform, flags);
    renderer->addCommand(&m_cellCommand);
}

void Sprite::updateColor()
{
    sg::Sprite::updateColor();
    for (sg::V3F_C4B_T2F_Quad& cell : m_cells) {
        cell.bl.colors = quad.bl.colors;
        cell.br.colors = quad.br.colors;
        cell.tl.colors = quad.tl.colors;
        cell.tr.colors = quad.tr.colors;
    }
}

sg::Rect Sprite::getBoundsInParentAlias() const
{
    const sg::Size display = getDisplaySize();
    return sg::applyAffineToRect(sg::Rect(0.0f, 0.0f, display.width, display.height), getParentSpaceAffine());
}

void Sprite::setGreyedOut(bool greyedOut)
{
    if (greyedOut == m_greyedOut) return;
    m_greyedOut = greyedOut;
    if (greyedOut) {
        m_savedColor = getColor();
        setColor(sg::Color3B(m_savedColor.r / 2, m_savedColor.g / 2, m_savedColor.b / 2));
    } else {
        setColor(m_savedColor);
    }
}

void Sprite::setDimmed(bool dimmed)
{
    if (!isDimmable()) return;
    setColor(dimmed ? sg::Color3B(128, 128, 128) : sg::Color3B(255, 255, 255));
    AugmentedNode::setDimmed(dimmed);
}

void Sprite::loadMask(const std::string& name)
{
    if (name.empty()) {
        setMaskTexture(nullptr);
        if (m_maskSprite) m_maskSprite->release();
        m_maskSprite = nullptr;
        return;
    }
    Sprite* mask = createWithTexture(invisibleTexture(), SpriteNewSize, 1.0f);
    mask->retain();
    if (m_maskSprite) m_maskSprite->release();
    m_maskSprite = mask;
    mask->initWithImage(
        name,
        [this, mask](const std::string&, bool loaded) {
            if (mask == m_maskSprite) setMaskTexture(loaded ? mask->getTexture() : nullptr);
        },
        0, "placeholder.png");
}

void Sprite::setMaskTexture(sg::Texture2D* texture)
{
    m_maskTexture = texture;
    ShaderFactory& shaders = ShaderFactory::instance();
    sg::GLProgram* program = texture && shaders.hasConfig("SimpleMask") ? shaders.getConfig("SimpleMask")->program() : nullptr;
    if (program) {
        VrnProgramState* state = VrnProgramState::create(program);
        if (!state) return;
        state->setUniformTexture("u_mask", texture);
        if (!m_savedState) {
            m_savedState = getGLProgramState();
            if (m_savedState) m_savedState->retain();
        }
        setGLProgramState(state);
    } else if (m_savedState) {
        setGLProgramState(m_savedState);
        m_savedState->release();
        m_savedState = nullptr;
    }
}

void Sprite::cleanupNode()
{
    sg::Sprite::cleanupNode();
    cancelAsyncResponders();
}

void Sprite::loadJson(const JsonMap& json, bool forceSync)
{
    const std::string& sizing = json.getString("sizing");
    const SpriteSizing style = sizing == "SpriteNewSize"      ? SpriteNewSize
                               : sizing == "SpriteAspectFill" ? SpriteAspectFill
                               : sizing == "SpriteAspectFit"  ? SpriteAspectFit
                                                              : SpriteFill;
    const bool sync = json.getBoolOr("force-sync", forceSync);
    const bool dynamic = json.getBoolOr("dynamic-img", false);
    const std::string image = dynamic ? std::string("invisible.png") : json.getString("image");
    const std::string& plist = json.getString("plist");
    if (!plist.empty()) {
        // Frames of the sheet whose names begin with the image value; the first is shown.
        sg::SpriteFrameCache* frames = sg::SpriteFrameCache::getInstance();
        const std::string path = FileCacheManager::getInstance().getFullPath(plist);
        if (!path.empty()) frames->addFramesFromFile(path);
        if (sg::SpriteFrame* frame = frames->findFrame(image)) setAtlasFrame(frame, 0);
    } else if (!image.empty()) {
        setSizingStyle(style);
        if (sync) initWithImage(image, nullptr, 0, "placeholder.png");
        else loadImage(image, nullptr, 5, 0);
    }
    setSliceZone(sg::Rect(json.getFloatOr("9slicescalezone-x", 0.0f), json.getFloatOr("9slicescalezone-y", 0.0f),
                          json.getFloatOr("9slicescalezone-width", 1.0f),
                          json.getFloatOr("9slicescalezone-height", 1.0f)));
    loadMask(json.getString("mask"));
}

}  // namespace Vrn
