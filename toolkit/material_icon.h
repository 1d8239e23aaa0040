#pragma once
// Material icons drawn by ligature name from the Material Icons font, sized and coloured like text;
// "_outlined" names from the outlined style of the same font.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

class MaterialIcons {
public:
    // Adds the icon fonts to the application; safe on any thread. Adding a font empties the calling
    // thread's font cache, so a start calls this before its first text or on a thread of its own;
    // otherwise the first icon drawn does it.
    static void loadFonts();
    // False when the font is not installed: icons then draw nothing.
    static bool available();
    static QFont font(qreal pixelSize);
    // Whether a font draws the name as one glyph. "_outlined" names (and "_outline" ones the regular
    // font lacks) come from the outlined font and nowhere else; "_rounded" and "_sharp" names fall
    // back to the plain icon, since those styles are not installed.
    static bool has(const QString &name);
    // The font family that draws the name; empty for none (or a mark drawn from paths).
    static QString fontFamilyOf(const QString &name);
    static QString outlinedFontFamily();
    // Whether the icon points along the line of reading (arrows, chevrons, send, undo), so that a
    // right-to-left layout draws it mirrored. Styled names count as their plain icon.
    static bool isDirectional(const QString &name);
    static bool mirrors(const QString &name, Qt::LayoutDirection direction);
    // Centred in rect. Directional icons are mirrored when the widget being painted (or, off a
    // widget, the painter) lays out right to left.
    static void paint(QPainter &painter, const QRectF &rect, const QString &name, qreal size, const QColor &color);
    static QIcon icon(const QString &name, qreal size, const QColor &color);
};

class MaterialIcon : public QWidget {
    Q_OBJECT
public:
    explicit MaterialIcon(const QString &name = {}, qreal size = 24, const QColor &color = Qt::black,
                          QWidget *parent = nullptr);

    void setName(const QString &name);
    void setIconSize(qreal size);
    void setColor(const QColor &color);
    QString name() const { return m_name; }
    QColor color() const { return m_color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    qreal m_size;
    QColor m_color;
};
