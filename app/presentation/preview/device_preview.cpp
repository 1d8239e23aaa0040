/*
 * Builds one route for the preview, pushes it on the root navigator and waits for that push to
 * finish. The close callback has to exist before the route whose builder captures it, so both
 * share a PreviewRoute record that receives the route pointer just before the push. Closing goes
 * through that record, which holds only weak pointers and so does nothing once the navigator or
 * route is gone.
 */
#include "presentation/preview/device_preview.h"

#include "presentation/preview/device_preview_screen.h"
#include "presentation/preview/full_screen_preview.h"
#include "presentation/page/lark_layout.h"
#include "toolkit/navigator.h"

#include <QPointer>
#include <memory>

namespace {

// What the close callback removes: the preview's own route, once.
struct PreviewRoute {
    QPointer<Navigator> navigator;
    QPointer<Route> route;
    bool closed = false;

    void close()
    {
        // A route already popped some other way, such as by a back request, is no longer listed,
        // so nothing else gets popped in its place.
        if (closed || !navigator || !route || !navigator->routes().contains(route.data()))
            return;
        // Set before popping, so a close call made while the pops run returns at once.
        closed = true;
        // Whatever the preview put above itself on the root stack goes with it.
        while (navigator->currentRoute() && navigator->currentRoute() != route.data())
            if (!navigator->pop())
                return;
        navigator->pop();
    }
};

}  // namespace

QCoro::Task<void> DevicePreview::open(QWidget *context, PreviewBuilder builder, QString title)
{
    Navigator *root = Navigator::rootOf(context);
    if (!root)
        co_return;
    auto state = std::make_shared<PreviewRoute>();
    state->navigator = root;
    std::function<void()> close = [state] { state->close(); };

    std::unique_ptr<Route> route;
    if (LarkLayout::useSidebar(context)) {
        // Weak, because the builder lambda may outlive the navigator; the screen then gets null
        // and skips setting a logical parent.
        QPointer<Navigator> scopes = root;
        route = Route::fadeScale(
            [builder, title, close, scopes] {
                return new DevicePreviewScreen(title, builder, close, scopes.data());
            },
            kOpenDuration, kCloseDuration, QStringLiteral("device_preview"));
        Route *raw = route.get();
        // A back request pops the preview's own pages before it closes the preview.
        raw->setWillPop([raw] {
            auto *screen = qobject_cast<DevicePreviewScreen *>(raw->content());
            // False keeps the preview open, because popInner has already used up the back request.
            return !(screen && screen->popInner());
        });
    } else {
        QPointer<Navigator> scopes = root;
        route = Route::fullScreenDialog(
            [builder, close, scopes] { return new FullScreenPreview(builder, close, scopes.data()); },
            QStringLiteral("device_preview"));
    }
    // Must come before the push, which moves the route out of this pointer.
    state->route = route.get();
    // The task starts at once but is awaited only at the end, so the focus can be set while the
    // preview is open.
    QCoro::Task<QVariant> pushing = root->push(std::move(route));
    if (state->route) {
        if (auto *screen = qobject_cast<DevicePreviewScreen *>(state->route->content()))
            screen->setFocus(Qt::OtherFocusReason);
    }
    co_await std::move(pushing);
}
