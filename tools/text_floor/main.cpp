// A yardstick for start-up: the texts the app's first frame shows (as the first frame marker lists
// them), each a plain label in its font, in one window of the app's size; whatever the app does
// beyond drawing its texts is what it takes longer than this. See scripts/startup-bench.sh.
//   text_floor TEXTS.jsonl
#include "runner/first_frame_marker.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace {

QFont fontOf(const QJsonObject &line)
{
    QFont font;
    font.setFamily(line.value(QLatin1String("family")).toString());
    if (const int pixels = line.value(QLatin1String("pixelSize")).toInt(-1); pixels > 0)
        font.setPixelSize(pixels);
    else if (const double points = line.value(QLatin1String("pointSize")).toDouble(-1); points > 0)
        font.setPointSizeF(points);
    font.setWeight(QFont::Weight(line.value(QLatin1String("weight")).toInt(QFont::Normal)));
    font.setItalic(line.value(QLatin1String("italic")).toBool());
    return font;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: text_floor TEXTS.jsonl\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "text_floor: cannot read %s\n", argv[1]);
        return 1;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Text floor"));
    window.resize(1280, 820);
    // Stacked down the window and wrapping round to the top, so that every label is inside it
    // and drawn.
    int x = 8;
    int y = 8;
    int columnWidth = 0;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QJsonObject line = QJsonDocument::fromJson(raw).object();
        if (line.isEmpty())
            continue;
        auto *label = new QLabel(line.value(QLatin1String("text")).toString(), &window);
        label->setTextFormat(Qt::PlainText);
        label->setFont(fontOf(line));
        const QSize size = label->sizeHint().boundedTo(window.size() - QSize(16, 16));
        if (y + size.height() > window.height() - 8) {
            x += columnWidth + 8;
            y = 8;
            columnWidth = 0;
        }
        label->setGeometry(QRect(QPoint(x, y), size));
        y += size.height();
        columnWidth = std::max(columnWidth, size.width());
    }
    FirstFrameMarker::watch(&window);
    window.show();
    return app.exec();
}
