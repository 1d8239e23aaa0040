#pragma once
// A small dark terminal on a GcloudConsole: the echo log, one typed command at a time, history on the
// arrow keys, completion offers in a pop-up above the input, and quick commands that only fill the
// input. Always dark. The console belongs to the embedding view; the terminal only follows it.

#include "data/services/gcloud/gcloud_completion.h"
#include "toolkit/view.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

class GcloudConsole;
class QFont;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class LarkChip;

namespace gcloud_terminal_detail {
class TermButton;
class OffersPopup;
class LogView;
}

class GcloudTerminal : public View {
    Q_OBJECT
public:
    static constexpr int maxOffers = 6;
    static const QStringList defaultQuickCommands;
    static QStringList fontFamilies();
    // An offer's detail as the pop-up shows it in that much room: whole when it fits, else elided.
    static QString shownDetail(const QString &detail, const QFont &font, qreal room);

    explicit GcloudTerminal(GcloudConsole *console, int height, bool busy = false,
                            QStringList quickCommands = defaultQuickCommands, QWidget *parent = nullptr);
    ~GcloudTerminal() override;

    void setConsole(GcloudConsole *console);
    GcloudConsole *console() const { return console_; }
    void setBusy(bool busy);
    bool busy() const { return busy_; }
    void setTerminalHeight(int height);
    int terminalHeight() const { return height_; }

    bool canType() const;
    bool popupOpen() const;
    // Esc belongs to the terminal while its pop-up is open or a command runs, not to the page.
    bool takesEscape() const;
    const QList<GcloudCompletion> &offers() const { return offers_; }
    int selectedOffer() const { return selected_; }
    std::optional<int> historyCursor() const { return historyCursor_; }

    QLineEdit *input() const { return input_; }
    // Puts the cursor in the command line once it can be typed into (the console may have changed
    // before this view has followed it).
    void focusCommandLine();
    QPlainTextEdit *logView() const;
    QLabel *titleLabel() const { return title_; }
    QWidget *stopButton() const;
    QWidget *clearButton() const;
    QWidget *runButton() const;
    QWidget *popup() const;
    QWidget *box() const { return box_; }
    QList<LarkChip *> chips() const { return chips_; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void suggest(bool force = false);
    void onConsole();
    // By value: setting the text renews the offers, which may own the one passed in.
    void fill(QString text, bool suggestOffers = true);
    void accept(const GcloudCompletion &offer);
    void submit();
    bool onKey(QKeyEvent *event);
    void refresh();
    void syncLog();
    void placePopup();

    QPointer<GcloudConsole> console_;
    QMetaObject::Connection consoleConnection_;
    int height_;
    bool busy_;
    QStringList quickCommands_;

    std::optional<int> historyCursor_;
    QList<GcloudCompletion> offers_;
    int selected_ = -1;
    bool dismissed_ = false;
    QString lastText_;

    QWidget *box_ = nullptr;
    QLabel *title_ = nullptr;
    gcloud_terminal_detail::TermButton *stop_ = nullptr;
    gcloud_terminal_detail::TermButton *clear_ = nullptr;
    gcloud_terminal_detail::LogView *log_ = nullptr;
    QLabel *prompt_ = nullptr;
    QLineEdit *input_ = nullptr;
    gcloud_terminal_detail::TermButton *run_ = nullptr;
    gcloud_terminal_detail::OffersPopup *popup_ = nullptr;
    QWidget *chipRow_ = nullptr;
    QList<LarkChip *> chips_;
};
