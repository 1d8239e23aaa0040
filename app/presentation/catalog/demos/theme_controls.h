#pragma once
// Plain controls for the catalog demos, drawn from the theme in scope (its colour scheme and text
// styles) rather than the Lark tokens: a text, buttons, a slider and a round avatar.

#include "core/design/color_scheme.h"
#include "core/design/tappable.h"
#include "core/design/text_style.h"
#include "toolkit/view.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

// One of the theme's text styles, optionally reweighted or recoloured; plain text only. Repaints when
// the theme changes.
class ThemeLabel : public View {
    Q_OBJECT
public:
    using Style = TextStyle TextTheme::*;
    using Role = QColor ColorScheme::*;

    struct Config {
        QString text;
        Style style = &TextTheme::bodyMedium;
        std::optional<int> weight;
        std::optional<qreal> size;
        QString family;
        // A role of the scheme, or a fixed colour; the style's own colour when neither is set.
        Role role = nullptr;
        std::optional<QColor> color;
        Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
        bool wrap = false;
    };

    explicit ThemeLabel(Config config, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_config.text; }
    QFont textFont() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_config.wrap; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void scopeChanged(std::type_index scope) override;

private:
    Config m_config;
};

enum class ThemeButtonKind { filled, tonal, text };

// A stadium button 40 high in the theme's primary colours; no callback disables it.
class ThemeButton : public Tappable {
    Q_OBJECT
public:
    ThemeButton(QString label, ThemeButtonKind kind, std::function<void()> onPressed = {}, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return m_label; }
    void setOnPressed(std::function<void()> onPressed);
    bool isActive() const { return bool(m_onPressed); }
    QColor background() const;
    QColor foreground() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    QString m_label;
    ThemeButtonKind m_kind;
    std::function<void()> m_onPressed;
};

// A horizontal slider from 0 to 1 with a round thumb; reports every move. The owner keeps the value.
class ThemeSlider : public View {
    Q_OBJECT
public:
    explicit ThemeSlider(double value = 0, std::function<void(double)> onChanged = {}, QWidget *parent = nullptr);

    void setValue(double value);
    double value() const { return m_value; }
    // The value a press or drag at x gives.
    double valueAt(qreal x) const;

    QSize sizeHint() const override { return QSize(200, 44); }
    QSize minimumSizeHint() const override { return QSize(48, 44); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void report(double value);
    QRectF track() const;

    double m_value;
    std::function<void(double)> m_onChanged;
};

// A filled circle with an icon in its middle.
class ThemeAvatar : public QWidget {
    Q_OBJECT
public:
    ThemeAvatar(qreal radius, QColor fill, QString icon, qreal iconSize, QColor iconColor, QWidget *parent = nullptr);

    QColor fill() const { return m_fill; }
    void setColors(QColor fill, QColor iconColor);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    QColor m_fill;
    QString m_icon;
    qreal m_iconSize;
    QColor m_iconColor;
};
