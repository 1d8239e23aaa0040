#pragma once
// Program cards: the generated placeholder photo, the level badge and the card (a tappable picture
// with badge and title over a scrim, and the weeks and days meta lines under it).

#include "et_enums.h"
#include "et_paint.h"

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>

class EtPressable;
class EtText;
namespace EmberTide {
class Meta;
}

struct EtPhotoConfig {
    QString icon{};
    QList<QColor> colors{};
    int photo = -1;  // at least 0: the colours are etPhotoColors of the palette in scope (they follow it)
};

// Fills its box: the gradient from the top-left to the bottom-right corner, a soft white light near
// the top left, and the glyph large, faint and tilted at the right.
class EtPhoto : public View, public Configurable<EtPhotoConfig> {
    Q_OBJECT
public:
    explicit EtPhoto(EtPhotoConfig config = {}, QWidget *parent = nullptr);

    QList<QColor> shownColors() const;
    static void paint(QPainter &painter, const QRectF &box, const QString &icon, const QList<QColor> &colors);

protected:
    void configUpdated(const EtPhotoConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
};

class EtLevelBadge : public View {
    Q_OBJECT
public:
    explicit EtLevelBadge(EtLevel level = EtLevel::beginner, QWidget *parent = nullptr);

    void setLevel(EtLevel level);
    EtLevel level() const { return m_level; }
    QString text() const;
    QColor fillColor() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EtLevel m_level;
};

struct EtProgramCardConfig {
    EtLevel level = EtLevel::beginner;
    QString title{};
    int weeks = 0;
    int daysPerWeek = 0;
    QString icon{};
    QList<QColor> colors{};
    qreal width = 240;              // 0: as wide as it is laid out
    std::function<void()> onTap{};
    int photo = -1;                 // as EtPhotoConfig::photo
};

class EtProgramCard : public View, public Configurable<EtProgramCardConfig> {
    Q_OBJECT
public:
    static constexpr int kPictureHeight = 150;

    explicit EtProgramCard(EtProgramCardConfig config = {}, QWidget *parent = nullptr);

    EtPressable *picture() const { return m_picture; }
    // The photo's gradient colours as painted now.
    QList<QColor> photoColors() const;
    EtLevelBadge *badge() const { return m_badge; }
    EtText *titleView() const { return m_title; }
    EmberTide::Meta *weeksMeta() const { return m_weeks; }
    EmberTide::Meta *daysMeta() const { return m_days; }

protected:
    void configUpdated(const EtProgramCardConfig &previous) override;

private:
    EtPressable *m_picture;
    QWidget *m_photo;
    EtLevelBadge *m_badge;
    EtText *m_title;
    EmberTide::Meta *m_weeks;
    EmberTide::Meta *m_days;
};
