/*
 * Finds the UI style in effect for a widget, once through uiStyleOf() or continuously through a
 * watcher. The watcher looks its holder up again on scope changes and listens to that holder's
 * state; both routes end in resolve(), which reports only real changes.
 */
#include "core/design/ui_style_of.h"

#include "core/ui_style_cubit.h"
#include "toolkit/scope.h"
#include "toolkit/state_provider.h"

#include <QEvent>
#include <QWidget>

UiStyle uiStyleOf(const QWidget *widget)
{
    // No holder above (a preview, a test host) is not an error: such views get the adaptive look.
    if (const UiStyleCubit *cubit = StateProvider::of<UiStyleCubit>(widget))
        return cubit->state();
    return UiStyle::adaptive;
}

UiStyleWatcher::UiStyleWatcher(QWidget *widget, std::function<void(UiStyle)> onChange)
    : QObject(widget), m_widget(widget), m_onChange(std::move(onChange)), m_style(uiStyleOf(widget))
{
    widget->installEventFilter(this);
    // m_style already holds the current style, so this first call connects to the holder without
    // calling back.
    resolve();
}

bool UiStyleWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget) {
        const QEvent::Type type = event->type();
        if (type == ScopeChangeEvent::eventType())
            resolve();
    }
    // The event is only observed; the widget still has to receive it.
    return false;
}

void UiStyleWatcher::resolve()
{
    UiStyleCubit *cubit = StateProvider::of<UiStyleCubit>(m_widget);
    if (cubit != m_cubit) {
        // Without this, the former holder would go on triggering resolve().
        disconnect(m_connection);
        m_cubit = cubit;
        if (cubit)
            m_connection = connect(cubit, &UiStyleCubit::stateChanged, this, [this] { resolve(); });
    }
    const UiStyle now = m_cubit ? m_cubit->state() : UiStyle::adaptive;
    if (now == m_style)
        return;
    m_style = now;
    if (m_onChange)
        m_onChange(now);
}
