/*
 * Draws the store's product area and swaps its content as the load proceeds. ProductArea looks up
 * the StoreCubit in scope, listens to its states and turns the current one into a fresh view:
 * placeholders, an error card, a message or a grid of cards. A tap on Retry calls load() on the
 * cubit, whose new state comes back as another rebuild, so the views hold no load state of their
 * own. Texts are read while a view is built, which is why a change of language also rebuilds. The
 * grid's layout measures and places its cards with one shared routine.
 */
#include "presentation/store/store_products.h"

#include "core/design/lark_button.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "core/network_image.h"
#include "presentation/store/store_cubit.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/material_icon.h"
#include "toolkit/scope.h"
#include "toolkit/state_provider.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace store {

namespace {

// A still block in the track colour: a placeholder for a thumbnail or a line of text.
class TrackBlock : public QWidget {
public:
    TrackBlock(int width, int height, qreal radius, QWidget *parent = nullptr) : QWidget(parent), m_radius(radius)
    {
        // A width of 0 means "as wide as the layout allows": only the height is fixed and the
        // horizontal policy expands. The short bars pass a real width and keep it.
        if (width > 0)
            setFixedSize(width, height);
        else
            setFixedHeight(height);
        setSizePolicy(width > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
        followTheme(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(lark(this).track);
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    qreal m_radius;
};

// Rows of one or two equal columns; each row as tall as its tallest card, each card as tall as itself.
class GridFlowLayout : public QLayout {
public:
    explicit GridFlowLayout(QWidget *parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    // The layout owns its items, so it deletes them here. takeAt(0) returns null once the list is
    // empty, which ends the loop. The widgets in the items are not deleted with them; they belong
    // to the parent widget.
    ~GridFlowLayout() override
    {
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // value() gives null for an index out of range, which is how Qt's layout code finds the end of
    // the items.
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    // A measuring run: the same arithmetic as the real placement, but no item is moved.
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }
    // Lets the parent squeeze the grid to a narrow width instead of being held open by its cards.
    QSize minimumSize() const override { return QSize(0, 0); }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        place(rect, true);
    }

private:
    // Returns the total height for the rect's width and, with apply set, also positions the items.
    // Measuring and placing share this code so that the height promised always matches the height
    // used. At width 700 there are 2 columns, each (700 - 12) / 2 = 344 wide; at 320 there is one
    // card of 320.
    int place(const QRect &rect, bool apply) const
    {
        const int columns = ProductGrid::columnsFor(rect.width());
        const int gap = ProductGrid::kGap;
        // Clamped at 0 so that a rect with no usable width never yields a negative card width.
        const int cardWidth = std::max(0, (rect.width() - (columns - 1) * gap) / columns);
        const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
        int y = rect.top();
        for (qsizetype start = 0; start < m_items.size(); start += columns) {
            int rowHeight = 0;
            for (int c = 0; c < columns && start + c < m_items.size(); ++c) {
                QLayoutItem *item = m_items.at(start + c);
                const int h = item->hasHeightForWidth() ? item->heightForWidth(cardWidth) : item->sizeHint().height();
                rowHeight = std::max(rowHeight, h);
                if (apply) {
                    const int offset = c * (cardWidth + gap);
                    // QRect::right() is left + width - 1, hence the + 1 to reach the true edge. In
                    // a rect 700 wide starting at 0, right to left puts the first card at 700 - 0
                    // - 344 = 356 and the second at 700 - 356 - 344 = 0.
                    const int x = rtl ? rect.right() + 1 - offset - cardWidth : rect.left() + offset;
                    item->setGeometry(QRect(x, y, cardWidth, h));
                }
            }
            // The gap goes between rows, not after the last one. Heights of 100, 140 and 90 in two
            // columns give 140 + 12 + 90 = 242.
            y += rowHeight + (start + columns < m_items.size() ? gap : 0);
        }
        return y - rect.top();
    }

    QList<QLayoutItem *> m_items;
};

// Callers cast layout() to QVBoxLayout without a check, so the layout installed here must stay of
// that type.
QWidget *column(QWidget *parent = nullptr)
{
    auto *w = new QWidget(parent);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return w;
}

}  // namespace

QString productIcon(const QString &name)
{
    // The order of the tests decides when several words match: "Download SDK" gets the insights
    // icon because "sdk" is tested before "download".
    const QString n = name.toLower();
    if (n.contains(QLatin1String("ui")) || n.contains(QLatin1String("component")))
        return QStringLiteral("now_widgets_outlined");
    if (n.contains(QLatin1String("sdk")) || n.contains(QLatin1String("analytics")))
        return QStringLiteral("insights_rounded");
    if (n.contains(QLatin1String("download")))
        return QStringLiteral("download_rounded");
    if (n.contains(QLatin1String("qt")))
        return QStringLiteral("extension_rounded");
    return QStringLiteral("shopping_bag_outlined");
}

Thumb::Thumb(const QString &address, const QString &icon, QWidget *parent) : View(parent), m_icon(icon)
{
    setObjectName(QStringLiteral("thumb"));
    setFixedSize(kSize, kSize);
    // An address that cannot be fetched leaves m_showIcon at its default of true, so the icon is
    // drawn from the first paint.
    if (NetworkImage::isFetchable(address)) {
        // Blank while it loads; the icon only once it has failed.
        m_showIcon = false;
        fireAndForget(fetch(address), QStringLiteral("Product image"));
    }
}

QCoro::Task<> Thumb::fetch(QString address)
{
    // The widget may be deleted during the wait, for instance when a rebuild replaces the grid.
    // After co_await nothing may touch a member before self has been tested.
    QPointer<Thumb> self(this);
    QCoro::Task<QImage> loading = NetworkImage::load(std::move(address), {.decodeWidth = kDecodeWidth}, this);
    const QImage image = co_await std::move(loading);
    if (!self)
        co_return;
    self->m_image = image;
    // A null image stands for a failed load and switches the icon on.
    self->m_showIcon = image.isNull();
    self->update();
}

void Thumb::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const LarkColors c = lark(this);
    const QRectF box(0, 0, kSize, kSize);
    QPainterPath clip;
    clip.addRoundedRect(box, 14, 14);
    p.fillPath(clip, c.track);
    // The clip rounds the image's corners as well as the box. The track colour is painted first
    // and stays visible around an image that does not fill the box.
    p.setClipPath(clip);
    if (!m_image.isNull()) {
        // Scaled down to fit, never up, centred.
        const QSizeF own = m_image.deviceIndependentSize();
        // The smallest ratio wins, and 1.0 caps it. An image of 156 x 78 gives min(1, 1/3, 2/3) =
        // 1/3, so it is drawn at 52 x 26 with its top at (52 - 26) / 2 = 13.
        const qreal s = std::min({1.0, kSize / own.width(), kSize / own.height()});
        const QSizeF shown = own * s;
        p.drawImage(QRectF(QPointF((kSize - shown.width()) / 2, (kSize - shown.height()) / 2), shown), m_image);
    } else if (m_showIcon) {
        MaterialIcons::paint(p, box, m_icon, 24, c.ink);
    }
}

// Reads the language from the parent, so the parent passed here must be able to supply it;
// ProductGrid uses the other constructor because its cards have no parent yet.
ProductCard::ProductCard(const StoreProduct &product, QWidget *parent) : ProductCard(product, l10n(parent), parent) {}

ProductCard::ProductCard(const StoreProduct &product, const AppLocalizations &t, QWidget *parent)
    : StyledCard(StyledCardConfig{nullptr, QMargins(16, 16, 16, 16)}, parent), m_product(product)
{
    setObjectName(QStringLiteral("productCard"));
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(14);
    // In place while still empty: showing a filled row would lay its texts out at a width never used.
    StyledCardConfig card = config();
    card.content = row;
    setConfig(card);
    m_thumb = new Thumb(product.image, productIcon(product.name));
    rowLayout->addWidget(m_thumb, 0, Qt::AlignTop);

    QWidget *texts = column();
    auto *textsLayout = static_cast<QVBoxLayout *>(texts->layout());
    LarkTextConfig name{{LarkTextSpan{product.name, larkTextStyle(16, 700, -0.3, 1.25), &LarkColors::ink}}};
    name.maxLines = 2;
    m_name = new LarkText(name);
    m_name->setObjectName(QStringLiteral("productName"));
    textsLayout->addWidget(m_name);
    // The spacing belongs to the description and is left out with it. m_description then stays
    // null.
    if (!product.description.isEmpty()) {
        textsLayout->addSpacing(4);
        LarkTextConfig description{
            {LarkTextSpan{product.description, larkTextStyle(14, 400, -0.1, 1.4), &LarkColors::inkMuted}}};
        description.maxLines = 3;
        m_description = new LarkText(description);
        m_description->setObjectName(QStringLiteral("productDescription"));
        textsLayout->addWidget(m_description);
    }
    textsLayout->addSpacing(12);
    auto *badge = new QWidget;
    auto *badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->setSpacing(4);
    // hasFile picks both the icon here and the text below; change the two together.
    m_badgeIcon = new LarkIcon(product.hasFile ? QStringLiteral("file_download_outlined") : QStringLiteral("key_rounded"),
                               16, &LarkColors::inkSubtle);
    badgeLayout->addWidget(m_badgeIcon, 0, Qt::AlignVCenter);
    m_badgeText = new LarkText(product.hasFile ? t.storeInstantDownload() : t.storeLicenceAccess(),
                               larkTextStyle(12, 700, {}, 1.3), &LarkColors::inkSubtle);
    m_badgeText->setObjectName(QStringLiteral("productBadge"));
    badgeLayout->addWidget(m_badgeText, 1, Qt::AlignVCenter);
    textsLayout->addWidget(badge);
    rowLayout->addWidget(texts, 1, Qt::AlignTop);
}

// The base gets no parent on purpose. The given parent serves only to look up the texts until the
// cards are in place, and the grid joins it as the last step.
ProductGrid::ProductGrid(const QList<StoreProduct> &products, QWidget *parent) : View(nullptr)
{
    setObjectName(QStringLiteral("productGrid"));
    const AppLocalizations &t = l10n(parent);
    auto *layout = new GridFlowLayout(this);
    m_cards.reserve(products.size());
    for (const StoreProduct &product : products) {
        auto *card = new ProductCard(product, t);
        // Adding the card to the layout makes it a child of the grid, which then owns it. m_cards
        // only refers to it.
        layout->addWidget(card);
        m_cards << card;
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (parent)
        setParent(parent);
}

ProductsLoading::ProductsLoading(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("productsLoading"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The sizes follow ProductCard: the same margins, a 52 x 52 thumbnail and a 14 gap. Keep them
    // in step so that the page shifts little when the products arrive.
    for (int i = 0; i < 3; ++i) {
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(14);
        rowLayout->addWidget(new TrackBlock(52, 52, 14), 0, Qt::AlignTop);
        QWidget *bars = column();
        auto *barsLayout = static_cast<QVBoxLayout *>(bars->layout());
        barsLayout->addWidget(new TrackBlock(160, 12, 6), 0, Qt::AlignLeading);
        barsLayout->addSpacing(8);
        barsLayout->addWidget(new TrackBlock(0, 12, 6));
        barsLayout->addSpacing(6);
        barsLayout->addWidget(new TrackBlock(120, 12, 6), 0, Qt::AlignLeading);
        rowLayout->addWidget(bars, 1, Qt::AlignTop);
        auto *card = new StyledCard(StyledCardConfig{row, QMargins(16, 16, 16, 16)});
        card->setObjectName(QStringLiteral("placeholderCard"));
        layout->addWidget(card);
        layout->addSpacing(12);
    }
}

// The content is built completely before it is put into the card's config. A null action leaves
// out both the button and the space above it.
Message::Message(const QString &icon, const QString &text, QWidget *action, QWidget *parent)
    : StyledCard(StyledCardConfig{nullptr, QMargins(24, 24, 24, 24)}, parent)
{
    setObjectName(QStringLiteral("storeMessage"));
    QWidget *content = column();
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    m_icon = new LarkIcon(icon, 32, &LarkColors::inkSubtle);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    LarkTextConfig message{{LarkTextSpan{text, larkTextStyle(15, 400, -0.1, 1.5), &LarkColors::inkMuted}}};
    message.alignment = Qt::AlignHCenter;
    m_text = new LarkText(message);
    m_text->setObjectName(QStringLiteral("messageText"));
    layout->addWidget(m_text);
    if (action) {
        layout->addSpacing(14);
        layout->addWidget(action, 0, Qt::AlignHCenter);
    }
    StyledCardConfig card = config();
    card.content = content;
    setConfig(card);
}

QString Message::icon() const { return m_icon->name(); }

namespace {

// A free function because its result is an argument to the Message constructor, which runs before
// ProductsError has any members. For the same reason the texts come from the context widget.
LarkButton *makeRetryButton(const QWidget *context, std::function<void()> retry)
{
    LarkButtonConfig c;
    c.label = l10n(context).paywallRetry();
    c.onTap = std::move(retry);
    c.leadingIcon = QStringLiteral("refresh_rounded");
    c.variant = LarkButtonVariant::secondary;
    c.size = LarkButtonSize::small;
    auto *button = new LarkButton(c);
    button->setObjectName(QStringLiteral("retryButton"));
    return button;
}

}  // namespace

ProductsError::ProductsError(std::function<void()> retry, QWidget *parent)
    : Message(QStringLiteral("wifi_off_rounded"), l10n(parent).storeLoadError(), makeRetryButton(parent, std::move(retry)),
              parent)
{
    setObjectName(QStringLiteral("productsError"));
    // Message keeps no pointer to its action, so the button is found again by the object name
    // makeRetryButton() gave it. Renaming it in one place would leave m_retry null.
    m_retry = findChild<LarkButton *>(QStringLiteral("retryButton"));
}

ProductArea::ProductArea(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("productArea"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The holder is looked up first so that the first view already reflects its state.
    findHolder();
    rebuild();
}

void ProductArea::findHolder()
{
    StoreCubit *now = StateProvider::of<StoreCubit>(this);
    // Returning early for the same cubit keeps a second connection from being made, which would
    // rebuild twice per state.
    if (now == m_cubit)
        return;
    // Without this the former cubit's states would go on triggering rebuilds here.
    if (m_cubit)
        disconnect(m_cubit, nullptr, this, nullptr);
    m_cubit = now;
    if (m_cubit)
        connect(m_cubit, &StoreCubit::stateChanged, this, [this] { rebuild(); });
}

void ProductArea::rebuild()
{
    // With no cubit in scope the area shows the placeholders until event() finds one.
    const StoreState state = m_cubit ? m_cubit->state() : StoreState::loading;
    QWidget *next = nullptr;
    switch (state.status) {
    case StoreStatus::loading:
        next = new ProductsLoading(this);
        break;
    case StoreStatus::error: {
        // The callback holds a guarded pointer, as the button may still be there when the cubit is
        // gone. load() emits loading before its first wait, so rebuild() runs while the tap is
        // still being handled.
        QPointer<StoreCubit> cubit = m_cubit;
        next = new ProductsError(
            [cubit] {
                if (cubit)
                    fireAndForget(cubit->load(), QStringLiteral("store products retry"));
            },
            this);
        break;
    }
    case StoreStatus::loaded:
        if (state.products.isEmpty())
            next = new Message(QStringLiteral("inventory_2_outlined"), l10n(this).storeNoProducts(), nullptr, this);
        else
            next = new ProductGrid(state.products, this);
        break;
    }
    // Focus is read before the old view is hidden, because hiding a widget takes the focus away
    // from it.
    if (m_shown) {
        // A focused Retry button goes with its card: keep focus in the page rather than nowhere.
        const bool hadFocus = m_shown->isAncestorOf(QApplication::focusWidget());
        // Later, not now: the old view may be the Retry button's card, still inside its tap.
        layout()->removeWidget(m_shown);
        // Deletion waits for the event loop, so the old view is hidden now to keep it from showing
        // beside the new one.
        m_shown->hide();
        m_shown->deleteLater();
        if (hadFocus)
            setFocus(Qt::OtherFocusReason);
    }
    m_shown = next;
    layout()->addWidget(next);
    // Needed because Qt does not show a child at once when it joins a visible parent, and
    // setParent() leaves the grid hidden.
    next->show();
}

bool ProductArea::event(QEvent *event)
{
    // The lookup depends on where the area sits, so it is repeated when the area gets a parent or
    // is shown. The view is rebuilt only if a different cubit turns up; a plain show keeps it.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        const QPointer<StoreCubit> before = m_cubit;
        findHolder();
        if (before != m_cubit)
            rebuild();
    }
    return View::event(event);
}

void ProductArea::scopeChanged(std::type_index scope)
{
    // Builds the view again from the state already held, without a new load.
    if (Scope<L10nContext>::concerns(scope))
        rebuild();
    View::scopeChanged(scope);
}

}  // namespace store
