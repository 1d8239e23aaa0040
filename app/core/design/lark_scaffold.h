#pragma once
// A full page: the backdrop at the bottom, the body over it and the top bar pinned over both, so the
// body scrolls under the bar.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QPointer>

struct LarkScaffoldConfig {
    QWidget *body = nullptr;
    QWidget *topBar = nullptr;      // laid out at its preferred height; none for no bar
    QWidget *background = nullptr;  // a LarkBackdrop when none is given
};

enum class StatusBarContent { light, dark };

// Takes ownership of the views of its config; a view left out of a new config is deleted.
class LarkScaffold : public View, public Configurable<LarkScaffoldConfig> {
    Q_OBJECT
public:
    explicit LarkScaffold(LarkScaffoldConfig config = {}, QWidget *parent = nullptr);

    // What the page asks of the system bars: light content on a dark theme, dark content otherwise.
    StatusBarContent statusBarContent() const;

    QSize sizeHint() const override { return QSize(400, 600); }

protected:
    void configUpdated(const LarkScaffoldConfig &previous) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void adopt();
    void relayout();

    QPointer<QWidget> m_body;
    QPointer<QWidget> m_topBar;
    QPointer<QWidget> m_background;
    bool m_ownBackdrop = false;
};
