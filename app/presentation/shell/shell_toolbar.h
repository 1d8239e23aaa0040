#pragma once
// The translucent bar over the desktop shell page: controls at both ends and a title line that doubles
// as the window's drag strip, over a blurred picture of what scrolls beneath it.

#include "toolkit/view.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPointer>

class QHBoxLayout;
class WindowDragArea;

struct ShellToolbarConfig {
    QString title;
    QString subtitle;
    QList<QWidget *> leading;
    QList<QWidget *> trailing;
    qreal leftInset = 16;
};

// Takes ownership of its controls; a control left out of a new config is deleted. Re-laid out when
// the safe insets above it change.
class ShellToolbar : public View {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 52;
    static constexpr qreal kBlurSigma = 24;

    explicit ShellToolbar(ShellToolbarConfig config = {}, QWidget *parent = nullptr);
    ~ShellToolbar() override;

    void setConfig(ShellToolbarConfig config);
    const ShellToolbarConfig &config() const { return m_config; }

    // The widget whose picture under the bar is blurred (the page body); none paints the fill alone.
    void setBackdropSource(QWidget *source);
    // The title line as shown, before eliding.
    QString titleLine() const;
    // The subtitle as the line shows it at its width: whole, elided or empty.
    QString shownSubtitle() const;
    WindowDragArea *dragArea() const { return m_drag; }
    bool hasBlurredBackdrop() const { return !m_blurred.isNull(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void scopeChanged(std::type_index scope) override;
    bool event(QEvent *event) override;

private:
    void relayout();
    void applyMargins();
    int topInset() const;
    void scheduleSnapshot();
    void takeSnapshot();

    ShellToolbarConfig m_config;
    QHBoxLayout *m_row;
    WindowDragArea *m_drag;
    QWidget *m_titleView;
    QPointer<QWidget> m_source;
    QImage m_lastGrab;  // the page under the bar, at the blur's small scale
    QImage m_blurred;   // m_lastGrab blurred, scaled up to m_blurredArea as it is drawn
    QRect m_blurredArea;
    QElapsedTimer m_sinceSnapshot;
    bool m_snapshotPending = false;
};
