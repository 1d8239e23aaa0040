#pragma once
// The live demos of the payment and module recipes: paywall, bank-transfer checkout, premium gate,
// onboarding pager, email sign-in, push notifications and a settings list. Each is built without
// arguments on canned data; none pays, signs in, notifies or stores anything.

#include "toolkit/view.h"

#include <QList>
#include <QString>

class QGridLayout;
class AnimationController;
class LarkButton;
class LarkCard;
class LarkListTile;
class LarkSegmentedControl;
class LarkSwitch;
class LarkText;
class LarkTextField;
class PageView;
class PushNotificationService;

// Plan picker, benefits and an upgrade button; starts on the yearly plan.
class PaywallRecipeDemo : public View {
    Q_OBJECT
public:
    static constexpr int kInitialPlan = 2;
    static const QStringList &benefits();

    explicit PaywallRecipeDemo(QWidget *parent = nullptr);

    int selectedPlan() const { return m_plan; }
    LarkSegmentedControl *plans() const { return m_plans; }
    LarkButton *upgradeButton() const { return m_upgrade; }

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    void apply();

    int m_plan = kInitialPlan;
    LarkText *m_title;
    LarkText *m_subtitle;
    LarkSegmentedControl *m_plans;
    QList<LarkText *> m_benefits;
    LarkButton *m_upgrade;
};

// The 150-by-150 canvas of the sample QR code.
class SampleQrView : public View {
    Q_OBJECT
public:
    explicit SampleQrView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A small ring that turns for as long as it is shown.
class CheckoutSpinner : public View {
    Q_OBJECT
public:
    explicit CheckoutSpinner(QWidget *parent = nullptr);

    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    AnimationController *m_turn;
};

// A bank-transfer checkout card with a QR code on white (in both brightnesses) that never completes.
class VietQrRecipeDemo : public View {
    Q_OBJECT
public:
    struct Row {
        QString label;
        QString value;
    };
    static const QList<Row> &rows();

    explicit VietQrRecipeDemo(QWidget *parent = nullptr);

    SampleQrView *qr() const { return m_qr; }
    QWidget *qrBox() const { return m_qrBox; }
    CheckoutSpinner *spinner() const { return m_spinner; }

private:
    SampleQrView *m_qr;
    QWidget *m_qrBox;
    CheckoutSpinner *m_spinner;
};

// A locked feature list under a grey filter until "Upgrade Premium"; a new demo starts locked.
class PremiumGateRecipeDemo : public View {
    Q_OBJECT
public:
    static const QStringList &features();
    static constexpr qreal kLockedOpacity = 0.6;

    explicit PremiumGateRecipeDemo(QWidget *parent = nullptr);

    void unlock();
    bool isUnlocked() const { return m_unlocked; }
    QWidget *list() const { return m_list; }
    QList<LarkListTile *> rows() const { return m_rows; }
    QWidget *lockCard() const { return m_card; }
    LarkButton *upgradeButton() const { return m_upgrade; }
    QWidget *activeChip() const { return m_chip; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply();
    void placeCard();

    bool m_unlocked = false;
    QWidget *m_list;
    QList<LarkListTile *> m_rows;
    QGridLayout *m_stack;
    bool m_cardOver = true;  // the card lies over the rows, not under them
    QWidget *m_card;
    LarkButton *m_upgrade;
    QWidget *m_chip;
};

// Three swipeable pages with animated dots and a Next / Get started button.
class OnboardingRecipeDemo : public View {
    Q_OBJECT
public:
    struct Page {
        QString icon;
        QString title;
        QString text;
    };
    static const QList<Page> &pages();
    static constexpr int kPagerHeight = 220;
    static constexpr std::chrono::milliseconds kNext{300};
    static constexpr std::chrono::milliseconds kBack{400};
    static constexpr std::chrono::milliseconds kDots{250};

    explicit OnboardingRecipeDemo(QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    PageView *pager() const { return m_pager; }
    LarkButton *button() const { return m_button; }
    // The dots as painted now: width and colour of each.
    QList<qreal> dotWidths() const;
    QList<QColor> dotColors() const;

private:
    void apply();

    int m_page = 0;
    PageView *m_pager;
    QWidget *m_dots;
    LarkButton *m_button;
};

// An email and password form whose button does nothing.
class AuthRecipeDemo : public View {
    Q_OBJECT
public:
    explicit AuthRecipeDemo(QWidget *parent = nullptr);

    LarkTextField *email() const { return m_email; }
    LarkTextField *password() const { return m_password; }
    LarkButton *signInButton() const { return m_signIn; }

private:
    LarkTextField *m_email;
    LarkTextField *m_password;
    LarkButton *m_signIn;
};

// On the desktop, a note that push notifications run on mobile. It holds the push service's single
// instance, as the mobile demo does, and calls nothing on it.
class PushRecipeDemo : public View {
    Q_OBJECT
public:
    static const QString &desktopText();

    explicit PushRecipeDemo(QWidget *parent = nullptr);

    PushNotificationService *service() const { return m_service; }

private:
    PushNotificationService *m_service;
    // Read only by the mobile demo.
    bool m_requested = false;
    bool m_received = false;
};

// A grouped settings list; "Haptics" flips only its own switch.
class SettingsRecipeDemo : public View {
    Q_OBJECT
public:
    explicit SettingsRecipeDemo(QWidget *parent = nullptr);

    bool haptics() const { return m_haptics; }
    QList<LarkListTile *> rows() const { return m_rows; }
    LarkSwitch *hapticsSwitch() const { return m_switch; }

private:
    void apply();

    bool m_haptics = true;
    QList<LarkListTile *> m_rows;
    LarkSwitch *m_switch;
};
