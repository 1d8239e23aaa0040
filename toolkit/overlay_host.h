#pragma once
// Per window: the one snack bar / toast slot, tooltips and pop-ups, floating above the window's content.

#include "toolkit/completion.h"

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <chrono>
#include <qcoro/qcorotask.h>

class AnimationController;
class QTimer;

class OverlayHost : public QObject {
    Q_OBJECT
public:
    // One per window: install on the window's root widget. Installed on a navigator, the navigator's
    // sheets and dialogs cover its snack bars.
    static OverlayHost *install(QWidget *root);
    // The host of the nearest window root above the widget, or null when none was installed.
    static OverlayHost *of(const QWidget *widget);

    QWidget *root() const { return m_root; }

    // Floats content at the bottom (inset by margins, at most maxWidth wide when set) and dismisses
    // it after duration; a duration of zero keeps it until hideSnack. A snack already showing is
    // removed first: one at a time.
    struct SnackPlacement {
        QMargins margins{15, 0, 15, 10};
        int maxWidth = 0;
    };
    void showSnack(QWidget *content, std::chrono::milliseconds duration, SnackPlacement placement);
    void showSnack(QWidget *content, std::chrono::milliseconds duration = std::chrono::milliseconds(4000))
    {
        showSnack(content, duration, SnackPlacement{});
    }
    // The same, but once the content has gone away it is kept, hidden in its frame, instead of
    // deleted; showing it again reuses both. For callers that show many snacks and reuse a few.
    void showKeptSnack(QWidget *content, std::chrono::milliseconds duration, SnackPlacement placement);
    void hideSnack();
    // While the area is shown, snacks are centred in it and no wider than it less the insets (the
    // content pane beside a sidebar, less its gutters), instead of spanning the window. Null clears.
    void setSnackArea(QWidget *area, QMargins insets = {});
    QWidget *snackArea() const { return m_snackArea; }
    // The snack showing now (null once it starts to go away).
    QWidget *currentSnack() const { return m_snack; }
    // How long the snack showing now was given; zero when none shows or it stays until hideSnack.
    std::chrono::milliseconds snackDuration() const;

    // Plain text, below the target (above it when there is no room).
    void showTooltip(QWidget *target, const QString &text);
    void hideTooltip();
    QWidget *currentTooltip() const { return m_tooltip; }

    // Shows content below anchor (root coordinates). A press outside or Escape closes it with an
    // empty result; closePopup closes it with the given one. A new pop-up closes the old one.
    QCoro::Task<QVariant> showPopup(QWidget *content, QRect anchor);
    void closePopup(QVariant result = {});
    QWidget *currentPopup() const { return m_popupContent; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit OverlayHost(QWidget *root);
    void presentSnack(QWidget *content, std::chrono::milliseconds duration, SnackPlacement placement, bool keep);
    void place();
    void raiseAll();

    QWidget *m_root;
    QPointer<QWidget> m_snack;
    QPointer<QWidget> m_snackFrame;
    SnackPlacement m_snackPlacement;
    QPointer<QWidget> m_snackArea;
    QMargins m_snackAreaInsets;
    QTimer *m_snackTimer;
    QPointer<QWidget> m_tooltip;
    QPointer<QWidget> m_tooltipTarget;
    QPointer<QWidget> m_popupLayer;
    QPointer<QWidget> m_popupContent;
    QRect m_popupAnchor;
    Completion<QVariant> m_popupResult;
    bool m_raising = false;
};
