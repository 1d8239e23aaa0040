/*
 * Shows each sample app as a store card with a live miniature. A card gets its app widget once,
 * plus a Texts function; rebuild() calls that function, keeps the result in m_shown and makes a
 * new text column from it, while the preview and its app stay. Clicks run the closures in m_shown,
 * which opener() and copier() tie to the card through a QPointer. openSample() then picks the
 * device preview or a full-screen route. A change of language or of the wide or narrow form leads
 * back to rebuild(), which ends in relayout().
 */
#include "presentation/store/sample_showcase.h"

#include "core/design/lark_button.h"
#include "core/design/lark_overline.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "presentation/preview/device_frame.h"
#include "presentation/preview/device_preview.h"
#include "presentation/preview/full_screen_preview.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/debt_wise_design_prompt.h"
#include "presentation/samples/ember_tide/ember_tide_app.h"
#include "presentation/samples/ember_tide/ember_tide_app_prompt.h"
#include "presentation/samples/ember_tide/ember_tide_design_prompt.h"
#include "presentation/page/lark_layout.h"
#include "presentation/store/sample_design_pages.h"
#include "presentation/skills/copy_text.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/scaled_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/tooltip.h"
#include "toolkit/wrap_layout.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace store {

namespace {

TextStyle tagStyle() { return larkTextStyle(12, 700, 0.2, 1.3); }

// The preview is one button to assistive technology: the running sample's own tree stays out.
class PreviewAccessible : public QAccessibleWidget {
public:
    explicit PreviewAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name != pressAction())
            return;
        // Sent straight to the widget, because a preview without focus gets no keys from the
        // keyboard; keyPressEvent() treats Space like a click. sendEvent() returns after delivery,
        // so the event can live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &press);
    }
};

QAccessibleInterface *previewAccessible(const QString &, QObject *object)
{
    // Qt may ask the factory about any object; null leaves those that are not previews to the
    // other factories.
    if (auto *preview = qobject_cast<SamplePreview *>(object))
        return new PreviewAccessible(preview);
    return nullptr;
}

// Circle of 28 with a 1-point line border.
class SwatchView : public QWidget {
public:
    SwatchView(const Swatch &swatch, QWidget *parent = nullptr) : QWidget(parent), m_color(swatch.color)
    {
        setObjectName(QStringLiteral("swatch"));
        setFixedSize(28, 28);
        Tooltip::attach(this, swatchTooltip(swatch));
        followTheme(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(lark(this).line, 1));
        p.setBrush(m_color);
        // Moving in half a point on each side centres the 1-point pen on a 27-point ellipse, so
        // the outer edge comes to exactly 28 and is not clipped.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QColor m_color;
};

LarkButton *button(const QString &name, const QString &label, const QString &icon, LarkButtonVariant variant,
                   LarkButtonSize size, std::function<void()> onTap, bool expand = false)
{
    LarkButtonConfig c;
    c.label = label;
    c.leadingIcon = icon;
    c.variant = variant;
    c.size = size;
    c.onTap = std::move(onTap);
    c.expand = expand;
    auto *b = new LarkButton(c);
    b->setObjectName(name);
    return b;
}

// Fire-and-forget openers for the card's buttons: the card may go while the sample is open.
std::function<void()> opener(QWidget *context, QString title, SampleBuilder builder)
{
    // A weak pointer: the closure does nothing once the card is deleted. Title and builder are
    // copied in, so they do not depend on the caller.
    QPointer<QWidget> ctx(context);
    return [ctx, title, builder] {
        if (ctx)
            fireAndForget(openSample(ctx, title, builder), QStringLiteral("open sample"));
    };
}

std::function<void()> copier(QWidget *context, std::function<const QString &()> text, QString message)
{
    QPointer<QWidget> ctx(context);
    return [ctx, text, message] {
        if (ctx)
            copy(ctx, text(), message);
    };
}

}  // namespace

// Title and builder are taken by value, so the coroutine keeps its own copies while suspended;
// context is used only before the first co_await, so it may be deleted while the sample is open.
QCoro::Task<void> openSample(QWidget *context, QString title, SampleBuilder builder)
{
    Navigator *root = Navigator::rootOf(context);
    if (!root)
        co_return;
    // The window decides, not the pane the card sits in: the root navigator spans the window.
    if (LarkLayout::useSidebar(root)) {
        QCoro::Task<void> previewing = DevicePreview::open(
            root, [builder](QWidget *, std::function<void()>) { return builder({}); }, std::move(title));
        co_await std::move(previewing);
        co_return;
    }
    // The exit action needs the route, which does not exist until its builder has been passed in.
    // The closure therefore captures this shared slot while it is empty, and the slot is filled
    // before the push, where route is moved away. Being a QPointer, it reads null after the route
    // is deleted.
    auto self = std::make_shared<QPointer<Route>>();
    QPointer<Navigator> scopes = root;
    std::unique_ptr<Route> route = Route::fullScreenDialog(
        [builder, self, scopes] {
            const auto exit = [self] {
                Route *r = self->data();
                // pop() acts on the navigator's top page, so the exit action does nothing while
                // another page covers this one.
                if (r && r->isCurrent() && r->navigator())
                    r->navigator()->pop();
            };
            // The sample brings its own close button: its exit action.
            return new FullScreenPreview([builder](QWidget *, std::function<void()> onExit) { return builder(onExit); },
                                         exit, scopes.data(), nullptr, false);
        },
        QStringLiteral("sample"));
    *self = route.get();
    QCoro::Task<QVariant> pushing = root->push(std::move(route));
    co_await std::move(pushing);
}

QString swatchTooltip(const Swatch &swatch)
{
    // Drops the alpha byte; the padding to six digits below keeps leading zeros, so 0xFF054236
    // named Principal gives "Principal  #054236".
    const QRgb rgb = swatch.color.rgb() & 0xFFFFFF;
    return swatch.name + QStringLiteral("  #") + QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

Tag::Tag(const QString &text, QColor LarkColors::*token, QWidget *parent) : View(parent), m_text(text), m_token(token)
{
    setObjectName(QStringLiteral("tag"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void Tag::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QFont Tag::textFont() const { return tagStyle().font(font()); }

// The token points to a member of the theme's colours and is not a colour itself, so each paint
// reads the current theme's value; null marks a neutral tag.
QColor Tag::textColor() const { return m_token ? lark(this).*m_token : lark(this).inkMuted; }

QColor Tag::fillColor() const
{
    if (!m_token)
        return Qt::transparent;
    QColor c = lark(this).*m_token;
    // Scales the colour's own alpha instead of replacing it: an opaque 1.0 becomes 0.12, and 0.5
    // becomes 0.06.
    c.setAlphaF(c.alphaF() * 0.12);
    return c;
}

QSize Tag::sizeHint() const
{
    const QFont f = textFont();
    const qreal w = QFontMetricsF(f).horizontalAdvance(m_text);
    const qreal h = tagStyle().lineHeight(f);
    // Adds 10 at each side and 5 above and below, the same insets paintEvent() takes off for the
    // text, so the two must change together. Rounding up leaves room for fractional widths: a text
    // 41.3 wide with a line height of 15.6 gives 62 by 26.
    return QSize(int(std::ceil(w)) + 20, int(std::ceil(h)) + 10);
}

void Tag::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_token) {
        p.setPen(Qt::NoPen);
        p.setBrush(fillColor());
    } else {
        p.setPen(QPen(lark(this).line, 1));
        p.setBrush(Qt::NoBrush);
    }
    p.drawRoundedRect(box, 12, 12);
    p.setFont(textFont());
    p.setPen(textColor());
    p.drawText(QRectF(rect()).adjusted(10, 5, -10, -5), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

Palette::Palette(const QList<Swatch> &swatches, const QString &typeLine, QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("palette"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const Swatch &s : swatches) {
        auto *view = new SwatchView(s);
        row->addWidget(view, 0, Qt::AlignVCenter);
        row->addSpacing(8);
        m_swatches << view;
    }
    // Together with the 8 after each swatch this leaves 12 before the type line: five swatches
    // take 5 * (28 + 8) + 4 = 184.
    row->addSpacing(4);
    LarkTextConfig line{{LarkTextSpan{typeLine, tagStyle(), &LarkColors::inkSubtle}}};
    line.wrap = false;
    line.elide = true;
    m_typeLine = new LarkText(line);
    m_typeLine->setObjectName(QStringLiteral("typeLine"));
    // The ignored width lets the line take whatever is left and be elided; otherwise its full text
    // width would count in the palette's size and could widen the card.
    m_typeLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_typeLine, 1, Qt::AlignVCenter);
}

SamplePreview::SamplePreview(QWidget *app, std::function<void()> onOpen, QWidget *parent)
    : View(parent), m_onOpen(std::move(onOpen))
{
    // A function-local static runs its initialiser once, so the first preview registers the
    // factory for the whole program.
    static const bool installed = [] {
        QAccessible::installFactory(previewAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("samplePreview"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    m_frame = new DeviceFrame(app, DeviceFrameConfig{PreviewDevice::phone, false, {}, kMaxWidth}, this);
    // A live miniature: pointer events reach this view, keys and focus never reach the sample.
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frame->setFocusPolicy(Qt::NoFocus);
    m_frame->host()->setFocusPolicy(Qt::NoFocus);
    m_frame->host()->setInteractive(false);
    setFixedSize(m_frame->sizeHint());
    placeFrame();
}

void SamplePreview::drawFrameOn(QWidget *surface)
{
    m_surface = surface;
    // Qt hides a widget when its parent changes, so visibility has to be set again at the end.
    m_frame->setParent(surface);
    m_frame->lower();
    placeFrame();
    // Before the surface is shown, the frame is marked visible so that it appears with it; on a
    // surface already showing, it follows this view's own visibility.
    m_frame->setVisible(isVisible() || !surface->isVisible());
}

void SamplePreview::placeFrame()
{
    // Room for the device's soft shadow (20 down, 40 blur at full size), kept even so the device stays centred.
    const QMargins room(24, 36, 24, 36);
    if (!m_frame)
        return;
    // Until drawFrameOn() has moved the frame, it is a child of this view and simply fills it.
    if (!m_surface || m_frame->parentWidget() != m_surface) {
        m_frame->setGeometry(rect());
        return;
    }
    // The place is in the surface's coordinates, because the frame is now the surface's child. A
    // preview at (50, 60) of 208 by 400 puts the frame at (26, 24) with a size of 256 by 472.
    const QRect place(mapTo(m_surface, QPoint(0, 0)), size());
    m_frame->setGeometry(place.marginsAdded(room));
}

void SamplePreview::moveEvent(QMoveEvent *event)
{
    View::moveEvent(event);
    // Qt does not carry a frame on the surface along with this view, so a move must place it
    // again.
    placeFrame();
}

void SamplePreview::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    placeFrame();
}

void SamplePreview::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    placeFrame();
    if (m_frame)
        m_frame->show();
}

void SamplePreview::hideEvent(QHideEvent *event)
{
    View::hideEvent(event);
    // As the surface's child the frame would stay on screen after this view hides, so it is hidden
    // by hand, and showEvent() shows it again. A frame still parented here disappears with the
    // view.
    if (m_frame && m_surface && m_frame->parentWidget() == m_surface)
        m_frame->hide();
}

QWidget *SamplePreview::app() const { return m_frame ? m_frame->child() : nullptr; }

void SamplePreview::setLabel(const QString &label) { setAccessibleName(label); }

QSize SamplePreview::sizeHint() const
{
    return QSize(int(kMaxWidth), m_frame ? m_frame->sizeHint().height() : 0);
}

void SamplePreview::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    View::mousePressEvent(event);
}

void SamplePreview::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        // A press that began here opens the sample only if the button is also released inside;
        // dragging out first cancels it.
        if (rect().contains(event->position().toPoint()) && m_onOpen) {
            // Called through a copy, so the function object stays alive even if opening deletes
            // this view; no member is touched after the call.
            const std::function<void()> open = m_onOpen;
            open();
        }
        return;
    }
    View::mouseReleaseEvent(event);
}

void SamplePreview::keyPressEvent(QKeyEvent *event)
{
    // Only the accessible press action sends keys here: the preview never takes focus.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && m_onOpen) {
        event->accept();
        const std::function<void()> open = m_onOpen;
        open();
        return;
    }
    View::keyPressEvent(event);
}

SampleShowcase::SampleShowcase(QWidget *app, Texts texts, QWidget *parent)
    : StyledCard(StyledCardConfig{nullptr, QMargins(20, 20, 20, 20)}, parent), m_texts(std::move(texts))
{
    setObjectName(QStringLiteral("sampleShowcase"));
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("showcaseBody"));
    // Reads m_shown at the click, since it is still empty here and is replaced by each rebuild().
    m_preview = new SamplePreview(app, [this] {
        if (m_shown.onOpenApp)
            m_shown.onOpenApp();
    }, m_body);
    // The order matters: the body becomes the card's content first, so that the preview sits below
    // the card when drawFrameOn() maps positions to it. rebuild() comes last because it needs both
    // the body and the preview.
    StyledCardConfig card = config();
    card.content = m_body;
    setConfig(card);
    m_preview->drawFrameOn(this);
    rebuild();
}

bool SampleShowcase::wideFor(const QWidget *context)
{
    return ScreenMetrics::of(context).size.width() >= kWideFrom;
}

void SampleShowcase::rebuild()
{
    m_shown = m_texts ? m_texts(this) : SampleShowcaseConfig{};
    m_builtFor = l10n(this).localeName();
    m_wide = wideFor(this);
    m_preview->setLabel(l10n(this).storeOpenSample(m_shown.title));

    if (m_column) {
        // Hidden at once but deleted later, so a rebuild started from inside the old column does
        // not destroy a widget that is still handling an event.
        m_column->hide();
        m_column->deleteLater();
    }
    m_features.clear();
    m_copies.clear();
    m_column = new QWidget(m_body);
    m_column->setObjectName(QStringLiteral("showcaseText"));
    auto *col = new QVBoxLayout(m_column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(new LarkOverline(LarkOverlineConfig{m_shown.tagline}), 1, Qt::AlignVCenter);
    m_free = new Tag(l10n(this).free(), &LarkColors::success);
    m_free->setObjectName(QStringLiteral("freeTag"));
    top->addWidget(m_free, 0, Qt::AlignVCenter);
    col->addLayout(top);

    col->addSpacing(8);
    m_title = new LarkText(m_shown.title, larkTextStyle(30, 800, -1.2, 1.08), &LarkColors::ink);
    m_title->setObjectName(QStringLiteral("showcaseTitle"));
    col->addWidget(m_title);
    col->addSpacing(6);
    auto *description = new LarkText(m_shown.description, larkTextStyle(15, 400, -0.1, 1.5), &LarkColors::inkMuted);
    description->setObjectName(QStringLiteral("showcaseDescription"));
    col->addWidget(description);

    col->addSpacing(14);
    auto *features = new QWidget;
    auto *wrap = new WrapLayout(features, 6, 6);
    for (const QString &f : m_shown.features) {
        auto *tag = new Tag(f);
        wrap->addWidget(tag);
        m_features << tag;
    }
    col->addWidget(features);

    col->addSpacing(16);
    m_palette = new Palette(m_shown.palette, m_shown.typeLine);
    col->addWidget(m_palette);

    col->addSpacing(20);
    const AppLocalizations &t = l10n(this);
    m_openApp = button(QStringLiteral("openAppButton"), t.storeOpenApp(), QStringLiteral("play_arrow_rounded"),
                       LarkButtonVariant::primary, LarkButtonSize::medium, m_shown.onOpenApp, !m_wide);
    m_designSystem = button(QStringLiteral("designSystemButton"), t.storeDesignSystem(),
                            QStringLiteral("palette_outlined"), LarkButtonVariant::secondary, LarkButtonSize::medium,
                            m_shown.onOpenDesignSystem, !m_wide);
    if (m_wide) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(10);
        buttons->addWidget(m_openApp, 0, Qt::AlignVCenter);
        buttons->addWidget(m_designSystem, 0, Qt::AlignVCenter);
        buttons->addStretch(1);
        col->addLayout(buttons);
    } else {
        col->addWidget(m_openApp);
        col->addSpacing(10);
        col->addWidget(m_designSystem);
    }

    col->addSpacing(8);
    auto *copies = new QWidget;
    auto *copyWrap = new WrapLayout(copies, 4, 4);
    m_copies << button(QStringLiteral("copyDesignPromptButton"), t.storeCopyDesignSystemPrompt(),
                       QStringLiteral("copy_all_rounded"), LarkButtonVariant::ghost, LarkButtonSize::small,
                       m_shown.onCopyDesignPrompt);
    if (m_shown.onCopyAppPrompt)
        m_copies << button(QStringLiteral("copyAppPromptButton"), t.storeCopyAppPrompt(),
                           QStringLiteral("content_copy_rounded"), LarkButtonVariant::ghost, LarkButtonSize::small,
                           m_shown.onCopyAppPrompt);
    for (LarkButton *b : m_copies)
        copyWrap->addWidget(b);
    col->addWidget(copies);

    relayout();
    // A child created under an already visible parent starts hidden, so a rebuild on screen needs
    // this.
    m_column->show();
}

void SampleShowcase::relayout()
{
    // A widget holds one layout at a time, so the old one must go before another is installed.
    // Deleting a layout leaves its widgets alone, so the preview and its running app survive; on
    // the first call there is none, and deleting null does nothing.
    delete m_body->layout();
    QBoxLayout *outer;
    if (m_wide) {
        outer = new QHBoxLayout(m_body);
        outer->setSpacing(28);
        outer->addWidget(m_preview, 0, Qt::AlignVCenter);
        // The preview has a fixed size, so the text takes the rest: a body 560 wide with a preview
        // of 208 leaves 560 - 208 - 28 = 324.
        outer->addWidget(m_column, 1, Qt::AlignVCenter);
    } else {
        outer = new QVBoxLayout(m_body);
        outer->setSpacing(20);
        outer->addWidget(m_preview, 0, Qt::AlignHCenter);
        outer->addWidget(m_column);
    }
    outer->setContentsMargins(0, 0, 0, 0);
}

void SampleShowcase::scopeChanged(std::type_index scope)
{
    // Rebuilds only when the result would differ: going from 590 to 610 wide crosses 600 and
    // rebuilds, while 610 to 900 does not, nor does a notice that leaves the locale name the same.
    if ((Scope<L10nContext>::concerns(scope) && l10n(this).localeName() != m_builtFor)
        || (Scope<ScreenMetrics>::concerns(scope) && wideFor(this) != m_wide))
        rebuild();
    StyledCard::scopeChanged(scope);
}

SampleShowcase *debtWiseShowcase(QWidget *parent)
{
    const SampleShowcase::Texts texts = [](const QWidget *context) {
        const AppLocalizations &t = l10n(context);
        // rebuild() passes the card itself, which is not a const object, so const can be cast away
        // for opener() and copier(), which take a plain QWidget pointer.
        auto *ctx = const_cast<QWidget *>(context);
        const QString title = QStringLiteral("Debt Wise");
        SampleShowcaseConfig c;
        c.title = title;
        c.tagline = QStringLiteral("Finance · Material 3");
        c.description = t.storeLoanDescription();
        c.features = {t.storeLoanFeatureMonthly(), t.storeLoanFeatureSchedule(), t.storeLoanFeatureCompare(),
                      t.storeLoanFeatureAffordability(), t.storeFeatureDarkMode()};
        c.palette = {{QStringLiteral("Primary"), QColor(0xFF0E7A5F)},
                     {QStringLiteral("Principal"), QColor(0xFF054236)},
                     {QStringLiteral("Interest"), QColor(0xFFE4572E)},
                     {QStringLiteral("Accent"), QColor(0xFFFFB300)},
                     {QStringLiteral("Canvas"), QColor(0xFFF6F2EA)}};
        c.typeLine = QStringLiteral("Manrope · 8pt grid");
        // Each opening makes a new app with an exit action; the instance running in the miniature,
        // made below without one, is not reused.
        c.onOpenApp = opener(ctx, title, [](std::function<void()> onExit) { return new DebtWiseApp(std::move(onExit)); });
        c.onOpenDesignSystem = opener(ctx, t.storeDesignSystemTitle(title), &loanDesignSystemPage);
        c.onCopyDesignPrompt = copier(ctx, &debtWiseDesignPrompt, t.storeDesignSystemCopied());
        return c;
    };
    auto *card = new SampleShowcase(new DebtWiseApp, texts, parent);
    card->setObjectName(QStringLiteral("debtWiseShowcase"));
    return card;
}

SampleShowcase *emberTideShowcase(QWidget *parent)
{
    // Captures nothing, so the card can call it again at each rebuild; a call makes new texts and
    // closures for the current language.
    const SampleShowcase::Texts texts = [](const QWidget *context) {
        const AppLocalizations &t = l10n(context);
        auto *ctx = const_cast<QWidget *>(context);
        const QString title = QStringLiteral("Ember Tide");
        SampleShowcaseConfig c;
        c.title = title;
        c.tagline = QStringLiteral("Health · Warm Soft");
        c.description = t.storePulseDescription();
        c.features = {t.storePulseFeaturePlan(), t.storePulseFeatureWorkouts(), t.storePulseFeatureNutrition(),
                      t.storePulseFeatureProgress(), t.storeFeatureDarkMode()};
        c.palette = {{QStringLiteral("Primary"), QColor(0xFFF4535B)},
                     {QStringLiteral("Protein"), QColor(0xFF5E8B78)},
                     {QStringLiteral("Carbs"), QColor(0xFFF0C24B)},
                     {QStringLiteral("Fat"), QColor(0xFFE27A5F)},
                     {QStringLiteral("Canvas"), QColor(0xFFF3F1EE)}};
        c.typeLine = QStringLiteral("Inter · 4pt grid");
        c.onOpenApp = opener(ctx, title, [](std::function<void()> onExit) { return new EmberTideApp(std::move(onExit)); });
        c.onOpenDesignSystem = opener(ctx, t.storeDesignSystemTitle(title), &emberTideDesignSystemPage);
        c.onCopyDesignPrompt = copier(ctx, &emberTideDesignPrompt, t.storeDesignSystemCopied());
        c.onCopyAppPrompt = copier(ctx, &emberTideAppPrompt, t.storeAppPromptCopied());
        return c;
    };
    auto *card = new SampleShowcase(new EmberTideApp, texts, parent);
    card->setObjectName(QStringLiteral("emberTideShowcase"));
    return card;
}

}  // namespace store
