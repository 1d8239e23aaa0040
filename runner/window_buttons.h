#pragma once
// The close, minimise and zoom buttons the runner draws at the top left of its frameless window.

#include <QWidget>

class MainWindow;

class WindowButtons : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDiameter = 12;
    static constexpr int kSpacing = 8;
    static constexpr int kLeft = 20;

    explicit WindowButtons(MainWindow *window);

    // 0 close, 1 minimise, 2 zoom; -1 outside every button.
    int buttonAt(QPoint pos) const;
    QRect buttonRect(int index) const;
    // Right to left: close at the right edge, the row running leftwards.
    void setMirrored(bool mirrored);
    bool isMirrored() const { return m_mirrored; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    MainWindow *m_window;
    bool m_hovered = false;
    bool m_mirrored = false;
    int m_pressed = -1;
};
