// The Store tab: placeholders at once, then products, the error card with Retry or the message;
// refresh; the product grid's columns; the cards' icons, texts and images.
#include "support/test_main.h"
#include "support/image_bombs.h"
#include "core/design/lark_button.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/section_header.h"
#include "core/dot_env.h"
#include "data/services/store_service.h"
#include "presentation/page/lark_layout.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/store/sample_showcase.h"
#include "presentation/store/store_cubit.h"
#include "presentation/store/store_products.h"
#include "presentation/store/store_tab.h"
#include "support/fake_backend.h"
#include "support/fake_store_api.h"
#include "presentation/page/lark_shell_scope.h"
#include "toolkit/pull_to_refresh.h"

#include "store_window.h"

#include <QBuffer>
#include <QtTest>
#include <memory>

using namespace store;

namespace {

using Response = FakeBackend::Response;

// A solid red rectangle encoded as PNG in memory. PNG is lossless, so a test can look for exactly
// this red in what a thumbnail paints.
QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds a product without the backend, for tests that make a card or a grid on their own. The
// name doubles as the id.
StoreProduct product(const QString &name, const QString &description = {}, bool hasFile = false)
{
    StoreProduct p;
    p.id = name;
    p.name = name;
    p.description = description;
    p.hasFile = hasFile;
    return p;
}

// The rectangle of a child in the coordinates of an ancestor.
QRect rectWithin(const QWidget *child, const QWidget *ancestor)
{
    // mapTo() requires ancestor to be a parent of child, at any depth. The result is a QRect,
    // whose bottom() is top + height - 1; that is why the gap checks below subtract one more.
    return QRect(child->mapTo(ancestor, QPoint(0, 0)), child->size());
}

}  // namespace

// Two kinds of test share this class: some open a whole StoreTab in a window and load from the
// fake backend, others build a ProductGrid or ProductCard directly from product(). The backend is
// started for both, and each test gets a new one, so request counts start at zero.
class TestStoreTab : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placeholdersAtOnceThenProducts();
    void pageSitsInTheScrollPadding();
    void refreshShowsPlaceholdersUntilItsAnswer();
    void errorRetryThenProducts();
    void emptyListShowsTheMessage();
    void gridColumnsFollowItsOwnWidth_data();
    void gridColumnsFollowItsOwnWidth();
    void cardsAreAsTallAsTheirText();
    void iconFollowsTheName_data();
    void iconFollowsTheName();
    void cardWithoutDescription();
    void badgeFollowsHasFile();
    void longTextsAreCut();
    void imagesLoadOverHttpOnly_data();
    void imagesLoadOverHttpOnly();
    void placeholdersUseTheTrackColour();

private:
    StoreTab *tab(StoreWindow &w) const { return qobject_cast<StoreTab *>(w.content.data()); }
    // Null unless the product area currently shows a T. Tests use this to tell which of the states
    // is on screen, and must ask again after a change, since the widget shown before may have been
    // replaced.
    template <typename T>
    T *shownAs(StoreWindow &w) const
    {
        return qobject_cast<T *>(tab(w)->productArea()->shown());
    }

    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<FakeStoreApi> m_api;
};

void TestStoreTab::init()
{
    m_backend = std::make_unique<FakeBackend>();
    QVERIFY(m_backend->start());
    m_api = std::make_unique<FakeStoreApi>(*m_backend);
    m_api->setProducts({FakeStoreApi::product("p1", "Quick Guide", {{"description", "Start here."}}),
                        FakeStoreApi::product("p2", "Icon Set", {{"hasFile", true}}),
                        FakeStoreApi::product("p3", "Analytics Kit")});
    m_backend->on("GET", "/thumb.png", Response::raw(200, png(QSize(300, 300)), "image/png"));
    // At four bytes a pixel an image of 20000 x 20000 would need 1,600,000,000 bytes once decoded;
    // the thumbnail has to refuse it and show the icon.
    m_backend->on("GET", "/bomb.png", Response::raw(200, bombs::png(QSize(20000, 20000), false), "image/png"));
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + m_backend->baseUrl().toString() + "\n"));
}

void TestStoreTab::cleanup()
{
    m_backend.reset();
    m_api.reset();
}

void TestStoreTab::placeholdersAtOnceThenProducts()
{
    StoreWindow w(QSize(1000, 800), [] { return new StoreTab; });
    QVERIFY(shownAs<ProductsLoading>(w));
    QCOMPARE(shownAs<ProductsLoading>(w)->findChildren<StyledCard *>(QStringLiteral("placeholderCard")).size(), 3);
    QTRY_VERIFY(shownAs<ProductGrid>(w));
    const QList<ProductCard *> cards = shownAs<ProductGrid>(w)->cards();
    QCOMPARE(cards.size(), 3);
    QCOMPARE(cards.at(0)->nameText()->text(), QStringLiteral("Quick Guide"));
    QCOMPARE(cards.at(2)->nameText()->text(), QStringLiteral("Analytics Kit"));
    QCOMPARE(m_api->requests().size(), 1);
}

void TestStoreTab::pageSitsInTheScrollPadding()
{
    StoreWindow w(QSize(1000, 800), [] { return new StoreTab; });
    StoreTab *t = tab(w);
    const QMarginsF pad = LarkLayout::scrollPadding(t->scrollView());
    const QList<SectionHeader *> headers = t->findChildren<SectionHeader *>();
    QCOMPARE(headers.size(), 2);
    QCOMPARE(headers.at(0)->titleText()->text().toUpper(), QStringLiteral("SAMPLE APPS"));
    QCOMPARE(headers.at(1)->titleText()->text().toUpper(), QStringLiteral("PRODUCTS"));
    const QWidget *content = t->scrollView()->content();
    QCOMPARE(rectWithin(headers.at(0), content).top(), int(pad.top()));
    QCOMPARE(rectWithin(t->productArea(), content).left(), int(pad.left()));
    // right() is the last column inside the rectangle. With content 1000 wide and a right padding
    // of 20, the area must end at 1000 - 20 - 1 = 979.
    QCOMPARE(rectWithin(t->productArea(), content).right(), content->width() - int(pad.right()) - 1);
    // Showcases between the headers, 16 apart.
    const QRect debt = rectWithin(t->debtWiseShowcase(), content);
    const QRect ember = rectWithin(t->emberTideShowcase(), content);
    QVERIFY(debt.top() >= rectWithin(headers.at(0), content).bottom());
    // A first showcase covering rows 100 to 199 has bottom() 199, so the second must start at 216:
    // 216 - 199 - 1 = 16.
    QCOMPARE(ember.top() - debt.bottom() - 1, 16);
    QVERIFY(rectWithin(headers.at(1), content).top() > ember.bottom());
}

void TestStoreTab::refreshShowsPlaceholdersUntilItsAnswer()
{
    StoreWindow w(QSize(1000, 800), [] { return new StoreTab; });
    // The first load has to be over before the slow answer is queued, or it could take that answer
    // itself.
    QTRY_VERIFY(shownAs<ProductGrid>(w));
    Response slow = Response::json(200, QJsonObject{{"products", QJsonArray{FakeStoreApi::product("p9", "Late")}}});
    slow.delayMs = 300;
    m_api->queue(slow);
    PullToRefresh *area = tab(w)->refreshArea();
    tab(w)->scrollView()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(tab(w)->scrollView(), Qt::Key_F5);
    QVERIFY(area->isRefreshing());
    // The spinner turns below the bar laid over the page's top, not under it.
    QVERIFY(area->indicator()->isVisible());
    QVERIFY(area->indicator()->y() >= int(LarkShellScope::appBarHeightOf(tab(w))));
    QVERIFY(shownAs<ProductsLoading>(w));
    QTRY_VERIFY(shownAs<ProductGrid>(w));
    QVERIFY(!area->isRefreshing());
    // One card instead of three: the new answer replaces the old list and is not added to it.
    QCOMPARE(shownAs<ProductGrid>(w)->cards().size(), 1);
    QCOMPARE(shownAs<ProductGrid>(w)->cards().first()->nameText()->text(), QStringLiteral("Late"));
}

void TestStoreTab::errorRetryThenProducts()
{
    // Used for the first load only; the retry then gets the three products set in init().
    m_api->queue(Response::json(500, QJsonObject{}));
    StoreWindow w(QSize(1000, 800), [] { return new StoreTab; });
    QTRY_VERIFY(shownAs<ProductsError>(w));
    ProductsError *error = shownAs<ProductsError>(w);
    QCOMPARE(error->icon(), QStringLiteral("wifi_off_rounded"));
    QCOMPARE(error->text()->text(), QStringLiteral("Couldn't load products. Check your connection and try again."));
    QCOMPARE(error->retryButton()->config().label, QStringLiteral("Retry"));
    QCOMPARE(error->retryButton()->config().variant, LarkButtonVariant::secondary);
    // On its card a fill-coloured button would read as text: it takes the canvas inside a line.
    QCOMPARE(error->retryButton()->colors().background, lark(error).canvas);
    QCOMPARE(error->retryButton()->colors().border, lark(error).line);
    QTest::mouseClick(error->retryButton(), Qt::LeftButton);
    QVERIFY(shownAs<ProductsLoading>(w));
    QTRY_VERIFY(shownAs<ProductGrid>(w));
    QCOMPARE(m_api->requests().size(), 2);
}

void TestStoreTab::emptyListShowsTheMessage()
{
    m_api->setProducts({});
    StoreWindow w(QSize(1000, 800), [] { return new StoreTab; });
    QTRY_VERIFY(shownAs<Message>(w));
    // qobject_cast also accepts a subclass, so the check for Message alone would not rule out an
    // error card derived from it.
    QVERIFY(!shownAs<ProductsError>(w));
    QCOMPARE(shownAs<Message>(w)->icon(), QStringLiteral("inventory_2_outlined"));
    QCOMPARE(shownAs<Message>(w)->text()->text(), QStringLiteral("No products yet — check back soon."));
}

void TestStoreTab::gridColumnsFollowItsOwnWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    // The grid switches at a width of 640: one pixel less still gives a single column.
    QTest::newRow("639: one column") << 639 << 1;
    QTest::newRow("640: two columns") << 640 << 2;
    QTest::newRow("1000: two columns") << 1000 << 2;
    QTest::newRow("320: one column") << 320 << 1;
}

void TestStoreTab::gridColumnsFollowItsOwnWidth()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    ProductGrid grid({product("A"), product("B"), product("C")});
    // Height depends on width here, so the grid is asked for the height that fits before it is
    // resized; the last check compares that same height with where the cards really end.
    grid.resize(width, grid.heightForWidth(width));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QList<ProductCard *> cards = grid.cards();
    // The gaps are taken off first: 640 gives (640 - 12) / 2 = 314 and 1000 gives 494, while one
    // column has no gap and takes the full 639 or 320.
    const int cardWidth = (width - (columns - 1) * 12) / columns;
    for (ProductCard *card : cards)
        QCOMPARE(card->width(), cardWidth);
    QCOMPARE(cards.at(0)->x(), 0);
    if (columns == 2) {
        QCOMPARE(cards.at(1)->x(), cardWidth + 12);
        QCOMPARE(cards.at(1)->y(), 0);
        QCOMPARE(cards.at(2)->x(), 0);
        // The third card opens a second row, which starts 12 below the taller of the first two,
        // since cards in a row may differ in height.
        QCOMPARE(cards.at(2)->y(), std::max(cards.at(0)->height(), cards.at(1)->height()) + 12);
    } else {
        QCOMPARE(cards.at(1)->x(), 0);
        QCOMPARE(cards.at(1)->y(), cards.at(0)->height() + 12);
    }
    // The third card is the lowest one in either layout, so its end is the grid's height: no gap
    // follows the last row. The + 1 turns the last pixel row into a height.
    QCOMPARE(grid.heightForWidth(width), cards.last()->geometry().bottom() + 1);
}

void TestStoreTab::cardsAreAsTallAsTheirText()
{
    ProductGrid grid({product("Short"), product("Long", QStringLiteral("A description of some length. ").repeated(4))});
    // 700 is above the limit of 640, so both cards share one row.
    grid.resize(700, grid.heightForWidth(700));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QList<ProductCard *> cards = grid.cards();
    // Unequal heights show that the row does not stretch its shorter card; the equal tops below
    // show that it is not centred either.
    QVERIFY(cards.at(1)->height() > cards.at(0)->height());
    QCOMPARE(cards.at(0)->y(), cards.at(1)->y());
}

void TestStoreTab::iconFollowsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    // The letters match inside a word and in either case: Quick, Guide and Build all contain ui.
    QTest::newRow("Quick Guide: contains ui") << "Quick Guide" << "now_widgets_outlined";
    QTest::newRow("Component Pack") << "Component Pack" << "now_widgets_outlined";
    QTest::newRow("Build Tools: contains ui") << "Build Tools" << "now_widgets_outlined";
    QTest::newRow("Analytics Kit") << "Analytics Kit" << "insights_rounded";
    QTest::newRow("Payments SDK") << "Payments SDK" << "insights_rounded";
    QTest::newRow("Download Pack") << "Download Pack" << "download_rounded";
    QTest::newRow("Icon Set") << "Icon Set" << "shopping_bag_outlined";
    QTest::newRow("Qt Starter") << "Qt Starter" << "extension_rounded";
    QTest::newRow("first rule wins: UI SDK") << "UI SDK" << "now_widgets_outlined";
    QTest::newRow("empty") << "" << "shopping_bag_outlined";
}

void TestStoreTab::iconFollowsTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QCOMPARE(productIcon(name), icon);
    ProductCard card(product(name));
    QCOMPARE(card.thumb()->icon(), icon);
    QVERIFY(card.thumb()->showsIcon());
}

void TestStoreTab::cardWithoutDescription()
{
    ProductCard bare(product("Icon Set"));
    ProductCard full(product("Icon Set", "Sixty icons"));
    for (ProductCard *card : {&bare, &full}) {
        card->resize(400, card->heightForWidth(400));
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card));
    }
    // Without a description there is no text widget at all, not an empty one, so callers must
    // check for null.
    QVERIFY(!bare.descriptionText());
    const QRect name = rectWithin(bare.nameText(), &bare);
    // The parent of the badge text is the badge's own box, so the 12 is measured to its edge and
    // not to the letters.
    QCOMPARE(rectWithin(bare.badgeText()->parentWidget(), &bare).top() - name.bottom() - 1, 12);
    // Card inset 16, thumbnail 52 and a gap of 14 put the name at 82.
    QCOMPARE(name.left(), 16 + 52 + 14);
    QCOMPARE(name.top(), 16);

    QVERIFY(full.descriptionText());
    const QRect description = rectWithin(full.descriptionText(), &full);
    QCOMPARE(description.top() - rectWithin(full.nameText(), &full).bottom() - 1, 4);
    QCOMPARE(rectWithin(full.badgeText()->parentWidget(), &full).top() - description.bottom() - 1, 12);
    // Compares which member of the palette the text refers to, not a colour value, so the check
    // does not depend on the theme.
    QCOMPARE(full.descriptionText()->config().spans.first().token, &LarkColors::inkMuted);
}

void TestStoreTab::badgeFollowsHasFile()
{
    ProductCard file(product("Pack", {}, true));
    ProductCard licence(product("Pack", {}, false));
    QCOMPARE(file.badgeIcon()->name(), QStringLiteral("file_download_outlined"));
    QCOMPARE(file.badgeText()->text(), QStringLiteral("Instant download"));
    QCOMPARE(licence.badgeIcon()->name(), QStringLiteral("key_rounded"));
    QCOMPARE(licence.badgeText()->text(), QStringLiteral("Licence / access"));
    QCOMPARE(file.badgeIcon()->color(), lark(&file).inkSubtle);
}

void TestStoreTab::longTextsAreCut()
{
    const QString longName = QStringLiteral("A very long product name that goes on ").repeated(4);
    const QString longDescription = QStringLiteral("Plenty of words about this product. ").repeated(10);
    ProductCard card(product(longName, longDescription));
    // 360 is narrow enough for both texts to overflow: the name has 152 characters for two lines,
    // the description 360 for three.
    card.resize(360, card.heightForWidth(360));
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    const QStringList name = card.nameText()->lines();
    QCOMPARE(name.size(), 2);
    QVERIFY(name.last().endsWith(QChar(0x2026)));
    const QStringList description = card.descriptionText()->lines();
    QCOMPARE(description.size(), 3);
    QVERIFY(description.last().endsWith(QChar(0x2026)));
    // Plain text: markup in a name is shown as it is.
    ProductCard markup(product(QStringLiteral("<b>Bold</b>")));
    QCOMPARE(markup.nameText()->text(), QStringLiteral("<b>Bold</b>"));
}

// The data function runs before init(), when this test has no backend yet, so the rows hold
// markers that the test itself replaces.
void TestStoreTab::imagesLoadOverHttpOnly_data()
{
    QTest::addColumn<QString>("address");  // "{base}" is the backend's address
    QTest::addColumn<bool>("requested");
    QTest::addColumn<bool>("image");
    QTest::newRow("http image") << "{base}/thumb.png" << true << true;
    QTest::newRow("missing image shows the icon") << "{base}/missing.png" << true << false;
    QTest::newRow("image beyond the pixel budget shows the icon") << "{base}/bomb.png" << true << false;
    QTest::newRow("file address") << "file:///etc/hostname" << false << false;
    // The embedded picture is a valid one, so an icon here shows that the address was refused and
    // not that decoding failed.
    QTest::newRow("data address") << "data:image/png;base64,{png}" << false << false;
    QTest::newRow("no address") << "" << false << false;
}

void TestStoreTab::imagesLoadOverHttpOnly()
{
    QFETCH(QString, address);
    QFETCH(bool, requested);
    QFETCH(bool, image);
    address.replace("{base}", m_backend->baseUrl().toString());
    address.replace("{png}", QString::fromLatin1(png(QSize(8, 8)).toBase64()));
    StoreProduct p = product("Icon Set");
    p.image = address;
    Thumb *thumb = nullptr;
    {
        ProductCard card(p);
        thumb = card.thumb();
        card.show();
        // A wanted request is waited for; where none is expected, only the 50 ms below gives a
        // stray one time to show up.
        if (requested) {
            QTRY_COMPARE(m_backend->requests().size(), 1);
            QTRY_VERIFY(thumb->hasImage() || thumb->showsIcon());
        }
        QTest::qWait(50);
        QCOMPARE(thumb->hasImage(), image);
        QCOMPARE(thumb->showsIcon(), !image);
        // A card on its own loads no product list, so the one request the backend may see is for
        // the image.
        QCOMPARE(m_backend->requests().size(), requested ? 1 : 0);
        QCOMPARE(thumb->size(), QSize(52, 52));
        if (image) {
            QImage shot(thumb->size(), QImage::Format_ARGB32_Premultiplied);
            shot.fill(Qt::transparent);
            // DrawChildren alone leaves out the thumbnail's window background, so the corner pixel
            // stays as transparent as it was filled unless the image covers it.
            thumb->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
            // The middle of the 52 x 52 thumbnail. The 300 x 300 source is one flat red, so
            // scaling does not alter it.
            QCOMPARE(shot.pixelColor(26, 26), QColor(Qt::red));
            QCOMPARE(shot.pixelColor(0, 0).alpha(), 0);  // rounded off
        }
    }
}

void TestStoreTab::placeholdersUseTheTrackColour()
{
    // The answer never comes, so the placeholders stay for as long as the test looks at them.
    m_api->setAnswer(Response::never());
    StoreWindow w(QSize(1000, 800), [] { return new StoreTab; }, Brightness::dark);
    ProductsLoading *loading = shownAs<ProductsLoading>(w);
    QVERIFY(loading);
    const QList<StyledCard *> cards = loading->findChildren<StyledCard *>(QStringLiteral("placeholderCard"));
    QCOMPARE(cards.size(), 3);
    // Painted by itself, so pixel positions count from the card's own corner: 16 of inset and half
    // of 52 give 42, the middle of the thumbnail block.
    QImage shot(cards.first()->size(), QImage::Format_ARGB32_Premultiplied);
    cards.first()->render(&shot);
    // The thumbnail block sits at the card's inset.
    QCOMPARE(shot.pixelColor(16 + 26, 16 + 26), lark(cards.first()).track);
    QCOMPARE(cards.at(1)->y() - cards.at(0)->geometry().bottom() - 1, 12);
}

LARK_TEST_MAIN(TestStoreTab)
#include "tst_store_tab.moc"
