#include "platform/linux/PlatformViewWrappers.h"

#include <algorithm>

#include "base/Director.h"
#include "common/Asio.h"
#include "platform/FileUtils.h"
#include "platform/linux/GLView.h"

namespace sg {

// ---- movie player

MoviePlayerController::MoviePlayerController(std::string url)
    : contentURL(std::move(url)), view(std::make_shared<NativeView>("MPMoviePlayerView")) {}

void MoviePlayerController::setState(PlaybackState state) {
    playbackState = state;
    if (stateObserver) stateObserver();
}

void MoviePlayerController::finishPlayback() {
    if (finishObserver) finishObserver();
    playbackState = Stopped;
}

UIVideoViewWrapperIos::UIVideoViewWrapperIos(experimental::ui::VideoPlayer* videoPlayer) : videoPlayer_(videoPlayer) {}

UIVideoViewWrapperIos::~UIVideoViewWrapperIos() {
    releasePlayer();
    videoPlayer_ = nullptr;
}

void UIVideoViewWrapperIos::releasePlayer() {
    if (!moviePlayer_) return;
    moviePlayer_->stateObserver = nullptr;
    moviePlayer_->finishObserver = nullptr;
    moviePlayer_->stop();
    moviePlayer_->view->removeFromSuperview();
    moviePlayer_.reset();
}

void UIVideoViewWrapperIos::setURL(int32_t sourceKind, const std::string& url) {
    releasePlayer();
    std::string source = url;
    int32_t sourceType = MoviePlayerController::Streaming;
    if (sourceKind != 1) {
        const std::string full = FileUtils::getInstance()->resolvePath(url);
        if (!full.empty()) source = full;
        sourceType = MoviePlayerController::File;
    }
    moviePlayer_ = std::make_unique<MoviePlayerController>(source);
    moviePlayer_->sourceType = sourceType;
    moviePlayer_->allowsAirPlay = false;
    moviePlayer_->controlStyle = 1;
    moviePlayer_->scalingMode = keepRatioEnabled_ ? MoviePlayerController::AspectFit : MoviePlayerController::Fill;
    NativeGLView::shared()->addSubview(moviePlayer_->view);
    moviePlayer_->stateObserver = [this] { playStateChange(); };
    moviePlayer_->finishObserver = [this] { videoFinished(); };
}

void UIVideoViewWrapperIos::setFrame(int32_t left, int32_t top, int32_t width, int32_t height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (moviePlayer_) {
        moviePlayer_->view->setFrame(Rect(static_cast<float>(left), static_cast<float>(top),
                                          static_cast<float>(width), static_cast<float>(height)));
    }
}

void UIVideoViewWrapperIos::setFullScreenEnabled(bool enabled) {
    if (!moviePlayer_) return;
    moviePlayer_->fullscreen = enabled;
    moviePlayer_->fullscreenAnimated = true;
}

bool UIVideoViewWrapperIos::isFullScreenEnabled() const { return moviePlayer_ && moviePlayer_->fullscreen; }

void UIVideoViewWrapperIos::seekTo(float seconds) {
    if (moviePlayer_) moviePlayer_->currentPlaybackTime = seconds;
}

void UIVideoViewWrapperIos::setVisible(bool visible) {
    if (moviePlayer_) moviePlayer_->view->setHidden(!visible);
}

void UIVideoViewWrapperIos::setKeepRatioEnabled(bool enabled) {
    keepRatioEnabled_ = enabled;
    if (moviePlayer_) {
        moviePlayer_->scalingMode = enabled ? MoviePlayerController::AspectFit : MoviePlayerController::Fill;
    }
}

void UIVideoViewWrapperIos::play() {
    if (!moviePlayer_) return;
    setFrame(left_, top_, width_, height_);
    moviePlayer_->play();
}

void UIVideoViewWrapperIos::pause() {
    if (moviePlayer_) moviePlayer_->pause();
}

void UIVideoViewWrapperIos::stop() {
    if (moviePlayer_) moviePlayer_->stop();
}

void UIVideoViewWrapperIos::resume() {
    if (moviePlayer_ && moviePlayer_->playbackState == MoviePlayerController::Paused) moviePlayer_->play();
}

void UIVideoViewWrapperIos::videoFinished() {
    if (videoPlayer_ && moviePlayer_ && moviePlayer_->playbackState != MoviePlayerController::Stopped) {
        videoPlayer_->onPlayEvent(3);
    }
}

void UIVideoViewWrapperIos::playStateChange() {
    if (!videoPlayer_ || !moviePlayer_) return;
    switch (moviePlayer_->playbackState) {
        case MoviePlayerController::Stopped: videoPlayer_->onPlayEvent(2); break;
        case MoviePlayerController::Playing: videoPlayer_->onPlayEvent(0); break;
        case MoviePlayerController::Paused: videoPlayer_->onPlayEvent(1); break;
        default: break;
    }
}

// ---- web view

std::shared_ptr<UIWebViewWrapper> UIWebViewWrapper::webViewWrapper() { return std::make_shared<UIWebViewWrapper>(); }

UIWebViewWrapper::~UIWebViewWrapper() {
    if (uiWebView) {
        uiWebView->delegate = nullptr;
        uiWebView->removeFromSuperview();
    }
    jsScheme.clear();
}

void UIWebViewWrapper::setupWebView() {
    if (!uiWebView) {
        uiWebView = std::make_shared<WebView>();
        uiWebView->delegate = this;
    }
    if (!uiWebView->getSuperview()) NativeGLView::shared()->addSubview(uiWebView);
}

void UIWebViewWrapper::setVisible(bool visible) {
    if (uiWebView) uiWebView->setHidden(!visible);
}

void UIWebViewWrapper::setFrameWithX(float x, float y, float width, float height) {
    if (!uiWebView) setupWebView();
    const Rect frame(x, y, width, height);
    if (!uiWebView->getFrame().equals(frame)) uiWebView->setFrame(frame);
}

std::string UIWebViewWrapper::absoluteBaseURL(const std::string& text) {
    std::string path = text;
    if (path.empty() || path[0] != '/') {
        std::string root = FileUtils::getInstance()->getDefaultResourceRoot();
        while (!root.empty() && root.back() == '/') root.pop_back();
        path = root + "/" + text;
    }
    std::string escaped;
    for (char c : path) {
        if (c == ' ') {
            escaped += "%20";
        } else {
            escaped += c;
        }
    }
    if (escaped.empty() || escaped.back() != '/') escaped += '/';
    return escaped;
}

void UIWebViewWrapper::loadData(const std::string& data, const std::string& mimeType, const std::string& encoding,
                                const std::string& baseURL) {
    setupWebView();
    uiWebView->loads.push_back({"data", data, mimeType, encoding, absoluteBaseURL(baseURL)});
}

void UIWebViewWrapper::loadHTMLString(const std::string& html, const std::string& baseURL) {
    setupWebView();
    uiWebView->loads.push_back({"html", html, "text/html", "utf-8", absoluteBaseURL(baseURL)});
}

void UIWebViewWrapper::loadUrl(const std::string& url) {
    if (!uiWebView) setupWebView();
    uiWebView->loads.push_back({"url", url, "", "", ""});
}

void UIWebViewWrapper::loadFile(const std::string& path) {
    if (!uiWebView) setupWebView();
    uiWebView->loads.push_back({"file", "file://" + path, "", "", ""});
}

void UIWebViewWrapper::stopLoading() {
    if (uiWebView) ++uiWebView->stopCount;
}
void UIWebViewWrapper::reload() {
    if (uiWebView) ++uiWebView->reloadCount;
}
bool UIWebViewWrapper::canGoBack() { return uiWebView && uiWebView->canGoBack; }
bool UIWebViewWrapper::canGoForward() { return uiWebView && uiWebView->canGoForward; }
void UIWebViewWrapper::goBack() {
    if (uiWebView) ++uiWebView->backCount;
}
void UIWebViewWrapper::goForward() {
    if (uiWebView) ++uiWebView->forwardCount;
}
void UIWebViewWrapper::setScalesPageToFit(bool fit) {
    if (uiWebView) uiWebView->scalesPageToFit = fit;
}

void UIWebViewWrapper::evaluateJS(const std::string& script) {
    if (!uiWebView) setupWebView();
    uiWebView->scripts.push_back(script);
}

bool UIWebViewWrapper::shouldStartLoadWithRequest(const std::string& absoluteURL) {
    const std::size_t colon = absoluteURL.find(':');
    const std::string scheme = colon == std::string::npos ? std::string() : absoluteURL.substr(0, colon);
    if (colon != std::string::npos && scheme == jsScheme) {
        if (onJsCallback) onJsCallback(absoluteURL);
        return false;
    }
    if (shouldStartLoading && !absoluteURL.empty()) return shouldStartLoading(absoluteURL);
    return true;
}

void UIWebViewWrapper::webViewDidFinishLoad(const std::string& requestURL) {
    if (didFinishLoading) didFinishLoading(requestURL);
}

void UIWebViewWrapper::didFailLoadWithError(const std::optional<std::string>& failingURL) {
    if (didFailLoading && failingURL) didFailLoading(*failingURL);
}

// ---- edit box

Rect UICustomUITextField::textRectForBounds(const Rect& bounds) const {
    float scaleX = 1.0f;
    if (GLView* view = Director::getInstance()->getGLView()) scaleX = view->getScaleX();
    const float inset = 5.0f * scaleX / NativeGLView::shared()->getContentScaleFactor();
    return Rect(bounds.origin.x + inset, bounds.origin.y + inset, bounds.size.width - 2 * inset,
                bounds.size.height - 2 * inset);
}

UIEditBoxImplIOS_objc::UIEditBoxImplIOS_objc(const Rect& frame, EditBoxHost* editBox)
    : textField_(std::make_shared<UICustomUITextField>(frame)), editBox_(editBox) {
    textField_->whiteText = true;
    textField_->fontSize = frame.size.height * 2.0f / 3.0f;
    textField_->verticalAlignment = 0;
    textField_->clearBackground = true;
    textField_->borderStyle = 0;
    textField_->setHidden(true);
    textField_->returnKeyType = 0;
    textField_->editingChanged = [this] { textChanged(); };
}

UIEditBoxImplIOS_objc::~UIEditBoxImplIOS_objc() {
    textField_->editingChanged = nullptr;
    textField_->resignFirstResponder();
    textField_->removeFromSuperview();
}

void UIEditBoxImplIOS_objc::setPosition(const Vec2& position) {
    Rect frame = textField_->getFrame();
    frame.origin = position;
    textField_->setFrame(frame);
}

void UIEditBoxImplIOS_objc::setContentSize(const Size& size) {
    Rect frame = textField_->getFrame();
    frame.size = size;
    textField_->setFrame(frame);
}

void UIEditBoxImplIOS_objc::openKeyboard() {
    NativeGLView::shared()->addSubview(textField_);
    // The platform asks the delegate before the field takes the keyboard.
    if (textFieldShouldBeginEditing()) textField_->becomeFirstResponder();
}

void UIEditBoxImplIOS_objc::closeKeyboard() {
    if (textField_->isFirstResponder()) textFieldShouldEndEditing();
    textField_->resignFirstResponder();
    textField_->removeFromSuperview();
}

void UIEditBoxImplIOS_objc::doAnimationWhenKeyboardMoveWithDuration(double duration, float distance) {
    NativeGLView::shared()->doAnimationWhenKeyboardMoveWithDuration(duration, distance);
}

void UIEditBoxImplIOS_objc::animationSelector() { NativeGLView::shared()->doAnimationWhenAnotherEditBeClicked(); }

bool UIEditBoxImplIOS_objc::textFieldShouldReturn() {
    if (textField_->isFirstResponder()) textFieldShouldEndEditing();
    textField_->resignFirstResponder();
    return false;
}

bool UIEditBoxImplIOS_objc::textFieldShouldBeginEditing() {
    editState_ = true;
    if (NativeGLView::shared()->isKeyboardShown()) {
        Vrn::Asio::postToMainThread([] { NativeGLView::shared()->doAnimationWhenAnotherEditBeClicked(); });
    }
    if (editBox_) editBox_->editingDidBegin();
    return true;
}

bool UIEditBoxImplIOS_objc::textFieldShouldEndEditing() {
    editState_ = false;
    if (editBox_) {
        editBox_->onEndEditing();
        editBox_->editingDidEnd();
        editBox_->editingReturn();
        editBox_->onAfterEditing();
    }
    return true;
}

namespace {
// UTF-16 units of UTF-8 text: four-byte sequences count twice.
std::size_t utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        units += (c & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units;
}
}  // namespace

bool UIEditBoxImplIOS_objc::shouldChangeCharactersInRange(std::size_t location, std::size_t length,
                                                          const std::string& replacement) {
    const int32_t maximum = editBox_ ? editBox_->getMaxLength() : -1;
    if (maximum < 0) return true;
    const std::size_t current = utf16Length(textField_->text);
    const std::size_t removed = location > current ? 0 : std::min(length, current - location);
    const std::size_t result = current - removed + utf16Length(replacement);
    return result <= static_cast<std::size_t>(maximum);
}

void UIEditBoxImplIOS_objc::textChanged() {
    if (editBox_) editBox_->textChanged(textField_->text);
}

}  // namespace sg
