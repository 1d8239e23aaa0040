// The settings pages of the account and pairing: the language page (following the system, and on
// Traditional Chinese), the data-mode block and its dialog, the account block's four looks and its
// confirmation, the QR scanner over a still frame (hint, busy, error, camera error) and the pair
// dialogs. Each at the sidebar layout's pane width (1016, a 1280 window less the sidebar) where it
// fills a page, and at 400 x 760; Arabic where the direction changes the layout.
#include "gallery_section.h"
#include "gallery_session.h"
#include "gallery_widgets.h"

#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "data/services/push_notification_service.h"
#include "presentation/settings/account_section.h"
#include "presentation/settings/data_mode_info_dialog.h"
#include "presentation/settings/data_mode_section.h"
#include "presentation/settings/language_screen.h"
#include "presentation/settings/pair_flow.h"
#include "presentation/settings/pair_scan_screen.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/screen_metrics.h"

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>
#include <QVBoxLayout>

namespace {

// Builds settings pages, blocks and dialogs in fixed states and registers them as five gallery
// sections. A page or block is first put into its state, then wrapped in a window that carries its
// own size, metrics and, if asked, language. Dialogs take another path: a navigator goes into such
// a window, gets an empty home page, and the dialog is opened on that page by a coroutine nobody
// waits for. The registrations stand below the constants they use, since objects in one source
// file are constructed from top to bottom.
const QSize kSettingsPagesPane(1016, 700);
const QSize kSettingsPagesCompact(400, 760);

// A stand-in window of a fixed size with its own screen metrics, optionally in another language.
QWidget *settingsPagesWindow(QSize size, QWidget *page, const QString &language = {})
{
    // The metrics are given the same size as the window, so a page that asks for them sees 400 x
    // 760 and not the size of the gallery around it.
    auto *w = new QWidget;
    w->setFixedSize(size);
    ScreenMetrics::attach(w, ScreenMetrics{QSizeF(size), {}, {}, {}});
    if (!language.isEmpty()) {
        // An empty tag skips this block and attaches no locale. A given tag sets the locale, but
        // the direction is flipped for "ar" alone: "zh-Hant" changes the language and stays left
        // to right. Another right-to-left language would need its own case here.
        const Locale locale = LocaleController::fromLanguageTag(language);
        L10nContext::attach(w, locale);
        if (language == QLatin1String("ar"))
            w->setLayoutDirection(Qt::RightToLeft);
    }
    // Without margins the page fills the whole window, so its width equals the width in the
    // metrics. Adding it to the layout also makes the window its parent and owner.
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page);
    return w;
}

// Puts a caption and its window into a column of their own, so the pair can stand in a row or a
// section as one widget.
QWidget *settingsPagesCaptioned(const QString &caption, QWidget *w)
{
    return galleryColumn({new GalleryCaption(caption), w});
}

// A navigator over an empty page, with a dialog opened on it by `open`.
QWidget *dialogWindow(QSize size, std::function<void(QWidget *)> open, const QString &language = {})
{
    // The navigator is placed in its window before anything is pushed, so the home page and the
    // dialog are built under a parent that already has its metrics, language and direction.
    auto *nav = new Navigator;
    auto *w = settingsPagesWindow(size, nav, language);
    QWidget *home = nullptr;
    // The builder writes to the local `home` by reference, so it has to run before push returns.
    // If it ran later, open would be handed null and the builder would write to a variable that is
    // gone. The task's result is not used.
    QCoro::Task<QVariant> first = nav->push(Route::page([&home] { return home = new QWidget; }));
    Q_UNUSED(first);
    // Called last, since the dialog needs an existing page to open on. The callback must return
    // without waiting for the dialog to close, or the window would never be handed back to the
    // section.
    open(home);
    return w;
}

// The language page with the choice fixed, whatever the app-wide choice is.
QWidget *languagePage(std::optional<Locale> chosen)
{
    // An empty optional stands for following the system, and a locale for a language picked by the
    // user. The pinned choice is separate from the window's language, so the sections pass both,
    // as in Locale("ar") here and "ar" to the window.
    auto *page = new LanguageScreen;
    page->pinChoice(std::move(chosen));
    return page;
}

// What the camera sees: a desk with a workspace QR code held up in the middle.
QImage fixtureFrame()
{
    // A new QImage has undefined pixels. The gradient fill further down covers the whole 640 x 480
    // frame, so none of them remain.
    QImage frame(640, 480, QImage::Format_RGB32);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient light(0, 0, 640, 480);
    light.setColorAt(0, QColor(0x8C, 0x7B, 0x6B));
    light.setColorAt(1, QColor(0x3B, 0x33, 0x2E));
    p.fillRect(frame.rect(), light);
    // A phone showing the code.
    p.translate(320, 240);
    // The origin was moved to the middle of the frame first, so the phone turns about its own
    // centre, 6 degrees counterclockwise. From here on coordinates are relative to that centre:
    // the body runs from -110 to 110 across and from -190 to 190 down.
    p.rotate(-6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1C, 0x1C, 0x1E));
    p.drawRoundedRect(QRectF(-110, -190, 220, 380), 28, 28);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-98, -170, 196, 340), 18, 18);
    // With no margin and a requested size of 0 x 0, the matrix has one cell per QR module and no
    // quiet zone. The light border a reader needs comes from the white screen drawn before it.
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                      .setMargin(0)
                                      .encode(std::string("https://app.example.com/pair?t=pair_Zx81kQm2"), 0, 0);
    // The code is 150 units wide whatever its module count: 25 modules would give 6 units each. It
    // spans -75 to 75 across, which leaves 23 units of white on both sides of the 196 wide screen.
    // A longer text makes more and smaller modules.
    const qreal module = 150.0 / bits.width();
    p.setBrush(Qt::black);
    // Only dark modules are drawn. They are 0.2 units larger than their pitch, so neighbours
    // overlap and the antialiased, rotated edges show no light seams between them.
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            if (bits.get(x, y))
                p.drawRect(QRectF(-75 + x * module, -95 + y * module, module + 0.2, module + 0.2));
    return frame;
}

QWidget *scanner(QSize size, bool busy, std::optional<QString> error, std::optional<QString> cameraError,
                 const QString &language = {})
{
    auto *screen = new PairScanScreen;
    // The still frame and the state are set before the screen goes into its window. Busy, error
    // and camera error are independent arguments, and an empty optional means that the message is
    // absent.
    screen->showStill(fixtureFrame(), busy, std::move(error), std::move(cameraError));
    return settingsPagesWindow(size, screen, language);
}

// The settings-page column a block sits in.
QWidget *block(int width, QWidget *content, const QString &language = {})
{
    // The stretch takes up spare height, so the content stays at the top of the page and isn't
    // pulled taller.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 16);
    column->addWidget(content);
    column->addStretch(1);
    auto *w = settingsPagesWindow(QSize(width, 260), page, language);
    // Replaces the provisional height of 260 once the content sits in its window, with the
    // language attached. The margins take 28 of the 40 extra units and the stretch gets the other
    // 12: a hint of 180 gives a window 220 high. The attached metrics keep the height of 260.
    w->setFixedHeight(content->sizeHint().height() + 40);
    return w;
}

// Shows the account block with a given user and flags. An empty `me` with querying set is the
// waiting look, and without it the signed-out one.
QWidget *account(int width, std::optional<Me> me, bool querying, bool busy)
{
    auto *section = new AccountSection;
    section->showFixture(std::move(me), querying, busy);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 16);
    column->addWidget(section);
    column->addStretch(1);
    // Moving from a std::optional leaves it engaged, so this still tells signed in (276 high) from
    // signed out or waiting (120 high). Only its presence may be read here, as the value inside
    // has been moved from.
    return settingsPagesWindow(QSize(width, me ? 276 : 120), page);
}

// Converting this constant to the optional parameter copies it, so the moves inside `account`
// don't touch it and several windows can use it.
const Me kSettingsPagesAnn{QStringLiteral("u-1"), QStringLiteral("ann.nguyen+larkspan-studio@example-company.com")};

const GalleryRegistration language(QStringLiteral("settings-language"), 1200, [] {
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Language page"), true),
         settingsPagesCaptioned(QStringLiteral("Following the system, pane 1016 x 700"), settingsPagesWindow(kSettingsPagesPane, languagePage(std::nullopt))),
         galleryRow({settingsPagesCaptioned(QStringLiteral("zh-Hant chosen, 400 x 760"),
                               settingsPagesWindow(kSettingsPagesCompact, languagePage(Locale("zh", "Hant")), QStringLiteral("zh-Hant"))),
                     settingsPagesCaptioned(QStringLiteral("Arabic, 400 x 760"),
                               settingsPagesWindow(kSettingsPagesCompact, languagePage(Locale("ar")), QStringLiteral("ar")))},
                    32)},
        24);
});

// A widget can have one parent, so every window here gets a new DataModeSection.
const GalleryRegistration dataMode(QStringLiteral("settings-data-mode"), 1201, [] {
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Data mode"), true),
         settingsPagesCaptioned(QStringLiteral("Section, pane column 760"), block(760, new DataModeSection)),
         galleryRow({settingsPagesCaptioned(QStringLiteral("Section, 400"), block(400, new DataModeSection)),
                     settingsPagesCaptioned(QStringLiteral("Arabic, 400"), block(400, new DataModeSection, QStringLiteral("ar")))},
                    32),
         galleryRow({settingsPagesCaptioned(QStringLiteral("Dialog, pane 1016 x 700"),
                               dialogWindow(kSettingsPagesPane, [](QWidget *home) {
                                   // The dialog's task is handed over and not awaited, so this
                                   // callback returns while the dialog stays open for the picture.
                                   fireAndForget(DataModeInfoDialog::show(home), QStringLiteral("gallery"));
                               })),
                     settingsPagesCaptioned(QStringLiteral("Dialog, 400 x 480 (scrolls)"),
                               dialogWindow(QSize(400, 480), [](QWidget *home) {
                                   fireAndForget(DataModeInfoDialog::show(home), QStringLiteral("gallery"));
                               }))},
                    32)},
        24);
});

const GalleryRegistration accountBlock(QStringLiteral("settings-account"), 1202, [] {
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Account"), true),
         galleryRow({settingsPagesCaptioned(QStringLiteral("Waiting"), account(400, std::nullopt, true, false)),
                     settingsPagesCaptioned(QStringLiteral("Signed out"), account(400, std::nullopt, false, false))},
                    32),
         galleryRow({settingsPagesCaptioned(QStringLiteral("Signed in, 760"), account(760, kSettingsPagesAnn, false, false)),
                     settingsPagesCaptioned(QStringLiteral("Busy, 400"), account(400, kSettingsPagesAnn, false, true))},
                    32),
         settingsPagesCaptioned(QStringLiteral("Deletion confirmation, 400 x 760"),
                   dialogWindow(kSettingsPagesCompact, [](QWidget *home) {
                       // The page is passed as a parameter and not captured. A coroutine copies
                       // its parameters into its own frame, while captures stay in the lambda
                       // object, a temporary that is gone after this statement although the
                       // coroutine is still suspended.
                       fireAndForget([](QWidget *h) -> QCoro::Task<void> {
                           // The named task lives in the coroutine's frame for as long as the
                           // dialog is open. The answer is dropped, so pressing a button in the
                           // gallery deletes nothing here.
                           QCoro::Task<bool> asking = AccountSection::confirmDeletion(h);
                           co_await std::move(asking);
                       }(home), QStringLiteral("gallery"));
                   }))},
        24);
});

// After the alert watch found the session refused: a section of its own, since the state is the
// app's one push service's for as long as the section is shown.
const GalleryRegistration expiredAccount(QStringLiteral("settings-account-expired"), 1205, [] {
    // The blocks get the same arguments as the signed-out one in the account section, so a
    // different look can come only from the session state set around this builder. The widgets
    // must therefore be made inside the lambda, not before the call.
    return whileSessionExpired([] {
        return galleryColumn(
            {new GalleryCaption(QStringLiteral("Account, session expired"), true),
             galleryRow({settingsPagesCaptioned(QStringLiteral("Session expired, 400"), account(400, std::nullopt, false, false)),
                         settingsPagesCaptioned(QStringLiteral("Session expired, 760"), account(760, std::nullopt, false, false))},
                        32)},
            24);
    });
});

const GalleryRegistration pairing(QStringLiteral("settings-pairing"), 1203, [] {
    // Makes the callback that dialogWindow expects, for a given inviter. The section uses it
    // twice, with an empty string for no inviter and with a name.
    const auto confirm = [](QString inviter) {
        // Captured by copy, because the returned callback is called after `inviter` has gone out
        // of scope.
        return [inviter](QWidget *home) {
            // Page and inviter go in as parameters, so the suspended coroutine holds its own
            // copies after the callback has returned.
            fireAndForget([](QWidget *h, QString by) -> QCoro::Task<void> {
                QCoro::Task<std::optional<bool>> asking = PairFlow::confirm(h, QStringLiteral("Acme Studio"), by);
                co_await std::move(asking);
            }(home, inviter), QStringLiteral("gallery"));
        };
    };
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Pairing"), true),
         settingsPagesCaptioned(QStringLiteral("Scanning, pane 1016 x 700"), scanner(kSettingsPagesPane, false, std::nullopt, std::nullopt)),
         galleryRow({settingsPagesCaptioned(QStringLiteral("Scanning"), scanner(kSettingsPagesCompact, false, std::nullopt, std::nullopt)),
                     settingsPagesCaptioned(QStringLiteral("Checking"), scanner(kSettingsPagesCompact, true, std::nullopt, std::nullopt)),
                     settingsPagesCaptioned(QStringLiteral("Error"),
                               scanner(kSettingsPagesCompact, false, QStringLiteral("This invitation was used"), std::nullopt)),
                     settingsPagesCaptioned(QStringLiteral("Signed out"),
                               scanner(kSettingsPagesCompact, false,
                                       QStringLiteral("Sign in first: sales alerts reach this computer through your "
                                                      "account while Larkspan is open."),
                                       std::nullopt)),
                     settingsPagesCaptioned(QStringLiteral("No camera"),
                               scanner(kSettingsPagesCompact, false, std::nullopt, QStringLiteral("unsupported"))),
                     settingsPagesCaptioned(QStringLiteral("Arabic"),
                               scanner(kSettingsPagesCompact, false, std::nullopt, std::nullopt, QStringLiteral("ar")))},
                    24),
         galleryRow({settingsPagesCaptioned(QStringLiteral("Signed out: sign in first"),
                                            dialogWindow(kSettingsPagesCompact, [](QWidget *home) {
                                                // Also a lambda without captures, for the same
                                                // reason: its frame has to outlive this statement.
                                                fireAndForget([](QWidget *h) -> QCoro::Task<void> {
                                                    QCoro::Task<bool> offering = PairFlow::offerSignIn(h);
                                                    co_await std::move(offering);
                                                }(home), QStringLiteral("gallery"));
                                            })),
                     settingsPagesCaptioned(QStringLiteral("Confirmation"), dialogWindow(kSettingsPagesCompact, confirm(QString()))),
                     settingsPagesCaptioned(QStringLiteral("Confirmation, invited"),
                               dialogWindow(kSettingsPagesCompact, confirm(QStringLiteral("Ann Nguyen")))),
                     settingsPagesCaptioned(QStringLiteral("Device added, with a code"),
                               dialogWindow(kSettingsPagesCompact, [](QWidget *home) {
                                   fireAndForget(PairFlow::showPaired(home, QStringLiteral("Acme Studio"),
                                                                      QStringLiteral("DEV-7Q2")),
                                                 QStringLiteral("gallery"));
                               }))},
                    24)},
        24);
});

}  // namespace
