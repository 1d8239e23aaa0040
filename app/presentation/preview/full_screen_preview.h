#pragma once
// The preview on small windows: the previewed view fills the page under a floating close button.

#include "core/design/tappable.h"
#include "presentation/preview/preview_device.h"

#include <QImage>
#include <QPointer>
#include <QTimer>

// A 36 x 36 round button of translucent black over a blur of what lies under it, with a white close icon.
class FloatingClose : public Tappable {
    Q_OBJECT
public:
    static constexpr int kSize = 36;
    static constexpr qreal kBlurSigma = 12;
    static inline const QColor kFill = QColor(0, 0, 0, 0x8C);

    FloatingClose(QWidget *backdrop, std::function<void()> onPressed, QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void takeSnapshot();

    QPointer<QWidget> m_backdrop;
    std::function<void()> m_onPressed;
    QImage m_blurred;
    // What lies under the button is taken again at most 30 times a second.
    QTimer m_refresh;
};

// The view fills the window: below the window's own buttons when they sit over its top corner, and
// Escape (left alone by the view) closes it.
class FullScreenPreview : public View {
    Q_OBJECT
public:
    // context: whose scopes the page reads until a navigator hosts it. Without floatingClose the view
    // brings its own close button (a sample's exit action).
    FullScreenPreview(PreviewBuilder builder, std::function<void()> close, QWidget *context = nullptr,
                      QWidget *parent = nullptr, bool floatingClose = true);

    QWidget *content() const { return m_content; }
    FloatingClose *closeButton() const { return m_closeButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scopeChanged(std::type_index scope) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void place();
    void placeClose();

    std::function<void()> m_close;
    QWidget *m_holder;
    QPointer<QWidget> m_content;
    FloatingClose *m_closeButton = nullptr;
};
