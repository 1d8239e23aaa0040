#pragma once
// The UI style in effect for a view: the nearest UiStyleCubit's, adaptive when none is above it.

#include "core/ui_style.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class UiStyleCubit;

UiStyle uiStyleOf(const QWidget *widget);

// Follows the style a widget sees: finds its holder again when the widget moves, is shown or a holder
// is provided above it, and calls back whenever the effective style changes. Lives as long as the widget.
class UiStyleWatcher : public QObject {
    Q_OBJECT
public:
    UiStyleWatcher(QWidget *widget, std::function<void(UiStyle)> onChange);

    UiStyle style() const { return m_style; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resolve();

    QWidget *m_widget;
    std::function<void(UiStyle)> m_onChange;
    QPointer<UiStyleCubit> m_cubit;
    QMetaObject::Connection m_connection;
    UiStyle m_style;
};
