/*
 * Builds a scrolling catalogue of the design system, from colours and type to buttons, fields,
 * cards, charts and navigation, and lets some specimens react to taps. The page supplies a theme
 * and an overlay host of its own and wraps the screen, which can also stand alone under a
 * navigator. The screen's build creates the widgets once; afterwards a tap stores its value in a
 * member and refreshSpecimens copies the members back into the widget configs. Theme icon and back
 * button depend on the surroundings, so they are chosen again when the screen enters a widget
 * tree.
 */
#include "presentation/samples/debt_wise/loan_gallery.h"

#include "core/design/text_editing_controller.h"
#include "core/design/theme_data.h"
#include "presentation/samples/debt_wise/debt_wise_design_prompt.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/dw_snack_bar.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/wrap_layout.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace {

// Every enabled specimen of the buttons card and the plan row: a tap does nothing.
void noop() {}

// The layout reparents the children to the new widget, so whoever takes the column owns them too.
// Margins are zero, which leaves outer spacing to the caller.
QWidget *galleryColumnOf(const QList<QWidget *> &children, int spacing)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *c : children)
        l->addWidget(c);
    return w;
}

// With no token the text takes the foreground its surface hands down, which is how the texts in
// the tinted cards below get a matching colour.
DwText *text(const QString &t, const TextStyle &style, QColor LoanColors::*token = nullptr)
{
    return new DwText({.text = t, .style = style, .token = token});
}

// A section's title: headline in ink, 16 above it.
QWidget *section(const QString &title)
{
    auto *box = new QWidget;
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 16, 0, 0);
    l->addWidget(text(title, LoanType::headline, &LoanColors::ink));
    return box;
}

DwCard *card(QWidget *child, DwCardVariant variant = DwCardVariant::plain, QString heading = {}, QWidget *trailing = nullptr)
{
    return new DwCard({.child = child, .heading = std::move(heading), .trailing = trailing, .variant = variant});
}

// A swatch's colour: a token of the palette in scope, or a fixed colour.
struct SwatchDef {
    QString name;
    QColor LoanColors::*token = nullptr;
    QColor fixed{};

    // The token wins when both are set. Resolving it against the palette passed in, not at
    // construction, lets one definition serve light and dark.
    QColor colorIn(const LoanColors &c) const { return token ? c.*token : fixed; }
};

struct GroupDef {
    QString name;
    QList<SwatchDef> swatches;
};

// Built on the first call and kept for the program's life. The painted swatches and swatchGroups
// both read this list, so a colour added here appears in both.
const QList<GroupDef> &groupDefs()
{
    static const QList<GroupDef> groups{
        {QStringLiteral("Nền"),
         {{QStringLiteral("canvas"), &LoanColors::canvas},
          {QStringLiteral("surface"), &LoanColors::surface},
          {QStringLiteral("sunken"), &LoanColors::surfaceSunken},
          {QStringLiteral("tint"), &LoanColors::surfaceTint},
          {QStringLiteral("interest bg"), &LoanColors::surfaceInterest}}},
        {QStringLiteral("Chữ"),
         {{QStringLiteral("ink"), &LoanColors::ink},
          {QStringLiteral("muted"), &LoanColors::inkMuted},
          {QStringLiteral("subtle"), &LoanColors::inkSubtle},
          {QStringLiteral("on tint"), &LoanColors::onTint}}},
        {QStringLiteral("Thương hiệu"),
         {{QStringLiteral("primary"), &LoanColors::primary},
          {QStringLiteral("pressed"), &LoanColors::primaryPressed},
          // The accent is the same in both palettes.
          {QStringLiteral("accent"), nullptr, QColor(0xFF, 0xB3, 0x00)},
          {QStringLiteral("line"), &LoanColors::line}}},
        {QStringLiteral("Dữ liệu"),
         {{QStringLiteral("principal"), &LoanColors::principal},
          {QStringLiteral("interest"), &LoanColors::interest},
          {QStringLiteral("positive"), &LoanColors::positive},
          {QStringLiteral("negative"), &LoanColors::negative}}},
    };
    return groups;
}

// One swatch: the colour box, its name and its code, 4 apart; repainted from the palette in scope.
class Swatch : public View {
public:
    static constexpr int kBox = 48;
    // Box, gap, name line, gap, code line: 48 + 4 + 16 + 4 + 16 = 88. The text lines are assumed
    // to be 16 high here, and paintEvent repeats the same offsets, so a change to one must be made
    // in both.
    static constexpr int kHeight = kBox + 4 + 16 + 4 + 16;

    explicit Swatch(SwatchDef def) : m_def(std::move(def)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LoanColors c = dw(this);
        const QColor color = m_def.colorIn(c);
        // Inset by half the 1-pixel pen, so the outline fills whole pixels and stays inside the
        // widget: at width 110 it is centred on 0.5 and 109.5.
        const QRectF box(0.5, 0.5, width() - 1, kBox - 1);
        p.setPen(QPen(c.line, 1));
        p.setBrush(color);
        p.drawPath(dwRoundedPath(box, LoanRadius::md));
        const QFont nameFont = dwFont(LoanType::caption, this);
        // A copy of the caption style in a heavier weight. Font, baseline and drawing below must
        // all use this copy, or the code would be placed by the metrics of another font.
        TextStyle codeStyle = LoanType::caption;
        codeStyle.weight = 500;
        const QFont codeFont = dwFont(codeStyle, this);
        const QFontMetricsF nm(nameFont);
        // A long name is cut with an ellipsis at the swatch's width; the code line below is drawn
        // in full.
        dwDrawLine(p, QPointF(0, kBox + 4 + dwBaseline(LoanType::caption, nameFont)), LoanType::caption, nameFont,
                   nm.elidedText(m_def.name, Qt::ElideRight, width()), c.ink);
        dwDrawLine(p, QPointF(0, kBox + 4 + 16 + 4 + dwBaseline(codeStyle, codeFont)), codeStyle, codeFont,
                   LoanGalleryScreen::hex(color), c.inkSubtle);
    }

private:
    SwatchDef m_def;
};

// The swatch groups: each name in capitals above its swatches, in 5 columns from a width of 420, else 3.
class Swatches : public View {
public:
    // There is no layout here: the children are parented by hand and place gives them their
    // geometry. m_groups keeps the pointers in display order, while Qt's parent link owns the
    // widgets.
    Swatches()
    {
        for (const GroupDef &g : groupDefs()) {
            auto *name = text(g.name.toUpper(), LoanType::overline, &LoanColors::inkSubtle);
            name->setParent(this);
            QList<Swatch *> swatches;
            for (const SwatchDef &s : g.swatches) {
                auto *w = new Swatch(s);
                w->setParent(this);
                swatches << w;
            }
            m_groups.append({name, swatches});
        }
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    // 353 is a sample width for the time before the real one is known. The minimum width is 0, so
    // the card may be narrower.
    QSize sizeHint() const override { return QSize(353, heightForWidth(353)); }
    QSize minimumSizeHint() const override { return QSize(0, heightForWidth(353)); }

protected:
    void resizeEvent(QResizeEvent *) override { place(width(), true); }

private:
    // Walks the groups once for both purposes: with apply false it just adds up the height, with
    // apply true it also moves the children. Sharing the walk keeps heightForWidth in step with
    // the geometry that resizeEvent sets.
    int place(int width, bool apply) const
    {
        const int columns = LoanGalleryScreen::columnsFor(width);
        // What remains after the 12-pixel gaps, split evenly and kept fractional: at width 353 in
        // 3 columns, (353 - 24) / 3 = 109.67.
        const qreal swatch = (width - (columns - 1) * 12.0) / columns;
        int y = 0;
        bool first = true;
        for (const auto &[name, swatches] : m_groups) {
            if (!first)
                y += 16;
            first = false;
            const int nameHeight = name->heightForWidth(width);
            if (apply)
                name->setGeometry(0, y, width, nameHeight);
            // The 16 separates the name from its first row; the 16 added at the top of the loop
            // separates groups and is skipped for the first.
            y += nameHeight + 16;
            for (int i = 0; i < swatches.size(); ++i) {
                const int row = i / columns;
                const int column = i % columns;
                if (apply) {
                    // Both edges are rounded, not the width, so errors do not add up across a row.
                    // At 353 in 3 columns the edges are 0 to 110, 122 to 231 and 243 to 353:
                    // widths 110, 109 and 110, ending exactly at the right edge.
                    const int left = int(std::lround(column * (swatch + 12)));
                    const int right = int(std::lround(column * (swatch + 12) + swatch));
                    // Mirrored by hand, since no layout does it: in a width of 353 a swatch
                    // spanning 0 to 110 moves to x = 243.
                    const int x = layoutDirection() == Qt::RightToLeft ? width - right : left;
                    swatches[i]->setGeometry(x, y + row * (Swatch::kHeight + 12), right - left, Swatch::kHeight);
                }
            }
            // Division rounded up: 5 swatches in 3 columns give (5 + 2) / 3 = 2 rows, which take 2
            // * 88 + 12 = 188 pixels. The last row adds no gap below it.
            const int rows = int((swatches.size() + columns - 1) / columns);
            y += rows * Swatch::kHeight + (rows - 1) * 12;
        }
        return y;
    }

    QList<std::pair<DwText *, QList<Swatch *>>> m_groups;
};

// A square whose height follows its width.
class CornerSquare : public View {
public:
    // The Ignored width policy makes the layout disregard the 72-pixel hint, so the square takes
    // whatever its cell offers and heightForWidth then asks for the same height.
    explicit CornerSquare(qreal radius) : m_radius(radius) { setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return QSize(72, 72); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LoanColors c = dw(this);
        p.setPen(QPen(c.primary, 1.5));
        p.setBrush(c.surfaceTint);
        // The shorter side is used, so the shape stays square even when the layout gives a box of
        // other proportions. The 0.75 inset is half the 1.5 pen, which keeps the stroke from being
        // cut off at the edge.
        const qreal side = std::min(width(), height());
        p.drawPath(dwRoundedPath(QRectF(0.75, 0.75, side - 1.5, side - 1.5), m_radius));
    }

private:
    qreal m_radius;
};

// A filled square whose side is the spacing value it illustrates, in device-independent pixels.
// The fixed size keeps a layout from stretching it.
class SpaceSquare : public View {
public:
    explicit SpaceSquare(int side)
    {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(dw(this).primary);
        p.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

QWidget *spacingSpecimens()
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    for (int side : {4, 8, 12, 16, 24, 32, 40}) {
        auto *item = new QWidget;
        auto *il = new QVBoxLayout(item);
        il->setContentsMargins(0, 0, 0, 0);
        il->setSpacing(4);
        il->addWidget(new SpaceSquare(side), 0, Qt::AlignLeading);
        il->addWidget(new DwText({.text = QString::number(side), .style = LoanType::caption, .token = &LoanColors::inkMuted,
                                  .overflow = DwOverflow::ellipsis}));
        // Bottom alignment puts the number labels on one line while the squares above them grow
        // from 4 to 40.
        l->addWidget(item, 0, Qt::AlignBottom);
    }
    // Takes up the spare width, so the items stay packed at the leading edge with exactly 12
    // between them.
    l->addStretch(1);
    return row;
}

QWidget *cornerSpecimens()
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    const std::pair<QString, qreal> corners[] = {
        {QStringLiteral("sm 8"), LoanRadius::sm}, {QStringLiteral("md 16"), LoanRadius::md},
        {QStringLiteral("lg 24"), LoanRadius::lg}, {QStringLiteral("xl 32"), LoanRadius::xl}};
    for (const auto &[label, radius] : corners) {
        auto *cell = new QWidget;
        // Ignoring the label's natural width, together with the equal stretch given below, makes
        // the four cells equally wide: in 353 pixels each gets about (353 - 36) / 4 = 79.
        // Otherwise a longer label would make its square larger than the others.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *cl = new QVBoxLayout(cell);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(4);
        cl->addWidget(new CornerSquare(radius));
        cl->addWidget(new DwText({.text = label, .style = LoanType::caption, .token = &LoanColors::inkMuted,
                                  .overflow = DwOverflow::ellipsis}));
        l->addWidget(cell, 1);
    }
    return row;
}

// Paints the page's canvas outside a rounded rectangle: the corners of what lies under it look clipped.
// (A clipping effect would hide the bars' own effects.)
class CornerMask : public QWidget {
public:
    CornerMask(QWidget *parent, qreal radius) : QWidget(parent), m_radius(radius)
    {
        // The mask covers the bars completely, so without this attribute it would swallow each tap
        // meant for the button and tabs below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        // What is left after the subtraction is the four corner pieces; the middle is not painted
        // and the bars show through. The illusion holds just where the surroundings are the plain
        // canvas colour, so this cannot be used inside a tinted card.
        outside = outside.subtracted(dwRoundedPath(QRectF(rect()), m_radius));
        p.fillPath(outside, dw(this).canvas);
    }

private:
    qreal m_radius;
};

// The navigation specimen: the action bar and the bottom bar without the screen's bottom safe inset,
// clipped to a radius of 24.
class NavSpecimen : public View {
public:
    NavSpecimen(QWidget *actionBar, QWidget *bottomNav)
    {
        // The metrics arrive by value, so zeroing the bottom insets changes this specimen's copy
        // and leaves the surrounding screen's alone. With the insets kept, the bar would reserve
        // room for a screen edge in the middle of the page.
        ScreenMetrics::follow(this, [](ScreenMetrics m, QSizeF) {
            m.padding.setBottom(0);
            m.viewPadding.setBottom(0);
            return m;
        });
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(actionBar);
        l->addWidget(bottomNav);
        // Kept out of the layout, which would otherwise give it a strip of its own below the bars.
        // resizeEvent stretches it over both instead.
        m_mask = new CornerMask(this, 24);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        View::resizeEvent(event);
        m_mask->setGeometry(rect());
        // Siblings paint in stacking order, so the mask has to be on top to cover the bars'
        // corners.
        m_mask->raise();
    }

private:
    CornerMask *m_mask;
};

// The injected clock's time cut to whole milliseconds, or the system time when the std::function
// is empty; calling an empty one would throw.
QDateTime timeOf(const LoanDesignSystemPage::Clock &clock)
{
    if (!clock)
        return QDateTime::currentDateTime();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock().time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(qint64(ms));
}

}  // namespace

// ---- LoanDesignSystemPage

LoanDesignSystemPage::LoanDesignSystemPage(std::function<void()> onClose, QWidget *parent, Clock clock) : View(parent)
{
    setObjectName(QStringLiteral("loanDesignSystemPage"));
    // The sample speaks only Vietnamese.
    setLayoutDirection(Qt::LeftToRight);
    setFocusPolicy(Qt::NoFocus);
    applyTheme();
    // Gives the page a host of its own, so a snack bar raised from the gallery appears inside the
    // page. keyPressEvent recognises this host by its root.
    OverlayHost::install(this);
    // The callback is stored in child widgets, so it holds a guarded pointer that reads null once
    // the page is gone.
    QPointer<LoanDesignSystemPage> self(this);
    m_screen = new LoanGalleryScreen(std::move(onClose),
                                     [self] {
                                         if (self)
                                             self->toggleTheme();
                                     },
                                     timeOf(clock));
    // The screen was created without a parent; adding it to this layout puts it under the page,
    // and so within the theme applied above. Its event handler picks that up.
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_screen);
}

// Flips what is shown now, not the last override: under a dark host the first tap gives light.
// From then on m_override is set and the host's brightness no longer counts.
void LoanDesignSystemPage::toggleTheme()
{
    m_override = m_brightness == Brightness::dark ? Brightness::light : Brightness::dark;
    applyTheme();
}

// Brightness comes from the override first, then from the theme around the page, and is light when
// there is neither. The lookup starts at the page's scope parent because the question is what the
// host uses, not what this page has applied to itself.
void LoanDesignSystemPage::applyTheme()
{
    Brightness b = Brightness::light;
    if (m_override)
        b = *m_override;
    else if (const QWidget *around = ScopeTree::parentOf(this))
        b = themeOf(around).brightness;
    m_brightness = b;
    loanTheme(b).applyTo(this);
}

void LoanDesignSystemPage::scopeChanged(std::type_index scope)
{
    // The host's brightness, until the page is flipped.
    if (Scope<ThemeData>::concerns(scope))
        applyTheme();
    View::scopeChanged(scope);
}

// Handles Escape without modifiers, and just while a snack bar is up in the page's own host. The
// root check matters because the lookup could yield a host that belongs to something further out,
// whose snack bar is not the page's to dismiss.
void LoanDesignSystemPage::keyPressEvent(QKeyEvent *event)
{
    // Escape takes down the page's own snack bar first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OverlayHost *overlay = OverlayHost::of(this);
        if (overlay && overlay->root() == this && overlay->currentSnack()) {
            overlay->hideSnack();
            event->accept();
            return;
        }
    }
    // An ignored key event travels on to the parent widget, so with no snack bar showing Escape
    // can still reach whatever contains the page.
    event->ignore();
}

void LoanDesignSystemPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), dw(this).canvas);
}

// ---- LoanGalleryScreen

LoanGalleryScreen::LoanGalleryScreen(std::function<void()> onClose, std::function<void()> onToggleTheme, QDateTime now,
                                     QWidget *parent)
    : View(parent), m_onClose(std::move(onClose)), m_onToggleTheme(std::move(onToggleTheme)),
      m_now(now.isValid() ? now : QDateTime::currentDateTime()),
      m_result(LoanResult::of(LoanInput(500'000'000, 9.5, 20, LoanMethod::annuity, 0, 0, 0, m_now))),
      m_amount(new TextEditingController(QStringLiteral("500.000.000"), this)),
      m_rate(new TextEditingController(QStringLiteral("62"), this))
{
    setObjectName(QStringLiteral("loanGalleryScreen"));
    build();
}

// The same groups as on screen, with each token resolved in the palette given by the caller, so no
// widget or theme is needed to list the colours.
QList<LoanSwatchGroup> LoanGalleryScreen::swatchGroups(const LoanColors &colors)
{
    QList<LoanSwatchGroup> groups;
    for (const GroupDef &g : groupDefs()) {
        LoanSwatchGroup group{g.name, {}};
        for (const SwatchDef &s : g.swatches)
            group.swatches.append({s.name, s.colorIn(colors)});
        groups << group;
    }
    return groups;
}

// Alpha is masked off and the number padded to six digits, so leading zeros survive: red 0, green
// 10, blue 255 gives "#000AFF".
QString LoanGalleryScreen::hex(const QColor &color)
{
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    return QLatin1Char('#') + QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

// The style's height is a multiple of its size, so the line height is their product: size 16,
// height 1.5 and no weight read "16/24 · w400" after the name. Unset fields fall back to 14, 1 and
// 400.
QString LoanGalleryScreen::typeMeta(const QString &name, const TextStyle &style)
{
    const qreal size = style.size.value_or(14);
    const qreal height = style.height.value_or(1);
    return name + QStringLiteral(" · ") + QString::number(std::lround(size)) + QLatin1Char('/')
           + QString::number(std::lround(size * height)) + QStringLiteral(" · w") + QString::number(style.weight.value_or(400));
}

int LoanGalleryScreen::swatchColumns() const
{
    return columnsFor(m_swatches ? m_swatches->width() : 0);
}

// Runs once, from the constructor, and creates the widgets in page order. Those that change later
// are kept in members for the refresh functions, and the closing refreshSpecimens call brings
// their configs in line with the stored state.
void LoanGalleryScreen::build()
{
    QPointer<LoanGalleryScreen> self(this);

    // Top bar: the actions are made once; refreshTopBar picks back button or overline.
    m_actions << new DwIconButton({.icon = QStringLiteral("content_copy_rounded"), .tooltip = QStringLiteral("Sao chép prompt"),
                                   .onPressed = [self] {
                                       if (self)
                                           self->copyPrompt();
                                   }});
    if (m_onToggleTheme) {
        // Created without icon or tooltip, since both depend on the brightness; refreshThemeAction
        // fills them in below. Without a toggle callback the button does not exist and that
        // function returns at once.
        m_themeAction = new DwIconButton({.onPressed = m_onToggleTheme});
        m_actions << m_themeAction;
    }
    if (m_onClose)
        m_actions << new DwIconButton({.icon = QStringLiteral("close_rounded"), .tooltip = QStringLiteral("Đóng"), .onPressed = m_onClose});
    m_topBar = new DwTopBar({.overlineText = QStringLiteral("Debt Wise"), .heading = QStringLiteral("Design system"),
                             .actions = QList<QWidget *>(m_actions.begin(), m_actions.end())});
    refreshThemeAction();

    QList<QWidget *> items;
    // 1-3: intro and colours.
    items << text(QStringLiteral("Nền giấy ấm, xanh lá đậm cho hành động chính, cam san hô cho tiền lãi. Chữ Manrope với số "
                                 "dạng bảng để các cột số thẳng hàng."),
                  LoanType::body, &LoanColors::inkMuted);
    items << section(QStringLiteral("Màu"));
    m_swatches = new Swatches;
    items << card(m_swatches);

    // 4-5: the type scale.
    items << section(QStringLiteral("Kiểu chữ"));
    // Each entry pairs a style with its name and a sample text. The row prints the name with the
    // style's numbers in caption and draws the sample in the style itself, so the label follows
    // any change to the type scale.
    const std::tuple<QString, TextStyle, QString> specimens[] = {
        {QStringLiteral("displayXl"), LoanType::displayXl, QStringLiteral("4.660.656 ₫")},
        {QStringLiteral("display"), LoanType::display, QStringLiteral("1,12 tỷ")},
        {QStringLiteral("headline"), LoanType::headline, QStringLiteral("Kết quả khoản vay")},
        {QStringLiteral("title"), LoanType::title, QStringLiteral("Gốc và lãi theo năm")},
        {QStringLiteral("body"), LoanType::body, QStringLiteral("Mỗi kỳ trả cùng một số tiền.")},
        {QStringLiteral("bodySm"), LoanType::bodySm, QStringLiteral("Lãi suất danh nghĩa theo năm")},
        {QStringLiteral("label"), LoanType::label, QStringLiteral("Xem kết quả")},
        {QStringLiteral("figure"), LoanType::figure, QStringLiteral("2.113.573")},
        {QStringLiteral("overline"), LoanType::overline, QStringLiteral("TRẢ HÀNG THÁNG")},
        {QStringLiteral("caption"), LoanType::caption, QStringLiteral("Còn nợ")},
    };
    QList<QWidget *> typeRows;
    for (const auto &[name, style, sample] : specimens)
        typeRows << galleryColumnOf({text(typeMeta(name, style), LoanType::caption, &LoanColors::inkSubtle), text(sample, style, &LoanColors::ink)},
                             0);
    items << card(galleryColumnOf(typeRows, 16));

    // 6-7: spacing and corners.
    items << section(QStringLiteral("Khoảng cách & bo góc"));
    items << card(galleryColumnOf({spacingSpecimens(), cornerSpecimens()}, 20));

    // 8-9: buttons.
    items << section(QStringLiteral("Nút"));
    // This one gets no onTap, which is what makes it the disabled specimen; its neighbours pass
    // noop in order to look enabled.
    m_disabledButton = new DwButton({.labelText = QStringLiteral("Chưa đủ thông tin"), .expand = true});
    auto *buttonRow = new QWidget;
    auto *br = new QHBoxLayout(buttonRow);
    br->setContentsMargins(0, 0, 0, 0);
    br->setSpacing(0);
    br->addWidget(new DwButton({.labelText = QStringLiteral("Để sau"), .onTap = noop, .variant = DwButtonVariant::text}));
    br->addStretch(1);
    br->addWidget(new DwIconButton({.icon = QStringLiteral("restart_alt_rounded"), .tooltip = QStringLiteral("Đặt lại"), .onPressed = noop}));
    br->addWidget(new DwIconButton({.icon = QStringLiteral("close_rounded"), .tooltip = QStringLiteral("Đóng"), .onPressed = noop}));
    items << card(galleryColumnOf({new DwButton({.labelText = QStringLiteral("Xem kết quả"), .onTap = noop,
                                          .icon = QStringLiteral("arrow_forward_rounded"), .expand = true}),
                            new DwButton({.labelText = QStringLiteral("Bảng trả nợ"), .onTap = noop, .variant = DwButtonVariant::tonal,
                                          .expand = true}),
                            new DwButton({.labelText = QStringLiteral("Lưu"), .onTap = noop, .icon = QStringLiteral("bookmark_add_outlined"),
                                          .variant = DwButtonVariant::outline, .expand = true}),
                            new DwButton({.labelText = QStringLiteral("Dùng thử Pro"), .onTap = noop, .variant = DwButtonVariant::pro,
                                          .expand = true}),
                            new DwButton({.labelText = QStringLiteral("Xoá khoản vay"), .onTap = noop, .variant = DwButtonVariant::danger,
                                          .expand = true}),
                            m_disabledButton, buttonRow},
                           12));

    // 10-11: inputs and choices.
    items << section(QStringLiteral("Ô nhập & lựa chọn"));
    // The two text controllers are children of the screen, so they live as long as it does and
    // hold what is typed into the fields.
    m_amountField = new DwField({.labelText = QStringLiteral("Số tiền vay"), .controller = m_amount, .suffix = QStringLiteral("₫"),
                                 .helpText = QStringLiteral("500 tr"), .money = true});
    // The error text is part of the config, not the outcome of a check here: the initial 62 merely
    // fits the message, and typing 10 would not make this screen clear it.
    m_rateField = new DwField({.labelText = QStringLiteral("Lãi suất"), .controller = m_rate, .suffix = QStringLiteral("%/năm"),
                               .error = QStringLiteral("Lãi suất tối đa 50%/năm"), .decimal = true});
    DwSegmentedConfig<LoanMethod> methods;
    // Segments come from the shared list of methods, so a method added there gets its segment
    // without a change here.
    for (LoanMethod m : loanMethodValues)
        methods.segments.append({m, label(m)});
    methods.value = LoanMethod::annuity;
    // The control does not own the choice. The handler stores it as an int and refreshSpecimens
    // hands the value back through the config; the chips, the switch and the bottom bar below
    // follow the same round trip.
    methods.onChanged = [self](const LoanMethod &m) {
        if (self) {
            self->m_method = int(m);
            self->refreshSpecimens();
        }
    };
    m_methodControl = new DwSegmented<LoanMethod>(methods);
    QList<QWidget *> chips;
    // The order must match the terms array in refreshSpecimens, which pairs chips and years by
    // index. Changing one list alone would highlight the wrong chip.
    for (int years : {10, 15, 20, 25}) {
        auto *chip = new DwChip({.labelText = QStringLiteral("%1 năm").arg(years), .onTap = [self, years] {
                                     if (self) {
                                         self->m_years = years;
                                         self->refreshSpecimens();
                                     }
                                 }});
        // The same chip goes into two lists: this one keeps its type for later config updates, the
        // other feeds the row that displays it.
        m_termChips << chip;
        chips << chip;
    }
    auto *statusChips = new QWidget;
    auto *wrap = new WrapLayout(statusChips, 8, 8);
    wrap->addWidget(new DwStatusChip({.labelText = QStringLiteral("Ước tính")}));
    wrap->addWidget(new DwStatusChip({.labelText = QStringLiteral("Đã trả")}));
    wrap->addWidget(new DwStatusChip({.labelText = QStringLiteral("Pro"), .isPro = true}));
    items << card(galleryColumnOf({m_amountField, m_rateField, m_methodControl, new DwChipRow({.chips = chips, .inset = {}}), statusChips}, 16));

    // 12-18: cards, tiles and the note.
    items << section(QStringLiteral("Thẻ"));
    items << card(text(QStringLiteral("Bề mặt chính, bóng đổ nhẹ khi sáng, viền 1px khi tối."), LoanType::bodySm, &LoanColors::inkMuted),
                  DwCardVariant::plain, QStringLiteral("Thẻ thường"), new DwStatusChip({.labelText = QStringLiteral("Ước tính")}));
    items << card(text(QStringLiteral("Kết quả và gợi ý tích cực."), LoanType::bodySm), DwCardVariant::tint, QStringLiteral("Thẻ nhấn"));
    items << card(text(QStringLiteral("Khi tiền lãi hoặc tỷ lệ vay cao."), LoanType::bodySm), DwCardVariant::interest,
                  QStringLiteral("Thẻ cảnh báo lãi"));
    items << card(text(QStringLiteral("Nhóm phụ, trạng thái trống."), LoanType::bodySm), DwCardVariant::sunken, QStringLiteral("Thẻ chìm"));
    auto *tiles = new QWidget;
    auto *tl = new QHBoxLayout(tiles);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(12);
    tl->addWidget(new DwTile({.icon = QStringLiteral("calculate_rounded"), .variant = DwTileVariant::tint, .size = 40}));
    tl->addWidget(new DwTile({.icon = QStringLiteral("trending_up_rounded"), .variant = DwTileVariant::interest, .size = 40}));
    tl->addWidget(new DwTile({.icon = QStringLiteral("workspace_premium_rounded"), .variant = DwTileVariant::pro, .size = 40}));
    tl->addWidget(new DwTile({.icon = QStringLiteral("settings_outlined"), .variant = DwTileVariant::sunken, .size = 40}));
    tl->addStretch(1);
    items << tiles;
    items << new DwNote({.message = QStringLiteral("Số liệu chỉ là ước tính, không phải tư vấn tài chính."),
                         .icon = QStringLiteral("info_outline_rounded")});

    // 19-23: results and charts (the charts bring their own titled cards).
    items << section(QStringLiteral("Kết quả & biểu đồ"));
    // The hero, the gauge, both charts, the schedule rows and the action bar all read the one
    // result computed in the constructor, so their figures agree with each other.
    items << new DwResultHero({.result = m_result});
    items << new DwGaugeCard({.result = m_result});
    items << new DwBalanceChart({.result = m_result, .height = 168, .heading = QStringLiteral("Dư nợ còn lại")});
    items << new DwPaymentBars({.result = m_result, .height = 140, .heading = QStringLiteral("Gốc và lãi theo năm")});

    // 24-29: lists.
    items << section(QStringLiteral("Danh sách"));
    const QList<LoanPeriod> &periods = m_result.periods();
    // The states are assigned by position, not by date: the first three periods show paid, current
    // and upcoming whatever the clock says. The size check in the loop covers a result with fewer
    // than three periods.
    const DwRowState states[] = {DwRowState::paid, DwRowState::now, DwRowState::upcoming};
    for (int i = 0; i < 3 && i < periods.size(); ++i)
        items << new DwScheduleRow({.period = periods[i], .state = states[i]});
    m_reminderRow = new DwSwitchRow({.heading = QStringLiteral("Nhắc ngày trả nợ"), .description = QStringLiteral("Trước 3 ngày, lúc 9:00"),
                                     .value = m_reminders,
                                     .onChanged = [self](bool on) {
                                         if (self) {
                                             self->m_reminders = on;
                                             self->refreshSpecimens();
                                         }
                                     }});
    items << new DwCard({.child = galleryColumnOf({new DwSettingsRow({.icon = QStringLiteral("workspace_premium_outlined"),
                                                                .heading = QStringLiteral("Gói"), .valueText = QStringLiteral("Miễn phí"),
                                                                .onTap = noop}),
                                             new DwDivider, m_reminderRow},
                                            0),
                         .inset = {}});
    items << new DwAdvancedSection({.heading = QStringLiteral("Tuỳ chọn nâng cao"), .summary = QStringLiteral("Không ân hạn · không phí"),
                                    .children = {text(QStringLiteral("Nội dung mở rộng khi chạm."), LoanType::bodySm)}});

    // 30-31: navigation.
    items << section(QStringLiteral("Điều hướng"));
    m_actionBar = new DwActionBar({.overlineText = QStringLiteral("Trả hàng tháng"), .amountText = LoanFormat::vnd(m_result.monthly()),
                                   .action = new DwButton({.labelText = QStringLiteral("Xem kết quả"), .onTap = noop})});
    m_bottomNav = new DwBottomNav({.selectedIndex = m_navIndex, .onSelect = [self](int index) {
                                       if (self) {
                                           self->m_navIndex = index;
                                           self->refreshSpecimens();
                                       }
                                   }});
    items << new NavSpecimen(m_actionBar, m_bottomNav);

    auto *page = new DwPage({.topBar = m_topBar, .children = items, .gap = 16});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);
    refreshSpecimens();
}

// A back button appears when the screen has no close callback and its navigator has something to
// pop; otherwise the overline stands in its place. With a close callback the close action is the
// way out, so the two are not shown together.
void LoanGalleryScreen::refreshTopBar()
{
    const Navigator *nav = Navigator::of(this);
    const bool back = !m_onClose && nav && nav->canPop();
    if (m_backShown == back)
        return;
    m_backShown = back;
    QPointer<LoanGalleryScreen> self(this);
    // Starting from the current config keeps the heading and the actions, so the buttons made in
    // build are reused.
    DwTopBarConfig c = m_topBar->config();
    c.overlineText = back ? QString() : QStringLiteral("Debt Wise");
    c.onBack = back ? std::function<void()>([self] {
        // The navigator is looked up again at the tap, as the one found during the refresh may no
        // longer be the right one, or may be gone.
        if (Navigator *n = self ? Navigator::of(self) : nullptr)
            n->maybePop();
    })
                    : std::function<void()>();
    m_topBar->setConfig(c);
}

// The icon and tooltip name the theme a tap leads to, so a dark page shows the light icon. The
// config is set just when one of them differs, because this runs for scope changes that leave the
// brightness as it was.
void LoanGalleryScreen::refreshThemeAction()
{
    if (!m_themeAction)
        return;
    const bool dark = dw(this).isDark;
    DwIconButtonConfig c = m_themeAction->config();
    c.icon = dark ? QStringLiteral("light_mode_outlined") : QStringLiteral("dark_mode_outlined");
    c.tooltip = dark ? QStringLiteral("Giao diện sáng") : QStringLiteral("Giao diện tối");
    if (c.icon != m_themeAction->config().icon || c.tooltip != m_themeAction->config().tooltip)
        m_themeAction->setConfig(c);
}

// Copies the chosen method, term, switch state and tab from the members into their widgets. Each
// handler calls it after storing its value, so a newly interactive specimen needs a member, a
// handler and a step here.
void LoanGalleryScreen::refreshSpecimens()
{
    // The cast is unchecked and relies on build having stored exactly this segmented type in the
    // member; changing the type there means changing it here.
    auto *method = static_cast<DwSegmented<LoanMethod> *>(m_methodControl);
    DwSegmentedConfig<LoanMethod> mc = method->config();
    mc.value = LoanMethod(m_method);
    method->setConfig(mc);
    static const int terms[] = {10, 15, 20, 25};
    for (int i = 0; i < m_termChips.size(); ++i) {
        DwChipConfig c = m_termChips[i]->config();
        // At most one chip matches, since the terms differ; a value outside the list leaves all
        // four unselected.
        c.selected = terms[i] == m_years;
        m_termChips[i]->setConfig(c);
    }
    DwSwitchRowConfig rc = m_reminderRow->config();
    rc.value = m_reminders;
    m_reminderRow->setConfig(rc);
    DwNavConfig nc = m_bottomNav->config();
    if (nc.selectedIndex != m_navIndex) {
        nc.selectedIndex = m_navIndex;
        m_bottomNav->setConfig(nc);
    }
}

// True means the text was read back from the clipboard and the snack bar was requested. False does
// not mean the clipboard is unchanged: the text may have been copied while no overlay host was
// found or the screen was hidden.
bool LoanGalleryScreen::copyPrompt()
{
    // The host first: the page's own, or the sample's when pushed from its settings.
    QPointer<OverlayHost> host = OverlayHost::of(this);
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    const QString &prompt = debtWiseDesignPrompt();
    // The mode is spelled out so that the write and the read-back below address the same
    // clipboard, not the separate mouse selection some platforms have.
    clipboard->setText(prompt, QClipboard::Clipboard);
    // The clipboard reports no failure: only a read-back shows the write took.
    if (clipboard->text(QClipboard::Clipboard) != prompt || !host || !isVisible())
        return false;
    dwShowSnack(this, QStringLiteral("Đã sao chép prompt design system — dán vào AI agent của bạn"), std::chrono::milliseconds(3000));
    return true;
}

void LoanGalleryScreen::scopeChanged(std::type_index scope)
{
    // Either theme scope can alter the palette this screen sees, and with it the icon. The base
    // class is still told about each scope, including those ignored here.
    if (Scope<LoanTheme>::concerns(scope) || Scope<ThemeData>::concerns(scope))
        refreshThemeAction();
    View::scopeChanged(scope);
}

// The screen can be built before it has a parent, when neither the page's theme nor a navigator
// can be found. Entering a tree is the first moment both lookups mean something, so the icon and
// the back button are settled again here.
bool LoanGalleryScreen::event(QEvent *event)
{
    if (dwEntersTree(event)) {
        refreshThemeAction();
        refreshTopBar();
    }
    return View::event(event);
}

// Fills with the same canvas colour that the corner mask of the navigation specimen paints; a
// different background here would make the masked corners visible.
void LoanGalleryScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), dw(this).canvas);
}
