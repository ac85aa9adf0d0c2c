#include "core/LoadingDispatcher.h"

#include "common/Notif/NC.h"
#include "core/LoadingListener.h"

namespace Vrn {
namespace {

using D = LoadingDispatcher;

const D::LoadingBegin kBegin{};
const D::LoadingConfigReady kConfigReady{};
const D::LoadingPlayerLoaded kPlayerLoaded{};
const D::LoadingAwaitAsync kAwaitAsync{};
const D::LoadingCancelAsync kCancelAsync{};
const D::LoadingEnd kEnd{};

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

// Subscribes one note type, calling the listener's operation for it.
template <class Note, class Fn>
void subscribeOne(LoadingListener& listener, Fn fn)
{
    nc().subscribe<Note>(LifetimeCallback<void(const Note&)>(fn, listener));
}

}  // namespace

void LoadingDispatcher::subscribeListener(LoadingListener& listener)
{
    const void* key = &listener;
    Notif::Dispatcher<LoadingBegin>::instance().removeLifetime(key);
    Notif::Dispatcher<LoadingUpdateProgressString>::instance().removeLifetime(key);
    Notif::Dispatcher<LoadingUpdateProgressPercent>::instance().removeLifetime(key);
    Notif::Dispatcher<LoadingConfigReady>::instance().removeLifetime(key);
    Notif::Dispatcher<LoadingPlayerLoaded>::instance().removeLifetime(key);
    Notif::Dispatcher<LoadingAwaitAsync>::instance().removeLifetime(key);
    Notif::Dispatcher<LoadingCancelAsync>::instance().removeLifetime(key);
    Notif::Dispatcher<LoadingEnd>::instance().removeLifetime(key);

    subscribeOne<LoadingBegin>(listener, [](LoadingListener& l, const LoadingBegin&) { l.onLoadingBegin(); });
    subscribeOne<LoadingUpdateProgressString>(
        listener, [](LoadingListener& l, const LoadingUpdateProgressString& n) { l.onLoadingProgressText(n.text); });
    subscribeOne<LoadingUpdateProgressPercent>(listener, [](LoadingListener& l, const LoadingUpdateProgressPercent& n) {
        l.onLoadingProgressPercent(n.progress);
    });
    subscribeOne<LoadingConfigReady>(listener,
                                     [](LoadingListener& l, const LoadingConfigReady&) { l.onLoadingConfigReady(); });
    subscribeOne<LoadingPlayerLoaded>(listener,
                                      [](LoadingListener& l, const LoadingPlayerLoaded&) { l.onLoadingPlayerLoaded(); });
    subscribeOne<LoadingAwaitAsync>(listener, [](LoadingListener& l, const LoadingAwaitAsync&) { l.awaitAsync(); });
    subscribeOne<LoadingCancelAsync>(listener,
                                     [](LoadingListener& l, const LoadingCancelAsync&) { l.onLoadingCancelAsync(); });
    subscribeOne<LoadingEnd>(listener, [](LoadingListener& l, const LoadingEnd&) { l.onLoadingEnd(); });
}

void LoadingDispatcher::loadingBegin() { nc().post(kBegin); }
void LoadingDispatcher::loadingUpdateProgressString(const std::string& text)
{
    const LoadingUpdateProgressString note{text};
    nc().post(note);
}
void LoadingDispatcher::loadingUpdateProgressPercent(float progress)
{
    const LoadingUpdateProgressPercent note{progress};
    nc().post(note);
}
void LoadingDispatcher::loadingConfigReady() { nc().post(kConfigReady); }
void LoadingDispatcher::loadingPlayerLoaded() { nc().post(kPlayerLoaded); }
void LoadingDispatcher::loadingAwaitAsync() { nc().post(kAwaitAsync); }
void LoadingDispatcher::loadingCancelAsync() { nc().post(kCancelAsync); }
void LoadingDispatcher::loadingEnd() { nc().post(kEnd); }

}  // namespace Vrn
