#pragma once
// The Debt Wise surfaces: card, tile, tappable card, note, section label and divider.

#include "core/design/tappable.h"
#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QMargins>
#include <QPointer>

class DwText;

enum class DwCardVariant { plain, tint, interest, sunken };
enum class DwTileVariant { tint, interest, pro, sunken };

struct DwSurfaceTokens {
    QColor LoanColors::*background;
    QColor LoanColors::*foreground;

    static DwSurfaceTokens of(DwCardVariant variant);
    static DwSurfaceTokens of(DwTileVariant variant);
};

struct DwCardConfig {
    QWidget *child = nullptr;
    QString heading{};           // empty: no heading row
    QWidget *trailing = nullptr; // beside the heading
    DwCardVariant variant = DwCardVariant::plain;
    QMargins inset{20, 20, 20, 20};
};

// Takes ownership of child and trailing. The plain variant alone is raised: shadows in light mode, a
// line border in dark mode. Texts inside that set no colour take the variant's foreground.
class DwCard : public View, public Configurable<DwCardConfig> {
    Q_OBJECT
public:
    static constexpr qreal kRadius = LoanRadius::lg;

    explicit DwCard(DwCardConfig config = {}, QWidget *parent = nullptr);

    // A widget that exactly covers the card (a tappable layer, a section) carries the shadows instead, since
    // a child's shadows would be cut at its parent's edges.
    void setElevationHost(QWidget *host);
    QWidget *elevationHost() const;
    bool isRaised() const { return config().variant == DwCardVariant::plain; }

protected:
    void configUpdated(const DwCardConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyElevation();

    QWidget *m_headingRow = nullptr;
    DwText *m_heading = nullptr;
    QPointer<QWidget> m_elevationHost;
};

struct DwTileConfig {
    QString icon{};
    DwTileVariant variant = DwTileVariant::tint;
    int size = 40;
};

class DwTile : public View, public Configurable<DwTileConfig> {
    Q_OBJECT
public:
    explicit DwTile(DwTileConfig config = {}, QWidget *parent = nullptr);

protected:
    void configUpdated(const DwTileConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
};

struct DwTappableConfig {
    DwCard *card = nullptr;
    std::function<void()> onTap{};
    qreal radius = LoanRadius::lg;
};

// The card under a tappable layer: the tint and the focus ring are drawn over the card's content.
class DwTappable : public Tappable, public Configurable<DwTappableConfig> {
    Q_OBJECT
public:
    explicit DwTappable(DwTappableConfig config = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void configUpdated(const DwTappableConfig &previous) override;
    void activate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class InkLayer;
    InkLayer *m_ink;
};

struct DwNoteConfig {
    QString message{};
    QString icon = QStringLiteral("info_outline_rounded");
};

class DwNote : public View, public Configurable<DwNoteConfig> {
    Q_OBJECT
public:
    explicit DwNote(DwNoteConfig config = {}, QWidget *parent = nullptr);

protected:
    void configUpdated(const DwNoteConfig &previous) override;

private:
    class Icon;
    Icon *m_icon;
    DwText *m_message;
};

// A section's label: upper-cased overline in inkSubtle.
class DwSectionLabel : public View {
    Q_OBJECT
public:
    explicit DwSectionLabel(const QString &labelText = {}, QWidget *parent = nullptr);
    void setLabelText(const QString &labelText);
    QString labelText() const { return m_labelText; }

private:
    QString m_labelText;
    DwText *m_text;
};

// A 1-px rule in line, inset 16 at both ends.
class DwDivider : public View {
    Q_OBJECT
public:
    explicit DwDivider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
