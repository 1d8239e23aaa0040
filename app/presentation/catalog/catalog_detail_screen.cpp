/*
 * Shows one catalog entry as a page with a summary, tags, and tabs for the live demo, its prompt
 * and, where a path is given, its source. The constructor builds the lasting controls without
 * labels; refreshTexts then fills them in and runs again on each scope change. Switching tabs goes
 * through selectTab to rebuildTab, which replaces the tab's content and then relinks the Tab
 * order. Loading source, sharing and previewing are coroutines started without waiting, and those
 * that touch their view after a wait first check that it still exists.
 */
#include "presentation/catalog/catalog_detail_screen.h"

#include "core/asset_bundle.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_segmented_control.h"
#include "core/design/lark_selectable_text.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "core/design/theme_data.h"
#include "core/design/thin_scroll_bar.h"
#include "core/l10n_context.h"
#include "plugins/client/share_sheet_client.h"
#include "plugins/client/url_opener_client.h"
#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/growth_recipes.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/preview/device_preview.h"
#include "presentation/samples/fitness/fitness_catalog.h"
#include "presentation/page/lark_layout.h"
#include "presentation/page/page_scroll_view.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/view_guard.h"
#include "toolkit/wrap_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

namespace {

const QString kMonospace = QStringLiteral("monospace");

// Where the system has no face of that name, the next one is tried.
QStringList monospaceFamilies()
{
    return {kMonospace, QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Menlo"), QStringLiteral("Courier")};
}

// Tells by address, not by equality, whether the item is an element of the list's own storage. An
// equal copy held elsewhere gives false.
bool holds(const QList<CatalogItem> &list, const CatalogItem *item)
{
    if (list.isEmpty())
        return false;
    // Comparing pointers into unrelated arrays with < has no specified result; std::less orders
    // them all consistently.
    const std::less<const CatalogItem *> before;
    return !before(item, list.constData()) && before(item, list.constData() + list.size());
}

// Catalog entries live as long as the app: they are referred to, never copied.
std::shared_ptr<const CatalogItem> keep(const CatalogItem &item)
{
    // An item found in one of these lists gets a shared pointer with no owner, which neither
    // copies nor deletes it. This relies on the lists keeping their storage unchanged while the
    // app runs. Any other item, such as a temporary, is copied below and owned by the result.
    for (const QList<CatalogItem> *list : {&RecipeCatalog::items(), &FernkitCatalog::items(), &FernkitCatalog::rawItems(),
                                           &GrowthRecipes::items(), &FitnessCatalog::items()})
        if (holds(*list, &item))
            return std::shared_ptr<const CatalogItem>(std::shared_ptr<const CatalogItem>(), &item);
    return std::make_shared<const CatalogItem>(item);
}

// The controls under root that Tab stops at, in the order Tab reaches them now.
QList<QWidget *> tabStops(QWidget *root)
{
    QList<QWidget *> out;
    QWidget *w = root;
    // The focus chain is a ring through the whole window, so the walk normally ends on coming back
    // to root. The bound stops it should the chain never lead back there.
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == root)
            break;
        // Widgets outside root are stepped over rather than ending the walk, since root's
        // descendants need not sit next to each other in the chain.
        if (root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !out.contains(w))
            out << w;
    }
    return out;
}

QString fileNameOf(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and the whole path is returned.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// A one-point rule in the line colour.
class Divider : public QWidget {
public:
    Divider()
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), lark(this).line); }
};

// The demo, centred in the device preview on the canvas, inside the safe area, scrolling when taller.
class DemoPage : public View {
public:
    explicit DemoPage(QWidget *demo)
    {
        auto *content = new QWidget;
        content->setAutoFillBackground(false);
        auto *grid = new QVBoxLayout(content);
        grid->setContentsMargins(16, 16, 16, 16);
        grid->addWidget(demo, 0, Qt::AlignCenter);
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        // Lets the content grow to the viewport, which gives the grid room to centre a small demo.
        // A demo that needs more than the viewport makes the content larger, and the area scrolls.
        m_scroll->setWidgetResizable(true);
        m_scroll->setAlignment(Qt::AlignCenter);
        ThinScrollBar::install(m_scroll);
        m_scroll->setAutoFillBackground(false);
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setWidget(content);
        // The scroll area fills its widget with the style's window grey: the canvas shows through instead.
        content->setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), lark(this).canvas); }
    void resizeEvent(QResizeEvent *event) override
    {
        View::resizeEvent(event);
        relayout();
    }
    // The safe area can change while the page keeps its size, so a scope change has to lay out
    // again as well as a resize.
    void scopeChanged(std::type_index scope) override
    {
        View::scopeChanged(scope);
        relayout();
    }

private:
    void relayout()
    {
        const QMargins safe = ScreenMetrics::of(this).padding.toMargins();
        m_scroll->setGeometry(rect().marginsRemoved(safe));
    }

    QScrollArea *m_scroll;
};

// One source file: selectable monospace text that keeps its lines and scrolls sideways; as tall as
// its text.
class SourceText : public QTextEdit {
public:
    static constexpr qreal kSize = 12;
    static constexpr qreal kLineHeight = 1.45;

    explicit SourceText(const QString &text)
    {
        setObjectName(QStringLiteral("sourceText"));
        // Code reads left to right in every language: lines start at the left, scrolled to their start.
        setLayoutDirection(Qt::LeftToRight);
        setReadOnly(true);
        setAcceptRichText(false);
        setFrameShape(QFrame::NoFrame);
        setLineWrapMode(QTextEdit::NoWrap);
        setWordWrapMode(QTextOption::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ThinScrollBar::install(this);
        // Must follow setReadOnly, which chooses interaction flags of its own and would drop
        // selection by keyboard.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // A click gives focus for selecting and copying, but Tab passes by, so tabStops leaves
        // source files out of the page's order.
        setFocusPolicy(Qt::ClickFocus);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        document()->setDocumentMargin(0);
        QFont f = font();
        f.setFamilies(monospaceFamilies());
        f.setStyleHint(QFont::Monospace);
        f.setPixelSize(int(kSize));
        f.setWeight(QFont::Normal);
        document()->setDefaultFont(f);
        setFont(f);
        QTextOption option = document()->defaultTextOption();
        option.setTextDirection(Qt::LeftToRight);
        document()->setDefaultTextOption(option);
        setPlainText(text);
        // Line height belongs to each text block, and setPlainText makes new blocks, so the format
        // is merged over the whole document after the text is in. The value is a percentage: 1.45
        // becomes 145.
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        QTextBlockFormat block;
        block.setLineHeight(kLineHeight * 100, QTextBlockFormat::ProportionalHeight);
        all.mergeBlockFormat(block);
        moveCursor(QTextCursor::Start);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The vertical size policy is Fixed, so the layout takes the height from sizeHint and must
        // be told when the laid-out text changes size.
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { updateGeometry(); });
        setAccessibleName(QStringLiteral("Source"));
    }

    void applyColors(const LarkColors &c)
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Text, c.ink);
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::Window, Qt::transparent);
        QColor selection = c.accent;
        selection.setAlphaF(0.3);
        pal.setColor(QPalette::Highlight, selection);
        pal.setColor(QPalette::HighlightedText, c.ink);
        setPalette(pal);
        viewport()->setPalette(pal);
    }

    // Judged by the view's own width: the bar that appears does not change it.
    bool needsSideways() const { return document()->idealWidth() > width() + 0.5; }

    QSize sizeHint() const override
    {
        const int text = int(std::ceil(document()->size().height()));
        // The sideways bar takes its height from the viewport, and there is no vertical scrolling
        // to make up for it. Without the extra room the bar would cost the last line some of its
        // height.
        return QSize(200, text + (needsSideways() ? horizontalScrollBar()->sizeHint().height() : 0));
    }
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    // Made before it joins the page: the theme in scope is known once it shows.
    void showEvent(QShowEvent *event) override
    {
        applyColors(lark(this));
        QTextEdit::showEvent(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        // Width affects the hint only through the bar coming or going, so the layout is asked
        // again just on that change, not at each step of a resize.
        const bool before = needsSideways();
        QTextEdit::resizeEvent(event);
        if (needsSideways() != before)
            updateGeometry();
    }
    // Vertical wheel turns go to the page, which scrolls; sideways ones stay here.
    void wheelEvent(QWheelEvent *event) override
    {
        // An ignored event travels on to the parent widgets. A turn with equal parts both ways
        // also counts as vertical.
        if (std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y()))
            QTextEdit::wheelEvent(event);
        else
            event->ignore();
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------- Tag

CatalogDetailScreen::Tag::Tag(QString text, QWidget *parent) : View(parent), m_text(std::move(text))
{
    setObjectName(QStringLiteral("tag"));
    setAccessibleName(m_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Used for both measuring and painting. If the two used different fonts, the text could outgrow
// the box that sizeHint reserved.
QFont CatalogDetailScreen::Tag::textFont() const
{
    QFont f = larkTextStyle(10, 600, 0.8).font(font());
    f.setFamilies(monospaceFamilies());
    f.setStyleHint(QFont::Monospace);
    return f;
}

QSize CatalogDetailScreen::Tag::sizeHint() const
{
    const QFontMetricsF fm(textFont());
    // Leaves 8 points at each side and 4 above and below. A text 30.2 wide is rounded up to 31 and
    // gives a tag 47 wide, so the fraction is not cut off.
    return QSize(int(std::ceil(fm.horizontalAdvance(shownText()))) + 16, int(std::ceil(fm.height())) + 8);
}

void CatalogDetailScreen::Tag::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 6, 6);
    p.fillPath(box, c.fill);
    p.setFont(textFont());
    p.setPen(c.ink);
    p.drawText(rect(), Qt::AlignCenter, shownText());
}

// ------------------------------------------------------------------------------------------- Prompt

CatalogDetailScreen::PromptView::PromptView(const QString &prompt, QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("promptView"));
    LarkSelectableTextConfig config;
    config.text = prompt;
    config.style = larkTextStyle(13, 400, {}, 1.5);
    config.style.family = kMonospace;
    config.monospace = true;
    m_text = new LarkSelectableText(config);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new LarkCard(LarkCardConfig{m_text}));
}

// ------------------------------------------------------------------------------------------- Source

CatalogDetailScreen::SourceView::SourceView(QString sourcePath, std::optional<QString> sourceUrl, QWidget *parent)
    : View(parent), m_path(std::move(sourcePath)), m_url(std::move(sourceUrl))
{
    setObjectName(QStringLiteral("sourceView"));
    auto *inner = new QWidget;
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);

    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *name = new LarkText(fileName(), larkTextStyle(15, 600), &LarkColors::ink);
    name->setObjectName(QStringLiteral("fileName"));
    // Centred on the button's row, as the button is.
    head->addWidget(name, 1, Qt::AlignVCenter);
    if (m_url) {
        LarkButtonConfig link;
        link.label = QStringLiteral("GitHub");
        link.leadingIcon = QStringLiteral("open_in_new");
        link.variant = LarkButtonVariant::ghost;
        link.size = LarkButtonSize::small;
        link.onTap = [this] { openLink(); };
        m_link = new LarkButton(link);
        head->addWidget(m_link, 0, Qt::AlignVCenter);
    }
    m_column->addLayout(head);
    m_column->addWidget(new Divider);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new LarkCard(LarkCardConfig{inner}));

    // A load that has finished before shows at once, without a spinner.
    if (const std::optional<QString> cached = AssetBundle::cachedString(m_path)) {
        // This sets the state to loaded, which makes load skip the header and go straight to the
        // implementation file.
        showHeader(*cached);
    } else {
        m_spinner = new LarkSpinner;
        m_column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    }
    // Started even when the header came from the cache, because load also adds the implementation.
    // It comes last since the coroutine runs at once up to its first real wait, and may by then
    // use the column and the spinner.
    fireAndForget(load(), QStringLiteral("Catalog source"));
}

QString CatalogDetailScreen::SourceView::fileName() const
{
    return fileNameOf(m_path);
}

QCoro::Task<void> CatalogDetailScreen::SourceView::load()
{
    // Leaving the tab deletes this view while a load may be waiting. The pointer then turns null,
    // and the path is copied so that the rest of the coroutine can do without the members.
    QPointer<SourceView> self(this);
    const QString path = m_path;
    // The header is shown before the implementation is asked for. Both are appended to the same
    // column, so this order is also their order on the page.
    if (m_state != State::loaded) {
        try {
            const QString text = co_await AssetBundle::loadString(path);
            if (!self)
                co_return;
            showHeader(text);
        } catch (const AssetNotFound &) {
            if (self)
                fail();
            co_return;
        }
    }
    // The implementation beside a header, when it is bundled.
    if (!path.endsWith(QLatin1String(".h")))
        co_return;
    const QString implementation = FernkitCatalog::implementationPath(path);
    if (!AssetBundle::contains(implementation))
        co_return;
    // A failure here adds nothing and leaves the header on show, unlike a missing header, which
    // ends the load with a message.
    try {
        const QString text = co_await AssetBundle::loadString(implementation);
        if (self)
            self->showImplementation(fileNameOf(implementation), text);
    } catch (const AssetNotFound &) {
    }
}

QTextEdit *CatalogDetailScreen::SourceView::addFile(const QString &text)
{
    auto *file = new SourceText(text);
    file->applyColors(lark(this));
    m_column->addWidget(file);
    file->show();
    // Only SourceText may go into this list: scopeChanged casts its entries back with an unchecked
    // static_cast.
    m_files << file;
    return file;
}

void CatalogDetailScreen::SourceView::showHeader(const QString &text)
{
    // There is no spinner when the text came from the cache. Otherwise it is hidden at once, so it
    // takes no room while its deletion waits for the event loop.
    if (m_spinner) {
        m_spinner->hide();
        m_spinner->deleteLater();
        m_spinner = nullptr;
    }
    m_state = State::loaded;
    addFile(text);
}

void CatalogDetailScreen::SourceView::showImplementation(const QString &name, const QString &text)
{
    m_column->addSpacing(4);
    auto *label = new LarkText(name, larkTextStyle(15, 600), &LarkColors::ink);
    label->setObjectName(QStringLiteral("fileName"));
    for (QWidget *part : QList<QWidget *>{new Divider, label, new Divider}) {
        m_column->addWidget(part);
        part->show();
    }
    addFile(text);
}

void CatalogDetailScreen::SourceView::fail()
{
    if (m_spinner) {
        m_spinner->hide();
        m_spinner->deleteLater();
        m_spinner = nullptr;
    }
    m_state = State::failed;
    // The label is kept in a member so that scopeChanged can put its message into a new language.
    m_failure = new LarkText(l10n(this).sourceNotBundled(), larkTextStyle(14), &LarkColors::inkMuted);
    m_failure->setObjectName(QStringLiteral("sourceNotBundled"));
    m_column->addWidget(m_failure);
    m_failure->show();
}

void CatalogDetailScreen::SourceView::openLink()
{
    if (!m_url)
        return;
    // The url is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures live in the lambda object, which is gone after this statement even if the
    // launch is still waiting. Nothing here refers to the view, so the tab can be left meanwhile.
    fireAndForget([](QUrl url) -> QCoro::Task<> {
        const plugins::UrlOpenerClient opener;
        co_await opener.launch(url);
    }(QUrl(*m_url)), QStringLiteral("Open source link"));
}

void CatalogDetailScreen::SourceView::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // Colours are applied on any scope change, as the files hold theirs in palettes; the message
    // below is replaced only when the language scope is concerned.
    const LarkColors c = lark(this);
    for (QTextEdit *file : std::as_const(m_files))
        static_cast<SourceText *>(file)->applyColors(c);
    if (m_failure && Scope<L10nContext>::concerns(scope)) {
        LarkTextConfig text = m_failure->config();
        text.spans.first().text = l10n(this).sourceNotBundled();
        m_failure->setConfig(text);
    }
}

// ------------------------------------------------------------------------------------------- Screen

CatalogDetailScreen::CatalogDetailScreen(const CatalogItem &item, QWidget *parent) : View(parent), m_item(keep(item))
{
    setObjectName(QStringLiteral("catalogDetail"));
    // Takes focus when nothing inside it wants it, so Esc reaches it.
    setFocusPolicy(Qt::ClickFocus);

    LarkBarButtonConfig devices;
    devices.icon = QStringLiteral("devices");
    devices.iconSize = 18;
    devices.onTap = [this] { fireAndForget(preview(), QStringLiteral("Catalog preview")); };
    m_previewAction = new LarkBarButton(devices);
    LarkBarButtonConfig shareIcon;
    shareIcon.icon = QStringLiteral("ios_share");
    shareIcon.iconSize = 18;
    shareIcon.onTap = [this] { fireAndForget(share(), QStringLiteral("Catalog share")); };
    m_shareAction = new LarkBarButton(shareIcon);
    m_bar = new LarkAppBar(
        LarkAppBarConfig{LarkBarButton::back(this), m_item->title, {m_previewAction, m_shareAction}});

    m_scroll = new PageScrollView(false, kMaxWidth);
    // The bar's room is kept (it paints nothing without a range): a tab that brings the bar in, the
    // source, does not move the page sideways.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QVBoxLayout *column = m_scroll->column();

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new LarkIcon(m_item->icon, 32), 0, Qt::AlignVCenter);
    TextStyle body = themeOf(this).textTheme.bodyLarge;
    // The style's own colour is cleared because the text is given ink separately. refreshTexts
    // clears it the same way before comparing styles.
    body.color.reset();
    m_summary = new LarkText(m_item->summary, body, &LarkColors::ink);
    m_summary->setObjectName(QStringLiteral("summary"));
    head->addWidget(m_summary, 1, Qt::AlignVCenter);
    column->addLayout(head);
    column->addSpacing(10);

    m_tags = new QWidget;
    m_tags->setObjectName(QStringLiteral("tags"));
    // Constructed on m_tags, the layout becomes that widget's own, which is how the next line and
    // rebuildTags reach it through layout().
    new WrapLayout(m_tags, 6, 6);
    m_tags->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tags);
    column->addSpacing(16);

    // No segments yet: refreshTexts supplies them, since their number depends on whether the entry
    // has a source path.
    LarkSegmentedControlConfig segments;
    segments.height = 44;
    segments.onChanged = [this](int index) { selectTab(index); };
    m_segments = new LarkSegmentedControl(segments);
    column->addWidget(m_segments);
    column->addSpacing(16);

    // An empty layout that holds the tab's place between the segments and the actions, so
    // rebuildTab can swap the content without touching the rest of the column.
    m_tabSlot = new QVBoxLayout;
    m_tabSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_tabSlot);
    column->addSpacing(16);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    LarkButtonConfig copy;
    copy.leadingIcon = QStringLiteral("content_copy");
    copy.size = LarkButtonSize::medium;
    copy.expand = true;
    copy.onTap = [this] { copyPrompt(); };
    m_copy = new LarkButton(copy);
    m_copy->setObjectName(QStringLiteral("copyPrompt"));
    // Starts from the copy button's config for the shared size and expansion, so the icon, variant
    // and tap handler must each be replaced.
    LarkButtonConfig share = copy;
    share.leadingIcon = QStringLiteral("ios_share");
    share.variant = LarkButtonVariant::secondary;
    // The local config named share hides the method, hence the explicit this->.
    share.onTap = [this] { fireAndForget(this->share(), QStringLiteral("Catalog share")); };
    m_share = new LarkButton(share);
    m_share->setObjectName(QStringLiteral("share"));
    actions->addWidget(m_copy, 1);
    actions->addWidget(m_share, 1);
    column->addLayout(actions);

    m_frame = new LarkScaffold(LarkScaffoldConfig{m_scroll, m_bar, nullptr}, this);
    // Needs all the controls above to exist. The preview button does not yet, so
    // refreshPreviewButton returns early here and is called again by rebuildTab, which creates the
    // button.
    refreshTexts();
    rebuildTab();
}

CatalogDetailScreen::~CatalogDetailScreen() = default;

QCoro::Task<void> CatalogDetailScreen::open(QWidget *context, const CatalogItem &item)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return;
    // Resolved before the first wait: the caller's item need not outlive this call.
    std::shared_ptr<const CatalogItem> kept = keep(item);
    // The route's builder holds the shared pointer, so the entry is still there whenever the page
    // gets built. The page then calls keep for itself and does not depend on this coroutine.
    QCoro::Task<QVariant> pushing = nav->push(
        Route::page([kept] { return new CatalogDetailScreen(*kept); }, QStringLiteral("catalog_detail")));
    co_await std::move(pushing);
}

QStringList CatalogDetailScreen::tagTexts(const CatalogItem &item, const AppLocalizations &texts)
{
    // The section or group comes first, then up to three tags. Group "Forms" with tags "forms",
    // "Input", "Text", "Date" and "Time" gives Forms, Input, Text, Date: the first tag repeats the
    // group and the last finds four already shown.
    QStringList shown{item.group ? *item.group : catalogSectionLocalized(item.section, texts)};
    // Tags are matched without regard to case against the label that takes no translations, so the
    // same tags are dropped whatever the language on screen.
    const QString own = (item.group ? *item.group : catalogSectionLabel(item.section)).toLower();
    for (const QString &tag : item.tags) {
        if (shown.size() == 4)
            break;
        if (tag.toLower() != own)
            shown << tag;
    }
    return shown;
}

QString CatalogDetailScreen::shareText(const CatalogItem &item)
{
    return item.title + QStringLiteral(" — ") + item.summary + QLatin1Char('\n') + item.shareUrl();
}

QString CatalogDetailScreen::shareSubject(const CatalogItem &item)
{
    return QStringLiteral("Larkspan · ") + item.title;
}

// The index of a segment is stored as m_tab and switched on as a Tab value, so the order here, the
// labels in refreshTexts and the enum must agree. Source comes last so that leaving it out moves
// no other tab.
QList<CatalogDetailScreen::Tab> CatalogDetailScreen::tabs() const
{
    if (m_item->sourcePath)
        return {previewTab, promptTab, sourceTab};
    return {previewTab, promptTab};
}

void CatalogDetailScreen::selectTab(int index)
{
    // For an entry without a source path, index 2 is refused here, so the source tab is never
    // built for it.
    if (index < 0 || index >= tabs().size())
        return;
    const bool changed = index != m_tab;
    m_tab = index;
    LarkSegmentedControlConfig segments = m_segments->config();
    // Brings the control into line when the tab is chosen from code; after a tap it may already
    // show this index, and then it is left alone.
    if (segments.selectedIndex != index) {
        segments.selectedIndex = index;
        m_segments->setConfig(segments);
    }
    // Choosing the current tab again keeps its content, so a running demo is not restarted.
    if (changed)
        rebuildTab();
}

QList<CatalogDetailScreen::Tag *> CatalogDetailScreen::tagViews() const
{
    // Children are listed in the order they were added, which lets rebuildTags compare them with
    // the wanted texts one by one.
    return m_tags->findChildren<Tag *>(QString(), Qt::FindDirectChildrenOnly);
}

CatalogDetailScreen::PromptView *CatalogDetailScreen::promptView() const
{
    // Gives null while another tab is shown, as m_tabContent is then of a different class;
    // sourceView works the same way.
    return qobject_cast<PromptView *>(m_tabContent);
}

CatalogDetailScreen::SourceView *CatalogDetailScreen::sourceView() const
{
    return qobject_cast<SourceView *>(m_tabContent);
}

void CatalogDetailScreen::rebuildTab()
{
    // Leaving a tab removes its views: the demo starts afresh on return.
    if (m_tabContent) {
        // The old content leaves the page now, while its deletion waits for the event loop. A
        // source load still under way later finds its pointer to the view cleared.
        m_tabSlot->removeWidget(m_tabContent);
        m_tabContent->hide();
        m_tabContent->deleteLater();
    }
    // The demo and the preview button lived inside the old content. Clearing their pointers here
    // keeps refreshPreviewButton from reaching a button about to be deleted when another tab is
    // built.
    m_tabContent = nullptr;
    m_demo = nullptr;
    m_previewButton = nullptr;

    switch (m_tab) {
    case previewTab: {
        auto *inner = new QWidget;
        auto *column = new QVBoxLayout(inner);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("demoBox"));
        box->setMinimumHeight(kDemoMinHeight);
        auto *centre = new QVBoxLayout(box);
        centre->setContentsMargins(0, 0, 0, 0);
        // An entry without a builder, or one whose builder returns null, leaves the box empty at
        // its minimum height.
        m_demo = m_item->builder ? m_item->builder(this) : nullptr;
        // Centred down the box; across it the demo takes the card's width, up to its own maximum
        // (a fixed-width demo stays centred at its width).
        if (m_demo)
            centre->addWidget(m_demo, 0, Qt::AlignVCenter);
        column->addWidget(box);
        column->addSpacing(16);
        LarkButtonConfig button;
        button.variant = LarkButtonVariant::secondary;
        button.size = LarkButtonSize::small;
        button.onTap = [this] { fireAndForget(preview(), QStringLiteral("Catalog preview")); };
        m_previewButton = new LarkButton(button);
        m_previewButton->setObjectName(QStringLiteral("previewButton"));
        column->addWidget(m_previewButton, 0, Qt::AlignHCenter);
        auto *card = new LarkCard(LarkCardConfig{inner});
        card->setObjectName(QStringLiteral("previewCard"));
        m_tabContent = card;
        // The button was made without a label or icon; both depend on the layout and are filled in
        // here.
        refreshPreviewButton();
        break;
    }
    case promptTab:
        m_tabContent = new PromptView(m_item->prompt);
        break;
    case sourceTab:
        m_tabContent = new SourceView(m_item->sourcePath.value_or(QString()), m_item->sourceUrl);
        break;
    }
    if (m_tabContent) {
        m_tabSlot->addWidget(m_tabContent);
        m_tabContent->show();
    }
    // Runs after each swap, because new widgets join the end of the focus chain and would
    // otherwise come after the action row.
    orderTabs();
}

void CatalogDetailScreen::orderTabs()
{
    // Reading order: the bar, the tabs, what the tab shows (its own controls in their order), then the
    // actions below it; the tab's content is built last, after the action row.
    QList<QWidget *> order{m_bar->config().leading, m_previewAction, m_shareAction, m_segments};
    if (m_tabContent)
        order << tabStops(m_tabContent);
    order << m_copy << m_share;
    // Links neighbours pair by pair: a, b, c becomes a to b, then b to c. A null entry drops the
    // pairs on both sides of it. The content's own stops were collected before any relinking, so
    // their order among themselves is kept.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        if (order[i] && order[i + 1])
            QWidget::setTabOrder(order[i], order[i + 1]);
}

void CatalogDetailScreen::refreshPreviewButton()
{
    // There is a button only while the preview tab is shown, yet resizes and scope changes call
    // this on any tab.
    if (!m_previewButton)
        return;
    const AppLocalizations &t = l10n(this);
    const bool sidebar = LarkLayout::useSidebar(this);
    LarkButtonConfig button = m_previewButton->config();
    button.label = sidebar ? t.previewOnDevice() : t.openFullScreen();
    button.leadingIcon = sidebar ? QStringLiteral("devices") : QStringLiteral("open_in_full");
    // Called at each step of a resize, so the button is reconfigured only when its wording or icon
    // really changes.
    if (button.label != m_previewButton->config().label || button.leadingIcon != m_previewButton->config().leadingIcon)
        m_previewButton->setConfig(button);
}

void CatalogDetailScreen::refreshTexts()
{
    const AppLocalizations &t = l10n(this);
    // Each control's current config is taken, altered and set again, so the tap handlers and icons
    // given in the constructor survive a change of language.
    LarkSegmentedControlConfig segments = m_segments->config();
    QList<LarkSegment> labels{{t.detailPreview()}, {t.detailPrompt()}};
    if (m_item->sourcePath)
        labels << LarkSegment{t.detailSource()};
    segments.segments = labels;
    segments.selectedIndex = m_tab;
    if (segments.segments != m_segments->config().segments || segments.selectedIndex != m_segments->config().selectedIndex)
        m_segments->setConfig(segments);

    LarkButtonConfig copy = m_copy->config();
    copy.label = t.copyPrompt();
    m_copy->setConfig(copy);
    LarkButtonConfig share = m_share->config();
    share.label = t.share();
    m_share->setConfig(share);
    LarkBarButtonConfig shareIcon = m_shareAction->config();
    shareIcon.label = t.share();
    m_shareAction->setConfig(shareIcon);
    LarkBarButtonConfig devices = m_previewAction->config();
    devices.label = t.previewOnDevice();
    m_previewAction->setConfig(devices);

    TextStyle body = themeOf(this).textTheme.bodyLarge;
    body.color.reset();
    LarkTextConfig summary = m_summary->config();
    // The text style comes from the theme, so it is checked here along with the labels and set
    // only if it differs.
    if (summary.spans.first().style != body) {
        summary.spans.first().style = body;
        m_summary->setConfig(summary);
    }
    rebuildTags();
    refreshPreviewButton();
}

void CatalogDetailScreen::rebuildTags()
{
    const QStringList texts = tagTexts(*m_item, l10n(this));
    QStringList shown;
    const QList<Tag *> views = tagViews();
    for (Tag *tag : views)
        shown << tag->text();
    // Scope changes that leave the tag texts alone end here, without rebuilding the views.
    if (shown == texts)
        return;
    // Deleted at once rather than later: tagViews lists the children of m_tags, so a tag awaiting
    // deletion would still be counted with the new ones.
    for (Tag *tag : views)
        delete tag;
    for (const QString &text : texts)
        m_tags->layout()->addWidget(new Tag(text));
}

void CatalogDetailScreen::copyPrompt()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_item->prompt);
    if (shownOnTop())
        LarkToast::show(this, l10n(this).promptCopied(), LarkToastType::success);
}

QCoro::Task<void> CatalogDetailScreen::share()
{
    // The page can be closed while the sheet is open. The texts are therefore prepared before the
    // wait, and the guard is the first test after it, ahead of shownOnTop, which uses the page
    // itself.
    ViewGuard alive(this);
    const QString text = shareText(*m_item);
    const QString subject = shareSubject(*m_item);
    const plugins::ShareSheetClient sheet;
    const plugins::ShareSheetClient::Outcome outcome = co_await sheet.share(text, subject);
    // This desktop's share sheet copies the link; say so while the page is still shown.
    if (alive && outcome == plugins::ShareSheetClient::Outcome::Copied && shownOnTop())
        LarkToast::show(this, l10n(this).copied(), LarkToastType::success);
}

PreviewBuilder CatalogDetailScreen::previewBuilder(std::shared_ptr<const CatalogItem> item)
{
    // The lambda shares the entry and does not capture the page, so it builds from the entry and
    // whatever context it is given.
    return [item](QWidget *context, std::function<void()> close) -> QWidget * {
        // A full-screen view is preferred and receives the close callback, as it has to offer its
        // own way out. If that builder returns null, the ordinary demo is used instead.
        if (item->fullScreenBuilder)
            if (QWidget *view = item->fullScreenBuilder(context, close))
                return view;
        QWidget *demo = item->builder ? item->builder(context) : nullptr;
        // An entry without a demo gets an empty widget, so DemoPage has something to place.
        return new DemoPage(demo ? demo : new QWidget);
    };
}

QCoro::Task<void> CatalogDetailScreen::preview()
{
    QCoro::Task<void> opening = DevicePreview::open(this, previewBuilder(m_item), m_item->title);
    co_await std::move(opening);
}

bool CatalogDetailScreen::shownOnTop() const
{
    // Decides whether a toast still belongs to this page. Being visible is not enough, since
    // another route may lie over it, so the top route's content must be this page or contain it.
    if (!isVisible())
        return false;
    const Navigator *nav = Navigator::of(this);
    // Outside a navigator there is no route that could cover the page, so visibility settles it.
    if (!nav)
        return true;
    const Route *top = nav->currentRoute();
    return top && top->content() && (top->content() == this || top->content()->isAncestorOf(this));
}

void CatalogDetailScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // Not limited to the language scope, because the summary's style and the preview button's
    // wording can change with other scopes.
    refreshTexts();
}

void CatalogDetailScreen::keyPressEvent(QKeyEvent *event)
{
    // Keys that the focused child does not accept travel up to this page. Those that do not close
    // it go on to the base class.
    if (Navigator::popOnEscape(this, event))
        return;
    View::keyPressEvent(event);
}

void CatalogDetailScreen::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The frame is not in a layout, so it must be sized by hand. The button follows because a
    // resize can switch between the sidebar and the narrow layout, and with it the wording.
    m_frame->setGeometry(rect());
    refreshPreviewButton();
}
