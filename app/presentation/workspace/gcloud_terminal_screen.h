#pragma once
// The cloud terminal page, reached from the desktop sidebar; here only its heading and introduction.

#include "toolkit/view.h"

class LarkAppBar;
class QLabel;

class GcloudTerminalScreen : public View {
    Q_OBJECT
public:
    explicit GcloudTerminalScreen(QWidget *parent = nullptr);

    // Pushes the terminal page onto the navigator of the context; nothing when it has none.
    static void open(QWidget *context);

    LarkAppBar *appBar() const { return m_bar; }

protected:
    void scopeChanged(std::type_index scope) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    LarkAppBar *m_bar = nullptr;
    QWidget *m_column = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_intro = nullptr;
};
