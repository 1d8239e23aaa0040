// The Store tab: at the sidebar layout's pane width (1016, a 1280 window less the sidebar, under its
// 52-point toolbar) with the showcases wide and fixture products (with and without image and
// description, both badges), and at 400 x 760 with the showcases narrow, then scrolled to the products;
// the products in Arabic (mirrored); the loading, error and empty product areas. A local server on a loopback port answers the product list.
#include "gallery_capture.h"
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/dot_env.h"
#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "presentation/page/lark_shell_scope.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/store/store_cubit.h"
#include "presentation/store/store_products.h"
#include "presentation/store/store_tab.h"
#include "toolkit/screen_metrics.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shows the store tab against small HTTP servers inside the gallery process, so that its real
// loading path produces the product, loading, error and empty states. The section starts one
// server per state and passes it to the windows; a window points the app's settings at that
// server, builds the tab and keeps the server alive. The tab then asks for the list and its
// thumbnails over loopback. Since replies arrive through the event loop, waiting and scrolling are
// left to callbacks that run before the capture.
const QSize kStorePane(1016, 2050);
const QSize kStoreCompact(400, 760);

// Paints a diagonal gradient of 156 x 156 and returns it as PNG bytes. The fill covers every
// pixel, which matters as a new QImage starts undefined, and the painter is ended before the image
// is encoded.
QByteArray thumbPng(QColor from, QColor to)
{
    QImage image(156, 156, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 156, 156);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers the product list with a fixed status and body (or never), and two thumbnails.
class FixtureServer : public QTcpServer {
public:
    // Starts listening at once on a port the system picks, so several servers can run side by
    // side. With `answers` false the product list is never replied to, and status and body go
    // unused.
    FixtureServer(int status, QByteArray body, bool answers = true)
        : m_status(status), m_body(std::move(body)), m_answers(answers)
    {
        setObjectName(QStringLiteral("fixtureServer"));
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    // Needed because the product list contains the server's address, which isn't known until the
    // server exists.
    void setBody(QByteArray body) { m_body = std::move(body); }
    bool answers() const { return m_answers; }

private:
    // Replies to one request by its path alone; the method and the headers are ignored.
    void answer(QTcpSocket *socket)
    {
        const QByteArray head = socket->readAll();
        // The request line "GET /guide.png HTTP/1.1" splits at spaces into the method, the path
        // and the rest, so index 1 is "/guide.png". If there is no such part, value gives an empty
        // array, which matches no path and ends as a 404.
        const QByteArray path = head.split(' ').value(1);
        int status = 404;
        QByteArray body;
        QByteArray type = "application/json";
        if (path == "/api/v1/products") {
            // Leaves the connection open without a reply, which keeps the tab in its loading
            // state.
            if (!m_answers)
                return;
            status = m_status;
            body = m_body;
        } else if (path == "/guide.png") {
            status = 200;
            body = thumbPng(QColor(0xFF0E7A5F), QColor(0xFFFFB300));
            type = "image/png";
        } else if (path == "/starter.png") {
            status = 200;
            body = thumbPng(QColor(0xFFF4535B), QColor(0xFF5E8B78));
            type = "image/png";
        }
        // The length is counted from the body, so an empty 404 sends 0 and the body "{}" sends 2.
        // The reason phrase is a mere filler, as clients go by the number.
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + type
                           + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                           + body;
        socket->write(reply);
        // Closes only after the pending bytes have been written, so the reply isn't cut short.
        socket->disconnectFromHost();
    }

    int m_status;
    QByteArray m_body;
    bool m_answers;
};

// Builds the product list, with image links made absolute from `base` so that the thumbnails come
// from the same server. The entries differ in which fields they leave out: the third has no
// description, the fifth has just an id and a name, and the last is marked inactive.
QByteArray fixtureProducts(const QString &base)
{
    const QJsonArray products{
        QJsonObject{{"id", "p1"}, {"name", "Quick Guide"}, {"description", "Every screen of the app kit, step by step, with the source of each sample."},
                    {"image", base + "/guide.png"}, {"hasFile", true}},
        QJsonObject{{"id", "p2"}, {"name", "Analytics Kit"}, {"description", "Dashboards and events for your app's first month."},
                    {"hasFile", false}},
        QJsonObject{{"id", "p3"}, {"name", "Download Pack"}, {"hasFile", true}},
        QJsonObject{{"id", "p4"}, {"name", "Qt Starter"},
                    {"description", "A starter project with the design system, the shell and the store wiring, ready to build on. "
                                    "It comes with tests, a gallery and the release scripts, and it is updated with every release."},
                    {"image", base + "/starter.png"}},
        QJsonObject{{"id", "p5"}, {"name", "Icon Set"}},
        QJsonObject{{"id", "p6"}, {"name", "Retired"}, {"active", false}},
    };
    return QJsonDocument(QJsonObject{{"products", products}}).toJson(QJsonDocument::Compact);
}

// A window of the given size under the shell's bars, with the store tab reading the server.
QWidget *storeTabWindow(QSize size, bool tabBar, std::shared_ptr<FixtureServer> server, bool scrollToEnd,
                   bool arabic = false)
{
    auto *w = new QWidget;
    w->setFixedSize(size);
    ScreenMetrics::attach(w, ScreenMetrics{QSizeF(size), {}, {}, {}});
    if (arabic) {
        L10nContext::attach(w, LocaleController::fromLanguageTag(QStringLiteral("ar")));
        w->setLayoutDirection(Qt::RightToLeft);
    }
    LarkShellScope::attach(w, tabBar, 52);
    // Must come before the tab is built, so that it finds this server's address. Every window
    // replaces the current settings, so a tab has to pick up its address before the next window is
    // made.
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + server->base() + "\n"));
    auto *tab = new StoreTab;
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tab);
    // The server lives as long as the window that reads it.
    QObject::connect(w, &QObject::destroyed, [server] {});
    // The picture waits for the list and its thumbnails; scrolled only then, so the end is where the
    // products end up, however long they took to arrive.
    QPointer<StoreTab> t(tab);
    // A server that never answers would leave the status at loading and this wait unfinished, so
    // the loading window skips it.
    if (server->answers())
        galleryWaitFor(tab, [t] {
            // A cubit that can't be found yet counts as not ready.
            const StoreCubit *cubit = t->findChild<StoreCubit *>();
            if (!cubit || cubit->state().status == StoreStatus::loading)
                return false;
            // A thumbnail is settled once it has its image or shows the icon instead. With none at
            // all, as for an empty list, all_of is true and the wait ends.
            const QList<store::Thumb *> thumbs = t->findChildren<store::Thumb *>();
            return std::all_of(thumbs.begin(), thumbs.end(),
                               [](const store::Thumb *thumb) { return thumb->hasImage() || thumb->showsIcon(); });
        });
    if (scrollToEnd)
        galleryBeforeCapture(tab, [t] {
            QScrollBar *bar = t->scrollView()->verticalScrollBar();
            // The maximum is read here and not earlier, as it grows with the content. This also
            // runs for the loading window, which has no wait before it.
            bar->setValue(bar->maximum());
        });
    return w;
}

QWidget *storeCaptioned(const QString &caption, QWidget *w) { return galleryColumn({new GalleryCaption(caption), w}); }

const GalleryRegistration storeTab(QStringLiteral("store"), 1900, [] {
    // Starts with an empty body, as the real one can be written only once the port is known. Four
    // windows share this server; their references keep it alive after this lambda returns.
    auto products = std::make_shared<FixtureServer>(200, QByteArray());
    // The body names the server's own address for the thumbnails.
    products->setBody(fixtureProducts(products->base()));
    auto loading = std::make_shared<FixtureServer>(200, QByteArray(), false);
    // The 500 status brings up the error area, while the next server succeeds with a list of no
    // products.
    auto error = std::make_shared<FixtureServer>(500, QByteArray("{}"));
    auto empty = std::make_shared<FixtureServer>(200, QByteArray("{\"products\":[]}"));
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Store tab"), true),
         galleryRow({storeCaptioned(QStringLiteral("Pane 1016 wide: showcases wide, fixture products"),
                               storeTabWindow(kStorePane, false, products, false)),
                     galleryColumn({storeCaptioned(QStringLiteral("400 x 760: showcases narrow"),
                                              storeTabWindow(kStoreCompact, true, products, false)),
                                    storeCaptioned(QStringLiteral("400 x 760: products"),
                                              storeTabWindow(kStoreCompact, true, products, true)),
                                    storeCaptioned(QStringLiteral("400 x 760: products, Arabic"),
                                              storeTabWindow(kStoreCompact, true, products, true, true))},
                                   24),
                     galleryColumn({storeCaptioned(QStringLiteral("Loading"), storeTabWindow(QSize(1016, 560), false, loading, true)),
                                    storeCaptioned(QStringLiteral("Error"), storeTabWindow(QSize(1016, 560), false, error, true)),
                                    storeCaptioned(QStringLiteral("Empty"), storeTabWindow(QSize(1016, 560), false, empty, true)),
                                    storeCaptioned(QStringLiteral("Error, 400 x 760"), storeTabWindow(kStoreCompact, true, error, true))},
                                   24)},
                    32)},
        24);
});

}  // namespace
