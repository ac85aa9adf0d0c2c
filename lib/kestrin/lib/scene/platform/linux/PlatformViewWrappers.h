#pragma once
// Platform views placed above the GL view: a movie player, a web view and a single-line edit
// box. The Linux port has no toolkit for them, so each platform object is a small record of what
// it was asked, and the wrappers behave and report back as the engine expects.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "math/Size.h"
#include "math/Vec2.h"
#include "platform/linux/NativeView.h"

namespace sg {

// ---- movie player

namespace experimental::ui {
// The engine's video widget as the movie player reports to it: 0 playing, 1 paused, 2 stopped,
// 3 completed.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    virtual void onPlayEvent(int32_t event) = 0;
};
}  // namespace experimental::ui

// The platform movie player: it records its settings and tells its observers about state changes.
class MoviePlayerController {
public:
    enum PlaybackState : int32_t { Stopped = 0, Playing = 1, Paused = 2, Interrupted = 3 };
    enum SourceType : int32_t { File = 1, Streaming = 2 };
    enum ScalingMode : int32_t { AspectFit = 1, Fill = 3 };

    explicit MoviePlayerController(std::string url);

    void play() { setState(Playing); }
    void pause() { setState(Paused); }
    void stop() { setState(Stopped); }
    // The platform reached the end of the movie (or failed).
    void finishPlayback();
    void setState(PlaybackState state);

    std::string contentURL;
    int32_t sourceType = File;
    bool allowsAirPlay = true;
    int32_t controlStyle = 0;
    int32_t scalingMode = AspectFit;
    bool fullscreen = false;
    bool fullscreenAnimated = false;
    double currentPlaybackTime = 0.0;
    PlaybackState playbackState = Stopped;
    std::shared_ptr<NativeView> view;
    std::function<void()> stateObserver;
    std::function<void()> finishObserver;
};

class UIVideoViewWrapperIos {
public:
    explicit UIVideoViewWrapperIos(experimental::ui::VideoPlayer* videoPlayer);
    ~UIVideoViewWrapperIos();
    UIVideoViewWrapperIos(const UIVideoViewWrapperIos&) = delete;
    UIVideoViewWrapperIos& operator=(const UIVideoViewWrapperIos&) = delete;

    // Kind 1: a network URL; otherwise a file path, made full by the file utilities.
    void setURL(int32_t sourceKind, const std::string& url);
    void setFrame(int32_t left, int32_t top, int32_t width, int32_t height);
    void setFullScreenEnabled(bool enabled);
    bool isFullScreenEnabled() const;
    void seekTo(float seconds);
    void setVisible(bool visible);
    void setKeepRatioEnabled(bool enabled);
    void play();
    void pause();
    void stop();
    void resume();

    MoviePlayerController* moviePlayer() const { return moviePlayer_.get(); }

private:
    void releasePlayer();
    void videoFinished();
    void playStateChange();

    int32_t left_ = 0;
    int32_t top_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool keepRatioEnabled_ = false;
    experimental::ui::VideoPlayer* videoPlayer_ = nullptr;
    std::unique_ptr<MoviePlayerController> moviePlayer_;
};

// ---- web view

// The platform web view: records loads, scripts and navigation requests.
class WebView : public NativeView {
public:
    struct Load {
        std::string kind;  // "url", "file", "html" or "data"
        std::string content;
        std::string mimeType;
        std::string encoding;
        std::string baseURL;
    };
    WebView() : NativeView("UIWebView") {}

    std::vector<Load> loads;
    std::vector<std::string> scripts;
    int32_t stopCount = 0;
    int32_t reloadCount = 0;
    int32_t backCount = 0;
    int32_t forwardCount = 0;
    bool canGoBack = false;
    bool canGoForward = false;
    bool scalesPageToFit = false;
    class UIWebViewWrapper* delegate = nullptr;
};

class UIWebViewWrapper {
public:
    static std::shared_ptr<UIWebViewWrapper> webViewWrapper();
    UIWebViewWrapper() = default;
    ~UIWebViewWrapper();
    UIWebViewWrapper(const UIWebViewWrapper&) = delete;
    UIWebViewWrapper& operator=(const UIWebViewWrapper&) = delete;

    void setupWebView();
    void setVisible(bool visible);
    void setFrameWithX(float x, float y, float width, float height);
    void setJavascriptInterfaceScheme(const std::string& scheme) { jsScheme = scheme; }
    void loadData(const std::string& data, const std::string& mimeType, const std::string& encoding,
                  const std::string& baseURL);
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void loadUrl(const std::string& url);
    void loadFile(const std::string& path);
    void stopLoading();
    void reload();
    bool canGoBack();
    bool canGoForward();
    void goBack();
    void goForward();
    void setScalesPageToFit(bool fit);
    void evaluateJS(const std::string& script);

    // The base URL of a load: relative paths start at the application's resources; spaces are
    // escaped; a final "/" is added.
    static std::string absoluteBaseURL(const std::string& text);

    // Web-view delegate.
    bool shouldStartLoadWithRequest(const std::string& absoluteURL);
    void webViewDidFinishLoad(const std::string& requestURL);
    void didFailLoadWithError(const std::optional<std::string>& failingURL);

    std::shared_ptr<WebView> uiWebView;
    std::string jsScheme;
    std::function<bool(const std::string&)> shouldStartLoading;
    std::function<void(const std::string&)> didFinishLoading;
    std::function<void(const std::string&)> didFailLoading;
    std::function<void(const std::string&)> onJsCallback;
};

// ---- edit box

// What the platform edit box needs of the engine's edit box and its delegate.
class EditBoxHost {
public:
    virtual ~EditBoxHost() = default;
    // Negative: no limit.
    virtual int32_t getMaxLength() const = 0;
    virtual void onEndEditing() {}
    virtual void onAfterEditing() {}
    virtual void editingDidBegin() {}
    virtual void editingDidEnd() {}
    virtual void editingReturn() {}
    virtual void textChanged(const std::string&) {}
};

// The platform text field of the edit box; only its text insets differ from a plain field.
class UICustomUITextField : public NativeView {
public:
    explicit UICustomUITextField(const Rect& frame) : NativeView("UICustomUITextField", frame) {}

    Rect textRectForBounds(const Rect& bounds) const;
    Rect editingRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }

    std::string text;
    float fontSize = 0.0f;
    int32_t verticalAlignment = 0;
    bool clearBackground = false;
    int32_t borderStyle = 0;
    int32_t returnKeyType = 0;
    bool whiteText = false;
    std::function<void()> editingChanged;
};

class UIEditBoxImplIOS_objc {
public:
    UIEditBoxImplIOS_objc(const Rect& frame, EditBoxHost* editBox);
    ~UIEditBoxImplIOS_objc();
    UIEditBoxImplIOS_objc(const UIEditBoxImplIOS_objc&) = delete;
    UIEditBoxImplIOS_objc& operator=(const UIEditBoxImplIOS_objc&) = delete;

    void setPosition(const Vec2& position);
    void setContentSize(const Size& size);
    void visit() {}
    void openKeyboard();
    void closeKeyboard();
    void doAnimationWhenKeyboardMoveWithDuration(double duration, float distance);
    void animationSelector();

    // Text-field delegate.
    bool textFieldShouldReturn();
    bool textFieldShouldBeginEditing();
    bool textFieldShouldEndEditing();
    // The range and the lengths count UTF-16 units, as the platform's text does.
    bool shouldChangeCharactersInRange(std::size_t location, std::size_t length, const std::string& replacement);
    void textChanged();

    UICustomUITextField* textField() const { return textField_.get(); }
    EditBoxHost* editBox() const { return editBox_; }
    bool editState() const { return editState_; }

private:
    std::shared_ptr<UICustomUITextField> textField_;
    EditBoxHost* editBox_ = nullptr;
    bool editState_ = false;
};

}  // namespace sg
