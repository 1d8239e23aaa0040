#pragma once
// The live demos of the AI and module growth recipes: chat, writer, social login, account deletion,
// forced update, language picker and theme switcher. Each is built without arguments on canned data.

#include "core/design/tappable.h"
#include "core/design/text_editing_controller.h"
#include "core/theme_mode.h"
#include "toolkit/animated_value.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class LarkButton;
class LarkChip;
class LarkIcon;
class LarkOptionCard;
class LarkPrimaryButton;
class LarkSegmentedControl;
class LarkSkipButton;
class LarkText;
class LarkTextArea;
class LarkTextField;
class Panel;
class QTimer;
class QVBoxLayout;

// A chat thread whose one canned reply streams in three characters every 18 ms.
class AiChatDemo : public View {
    Q_OBJECT
public:
    struct Message {
        bool fromUser = false;
        QString text;
        bool operator==(const Message &) const = default;
    };

    static const QString &greeting();
    static const QString &reply();
    static const QStringList &suggestions();
    static constexpr std::chrono::milliseconds kTick{18};
    static constexpr int kStep = 3;
    static constexpr int kBubbleMaxWidth = 260;

    explicit AiChatDemo(QWidget *parent = nullptr);

    // Ignored when the trimmed text is empty or a reply is still streaming (the composer keeps its text).
    void send(const QString &text);

    const QList<Message> &thread() const { return m_thread; }
    bool isStreaming() const { return m_stream != nullptr; }
    int shownCount() const { return m_shown; }
    LarkTextField *composer() const { return m_composer; }
    QList<LarkChip *> chips() const { return m_chips; }
    QWidget *sendButton() const { return m_send; }
    // The bubbles as shown, in order.
    QList<QWidget *> bubbles() const;

signals:
    // After every change of the thread: a send, and each tick of the reply.
    void threadChanged();

private:
    void tick();
    void appendBubble(const Message &message);

    QList<Message> m_thread;
    QTimer *m_stream = nullptr;
    int m_shown = 0;
    QVBoxLayout *m_bubbles;
    LarkTextField *m_composer;
    QList<LarkChip *> m_chips;
    QWidget *m_send;
};

// Tone chips, Generate (900 ms) and the canned announcement of the tone chosen when it ends.
class AiWriterDemo : public View {
    Q_OBJECT
public:
    struct Tone {
        QString label;
        QString result;
    };
    static const QList<Tone> &tones();
    static constexpr std::chrono::milliseconds kWait{900};

    explicit AiWriterDemo(QWidget *parent = nullptr);

    // Ignored while a generation runs.
    void generate();
    void selectTone(int index);

    int selectedTone() const { return m_tone; }
    bool isGenerating() const { return m_generating; }
    const QString &result() const { return m_result; }
    LarkPrimaryButton *generateButton() const { return m_generate; }
    LarkButton *copyButton() const { return m_copy; }
    QList<LarkChip *> chips() const { return m_chips; }
    LarkTextArea *prompt() const { return m_prompt; }

signals:
    void resultChanged();

private:
    QCoro::Task<void> run();
    void apply();

    int m_tone = 0;
    bool m_generating = false;
    QString m_result;
    LarkTextArea *m_prompt;
    QList<LarkChip *> m_chips;
    LarkPrimaryButton *m_generate;
    Panel *m_resultPanel;
    LarkText *m_resultText;
    LarkButton *m_copy;
};

// A welcome screen with three sign-in buttons that only say they were tapped.
class SocialLoginDemo : public View {
    Q_OBJECT
public:
    explicit SocialLoginDemo(QWidget *parent = nullptr);

    QList<LarkButton *> buttons() const { return m_buttons; }

private:
    QList<LarkButton *> m_buttons;
};

// A danger-zone card whose button asks for "DELETE" typed exactly before it confirms.
class DeleteAccountDemo : public View {
    Q_OBJECT
public:
    static constexpr auto kConfirmWord = "DELETE";

    explicit DeleteAccountDemo(QWidget *parent = nullptr);

    // Opens the dialog on the nearest navigator; completes when it has closed.
    QCoro::Task<void> confirm();

    LarkButton *deleteButton() const { return m_button; }
    // The open dialog's text, or null when no dialog is open (it is released however the dialog closes).
    TextEditingController *dialogText() const { return m_dialogText; }

signals:
    void dialogClosed(bool confirmed);

private:
    LarkButton *m_button;
    QPointer<TextEditingController> m_dialogText;
};

// The dialog of DeleteAccountDemo: the typed word enables "Delete".
class DeleteAccountDialog : public View {
    Q_OBJECT
public:
    // The text is not owned; the dialog mirrors its field into it.
    explicit DeleteAccountDialog(TextEditingController *text, QWidget *parent = nullptr);

    LarkTextField *field() const { return m_field; }
    LarkButton *cancelButton() const { return m_cancel; }
    LarkButton *confirmButton() const { return m_confirm; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void firstShown() override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void apply();
    void close(bool confirmed);

    QPointer<TextEditingController> m_text;
    LarkTextField *m_field;
    LarkButton *m_cancel;
    LarkButton *m_confirm;
};

// The optional-update, forced-update and maintenance panels, picked by a segmented control.
class ForceUpdateDemo : public View {
    Q_OBJECT
public:
    struct Mode {
        QString segment;
        QString icon;
        QString title;
        QString body;
        QString action;
        QString skip;  // empty for none
    };
    static const QList<Mode> &modes();

    explicit ForceUpdateDemo(QWidget *parent = nullptr);

    void selectMode(int index);
    int selectedMode() const { return m_mode; }
    LarkSegmentedControl *segments() const { return m_segments; }
    LarkPrimaryButton *actionButton() const { return m_action; }
    LarkSkipButton *skipButton() const { return m_skip; }
    LarkText *title() const { return m_title; }

private:
    void apply();

    int m_mode = 0;
    LarkSegmentedControl *m_segments;
    LarkIcon *m_icon;
    LarkText *m_title;
    LarkText *m_body;
    LarkPrimaryButton *m_action;
    LarkSkipButton *m_skip;
};

// Five language cards and a greeting in the chosen one; the app's own language stays.
class LanguagePickerDemo : public View {
    Q_OBJECT
public:
    struct Language {
        QString flag;
        QString name;
        QString greeting;
    };
    static const QList<Language> &languages();

    explicit LanguagePickerDemo(QWidget *parent = nullptr);

    void selectLanguage(int index);
    int selectedLanguage() const { return m_language; }
    LarkText *greeting() const { return m_greeting; }
    QList<LarkOptionCard *> cards() const { return m_cards; }

private:
    void apply();

    int m_language = 0;
    LarkText *m_greeting;
    QList<LarkOptionCard *> m_cards;
};

struct ThemeOptionConfig {
    ThemeMode mode = ThemeMode::system;
    QString label{};
    QString icon{};
    bool selected = false;
    std::function<void()> onTap{};
};

// One preview card of the theme switcher, in the fixed light and dark palettes, never the app's own.
// Its border follows the selection over 200 ms.
class ThemeOption : public Tappable, public Configurable<ThemeOptionConfig> {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 96;
    static constexpr std::chrono::milliseconds kDuration{200};

    explicit ThemeOption(ThemeOptionConfig config = {}, QWidget *parent = nullptr);

    // The border as painted now.
    QColor borderColor() const;
    qreal borderWidth() const;
    QRect cardRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const ThemeOptionConfig &previous) override;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    AnimatedValue<double> m_selected;
};

// Three preview cards bound both ways to the app's real theme mode.
class ThemeSwitcherDemo : public View {
    Q_OBJECT
public:
    explicit ThemeSwitcherDemo(QWidget *parent = nullptr);

    QList<ThemeOption *> options() const { return m_options; }

private:
    void apply();

    QList<ThemeOption *> m_options;
};
