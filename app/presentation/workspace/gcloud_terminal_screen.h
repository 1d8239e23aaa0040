#pragma once
// The full "gcloud terminal" page: heading, status card and a large terminal on the page's own console
// (created with the page, disposed of with it). Inside the sandbox: the manual note instead.

#include "toolkit/view.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class GcloudConsole;
class GcloudManualNote;
class GcloudStatusCard;
class GcloudTerminal;
class LarkAppBar;
class LarkSubtitle;
class QScrollArea;
class TwoToneHeading;

class GcloudTerminalScreen : public View {
    Q_OBJECT
public:
    explicit GcloudTerminalScreen(QWidget *parent = nullptr);
    ~GcloudTerminalScreen() override;

    // Pushes the page onto the context's navigator; completes when it is popped (at once without one).
    static QCoro::Task<void> open(QWidget *context);
    // The window's height less 420, kept in 280..640.
    static int terminalHeightFor(int windowHeight);
    // Asked before the page pops: true when nothing runs; else it asks whether to stop the command
    // (and pops when the user says so) and keeps the page for now.
    bool mayLeave();

    LarkAppBar *appBar() const { return m_bar; }
    GcloudConsole *console() const { return m_console; }
    GcloudStatusCard *statusCard() const { return m_card; }
    GcloudTerminal *terminal() const { return m_terminal; }
    GcloudManualNote *manualNote() const { return m_note; }
    LarkSubtitle *subtitle() const { return m_subtitle; }

protected:
    void scopeChanged(std::type_index scope) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();
    QCoro::Task<void> detectThenFocus();
    QCoro::Task<void> askToLeave();
    void focusCommandLineIfUntouched();

    GcloudConsole *m_console = nullptr;
    LarkAppBar *m_bar = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    TwoToneHeading *m_heading = nullptr;
    LarkSubtitle *m_subtitle = nullptr;
    GcloudStatusCard *m_card = nullptr;
    GcloudTerminal *m_terminal = nullptr;
    GcloudManualNote *m_note = nullptr;
    // Where the focus was when the page was made: the sidebar entry or button that opened it.
    QPointer<QWidget> m_openerFocus;
    bool m_askingToLeave = false;
};
