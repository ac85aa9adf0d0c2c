#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Asio.h"
#include "2d/TextFieldTTF.h"
#include "platform/FileUtils.h"
#include "platform/linux/HttpAsynConnection.h"
#include "platform/linux/NativeView.h"
#include "platform/linux/PlatformViewWrappers.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "UITestSupport.h"

namespace {

// ---- movie player

class Events : public sg::experimental::ui::VideoPlayer {
public:
    void onPlayEvent(int32_t event) override { events.push_back(event); }
    std::vector<int32_t> events;
};

TEST(VideoWrapperTest, ReportsStatesAndFinishing) {
    Events events;
    sg::UIVideoViewWrapperIos wrapper(&events);
    wrapper.setFrame(1, 2, 30, 40);
    wrapper.setURL(1, "http://127.0.0.1/movie.mp4");
    sg::MoviePlayerController* player = wrapper.moviePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->sourceType, sg::MoviePlayerController::Streaming);
    EXPECT_EQ(player->scalingMode, sg::MoviePlayerController::Fill);
    EXPECT_FALSE(player->allowsAirPlay);
    EXPECT_EQ(player->view->getSuperview(), sg::NativeGLView::shared());

    wrapper.resume();  // stopped: nothing
    EXPECT_TRUE(events.events.empty());
    wrapper.play();
    EXPECT_FLOAT_EQ(player->view->getFrame().size.height, 40.0f);
    wrapper.pause();
    wrapper.resume();
    player->finishPlayback();
    wrapper.stop();
    player->finishPlayback();  // already stopped: no completion
    EXPECT_EQ(events.events, (std::vector<int32_t>{0, 1, 0, 3, 2}));

    wrapper.setKeepRatioEnabled(true);
    EXPECT_EQ(player->scalingMode, sg::MoviePlayerController::AspectFit);
    wrapper.setVisible(false);
    EXPECT_TRUE(player->view->isHidden());
    wrapper.seekTo(2.5f);
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime, 2.5);

    // A new source replaces the player and takes its view away.
    std::weak_ptr<sg::NativeView> oldView = player->view;
    wrapper.setURL(0, "movie.mp4");
    EXPECT_EQ(wrapper.moviePlayer()->sourceType, sg::MoviePlayerController::File);
    EXPECT_EQ(wrapper.moviePlayer()->scalingMode, sg::MoviePlayerController::AspectFit);
    EXPECT_TRUE(oldView.expired());
}

// ---- web view

TEST(WebViewWrapperTest, BaseURLsAreMadeAbsolute) {
    sg::FileUtils* files = sg::FileUtils::getInstance();
    const std::string saved = files->getDefaultResourceRoot();
    files->setDefaultResourceRoot("/app/res/");
    EXPECT_EQ(sg::UIWebViewWrapper::absoluteBaseURL("www"), "/app/res/www/");
    EXPECT_EQ(sg::UIWebViewWrapper::absoluteBaseURL("/tmp/a b"), "/tmp/a%20b/");
    EXPECT_EQ(sg::UIWebViewWrapper::absoluteBaseURL("/tmp/"), "/tmp/");
    files->setDefaultResourceRoot(saved);
}

TEST(WebViewWrapperTest, JavaScriptSchemeIsRefusedAndReportedOnce) {
    auto wrapper = sg::UIWebViewWrapper::webViewWrapper();
    wrapper->setJavascriptInterfaceScheme("app");
    std::vector<std::string> calls;
    wrapper->onJsCallback = [&](const std::string& url) { calls.push_back(url); };
    EXPECT_FALSE(wrapper->shouldStartLoadWithRequest("app://close?now=1"));
    EXPECT_EQ(calls, (std::vector<std::string>{"app://close?now=1"}));
    EXPECT_TRUE(wrapper->shouldStartLoadWithRequest("https://example.org/"));
    wrapper->shouldStartLoading = [](const std::string&) { return false; };
    EXPECT_FALSE(wrapper->shouldStartLoadWithRequest("https://example.org/"));
    EXPECT_EQ(calls.size(), 1u);

    std::string finished, failed;
    wrapper->didFinishLoading = [&](const std::string& url) { finished = url; };
    wrapper->didFailLoading = [&](const std::string& url) { failed = url; };
    wrapper->webViewDidFinishLoad("https://a/");
    wrapper->didFailLoadWithError(std::nullopt);
    wrapper->didFailLoadWithError(std::string("https://b/"));
    EXPECT_EQ(finished, "https://a/");
    EXPECT_EQ(failed, "https://b/");
}

TEST(WebViewWrapperTest, LoadsCreateTheViewAboveTheGLView) {
    auto wrapper = sg::UIWebViewWrapper::webViewWrapper();
    wrapper->loadUrl("https://example.org/");
    ASSERT_NE(wrapper->uiWebView, nullptr);
    EXPECT_EQ(wrapper->uiWebView->getSuperview(), sg::NativeGLView::shared());
    wrapper->loadHTMLString("<p/>", "/srv/x");
    EXPECT_EQ(wrapper->uiWebView->loads.back().baseURL, "/srv/x/");
    wrapper->evaluateJS("f()");
    EXPECT_EQ(wrapper->uiWebView->scripts.size(), 1u);
    wrapper->setFrameWithX(1, 2, 3, 4);
    EXPECT_FLOAT_EQ(wrapper->uiWebView->getFrame().size.width, 3.0f);
    std::weak_ptr<sg::WebView> view = wrapper->uiWebView;
    wrapper.reset();
    EXPECT_TRUE(view.expired());  // taken off the GL view
}

// ---- edit box

class Box : public sg::EditBoxHost {
public:
    int32_t getMaxLength() const override { return maxLength; }
    void onEndEditing() override { log.push_back("end-op"); }
    void onAfterEditing() override { log.push_back("after-op"); }
    void editingDidBegin() override { log.push_back("began"); }
    void editingDidEnd() override { log.push_back("ended"); }
    void editingReturn() override { log.push_back("return"); }
    void textChanged(const std::string& text) override { log.push_back("changed:" + text); }
    int32_t maxLength = -1;
    std::vector<std::string> log;
};

TEST(EditBoxWrapperTest, EditingReportsInOrder) {
    Box box;
    sg::UIEditBoxImplIOS_objc impl(sg::Rect(0, 0, 90, 30), &box);
    sg::UICustomUITextField* field = impl.textField();
    EXPECT_TRUE(field->isHidden());
    EXPECT_FLOAT_EQ(field->fontSize, 20.0f);
    impl.openKeyboard();
    EXPECT_TRUE(impl.editState());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(field->getSuperview(), sg::NativeGLView::shared());
    field->text = "hi";
    field->editingChanged();
    EXPECT_FALSE(impl.textFieldShouldReturn());
    EXPECT_FALSE(impl.editState());
    EXPECT_EQ(box.log, (std::vector<std::string>{"began", "changed:hi", "end-op", "ended", "return", "after-op"}));
    impl.closeKeyboard();
    EXPECT_EQ(field->getSuperview(), nullptr);
}

TEST(EditBoxWrapperTest, MaximumLengthLimitsChanges) {
    Box box;
    sg::UIEditBoxImplIOS_objc impl(sg::Rect(0, 0, 90, 30), &box);
    impl.textField()->text = "abc";
    EXPECT_TRUE(impl.shouldChangeCharactersInRange(3, 0, "defgh"));
    box.maxLength = 4;
    EXPECT_TRUE(impl.shouldChangeCharactersInRange(3, 0, "d"));
    EXPECT_FALSE(impl.shouldChangeCharactersInRange(3, 0, "de"));
    EXPECT_TRUE(impl.shouldChangeCharactersInRange(1, 2, "xyz"));
    EXPECT_FALSE(impl.shouldChangeCharactersInRange(3, 0, "\xF0\x9F\x98\x80"));  // two UTF-16 units
}

class ShowCounter : public sg::IMEDelegate {
public:
    bool mayAttach() override { return true; }
    bool mayDetach() override { return true; }
    void onKeyboardWillShow(sg::KeyboardFrameInfo&) override { ++shows; }
    int shows = 0;
};

TEST(EditBoxWrapperTest, BeginningWhileTheKeyboardIsShownReplaysItsFrame) {
    Vrn::Asio::resetMainThreadQueue();
    ShowCounter counter;
    sg::NativeGLView* glView = sg::NativeGLView::shared();
    glView->didMoveToWindow();
    glView->onUIKeyboardNotification({sg::NativeGLView::KeyboardEvent::WillShow, sg::Rect(), sg::Rect(), 0.2});
    glView->onUIKeyboardNotification({sg::NativeGLView::KeyboardEvent::DidShow, sg::Rect(), sg::Rect(), 0.2});
    ASSERT_TRUE(glView->isKeyboardShown());
    Box box;
    sg::UIEditBoxImplIOS_objc impl(sg::Rect(0, 0, 90, 30), &box);
    const int before = counter.shows;
    EXPECT_TRUE(impl.textFieldShouldBeginEditing());
    EXPECT_EQ(counter.shows, before);  // not at once
    Vrn::Asio::drainMainThreadQueue();
    EXPECT_EQ(counter.shows, before + 1);
    glView->onUIKeyboardNotification({sg::NativeGLView::KeyboardEvent::DidHide, sg::Rect(), sg::Rect(), 0.2});
    sg::Rect text = impl.textField()->textRectForBounds(sg::Rect(0, 0, 100, 40));
    EXPECT_FLOAT_EQ(text.origin.x, 5.0f);
    EXPECT_FLOAT_EQ(text.size.width, 90.0f);
}

// ---- HTTP

// Serves the whole response text at the path; the path's URL.
std::string serveRaw(Vrn::TestSupport::LocalHttpServer& server, const std::string& path, std::string response) {
    server.setRaw(path, std::move(response));
    return server.baseUrl() + path;
}

sg::HttpAsynConnection::Request get(const std::string& url) {
    sg::HttpAsynConnection::Request request;
    request.url = url;
    return request;
}

void pump(sg::HttpAsynConnection& connection) {
    for (int i = 0; i < 500 && !connection.finish; ++i) connection.runOnce(10);
}

TEST(HttpConnectionTest, SuccessCollectsHeadersAndBody) {
    Vrn::TestSupport::LocalHttpServer server;
    const std::string url =
        serveRaw(server, "a", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Test: yes\r\nConnection: close\r\n\r\nhello");
    Vrn::TestSupport::LogCapture log;
    sg::HttpAsynConnection connection;
    connection.srcURL = url;
    ASSERT_TRUE(connection.startRequest(get(url)));
    pump(connection);
    ASSERT_TRUE(connection.finish);
    EXPECT_EQ(connection.responseCode, 200);
    EXPECT_EQ(connection.statusString, "OK");
    EXPECT_EQ(std::string(connection.responseData.begin(), connection.responseData.end()), "hello");
    EXPECT_GE(connection.getDataTime, 1);
    EXPECT_EQ(connection.responseHeader["X-Test"], "yes");
    EXPECT_TRUE(connection.responseError.empty());
    EXPECT_TRUE(log.contains("Starting to load " + url));
    EXPECT_TRUE(log.contains("Received response from request to url " + url));
}

TEST(HttpConnectionTest, NotFoundCancelsAndKeepsTheCode) {
    Vrn::TestSupport::LocalHttpServer server;
    const std::string url =
        serveRaw(server, "missing", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
    sg::HttpAsynConnection connection;
    ASSERT_TRUE(connection.startRequest(get(url)));
    pump(connection);
    ASSERT_TRUE(connection.finish);
    EXPECT_EQ(connection.responseCode, 404);
    EXPECT_TRUE(connection.responseData.empty());
    EXPECT_TRUE(connection.responseError.empty());
}

TEST(HttpConnectionTest, UnreachablePeerAndMissingAnchorFail) {
    int port = 0;
    {
        Vrn::TestSupport::LocalHttpServer server;
        port = std::stoi(server.baseUrl().substr(17));
    }
    sg::HttpAsynConnection connection;
    ASSERT_TRUE(connection.startRequest(get("http://127.0.0.1:" + std::to_string(port) + "/")));
    pump(connection);
    EXPECT_TRUE(connection.finish);
    EXPECT_FALSE(connection.responseError.empty());

    sg::HttpAsynConnection pinned;
    pinned.sslFile = "no-such-certificate";
    EXPECT_FALSE(pinned.startRequest(get("https://127.0.0.1:1/")));
    EXPECT_TRUE(pinned.finish);
    EXPECT_FALSE(pinned.responseError.empty());
}

TEST(HttpConnectionTest, DerCertificatesBecomePem) {
    const std::string pem = sg::HttpAsynConnection::derToPem({0x30, 0x82, 0x01});
    EXPECT_EQ(pem, "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
}

}  // namespace
