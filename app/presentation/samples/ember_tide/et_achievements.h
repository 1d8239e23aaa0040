#pragma once
// Progress content: the personal-record tile, the achievement badge and the profile header with its
// statistics.

#include "et_paint.h"
#include "et_pressable.h"

#include "toolkit/configurable.h"
#include "toolkit/view.h"

class EtIconBox;
class EtText;
namespace EmberTide {
class Glyph;
}

struct EtRecordTileConfig {
    QString icon{};
    EtColor color = &EmberTideColors::primary;
    QString label{};
    QString value{};
    QString unit{};
    QString footnote{};
    bool isNew = false;
};

// On a raised surface (radius 20, inset 16).
class EtRecordTile : public EmberTide::PressFeedback, public Configurable<EtRecordTileConfig> {
    Q_OBJECT
public:
    explicit EtRecordTile(EtRecordTileConfig config = {}, QWidget *parent = nullptr);

    EtText *valueView() const { return m_value; }
    EtText *footnoteView() const { return m_footnote; }
    // The "new" arrow, or null.
    EmberTide::Glyph *arrow() const { return m_arrow; }

protected:
    void configUpdated(const EtRecordTileConfig &previous) override;
    QList<BoxShadow> shadows(const EmberTideColors &colors) const override { return colors.e1(); }
    qreal cornerRadius() const override { return 20; }
    bool raisedSurface() const override { return true; }
    void paintEvent(QPaintEvent *event) override;

private:
    EtIconBox *m_icon;
    EtText *m_label;
    EtText *m_value;
    EmberTide::Glyph *m_arrow;
    EtText *m_footnote;
};

struct EtBadgeConfig {
    QString icon{};
    QString label{};
    EtColor color = &EmberTideColors::primary;
    bool earned = false;
};

// An achievement, 76 wide: a 60-pixel circle with the glyph (a lock while not earned) over the label.
class EtBadge : public View, public Configurable<EtBadgeConfig> {
    Q_OBJECT
public:
    static constexpr int kWidth = 76;
    static constexpr qreal kCircle = 60;

    explicit EtBadge(EtBadgeConfig config = {}, QWidget *parent = nullptr);

    QString shownIcon() const;
    QColor circleFill() const;
    QColor circleBorder() const;
    QColor glyphColor() const;
    EtText *labelView() const { return m_label; }
    // Tall enough for the label's two lines at the badge's width (its own hint is one line).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void configUpdated(const EtBadgeConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;

private:
    EtText *m_label;
};

struct EtProfileStat {
    QString value;
    QString label;

    bool operator==(const EtProfileStat &) const = default;
};

struct EtProfileHeaderConfig {
    QString initial{};
    QString name{};
    QString subtitle{};
    QList<EtProfileStat> stats{};
    std::function<void()> onChangePhoto{};
};

class EtProfileHeader : public View, public Configurable<EtProfileHeaderConfig> {
    Q_OBJECT
public:
    static constexpr int kBox = 108;
    static constexpr int kOverhang = 8;

    explicit EtProfileHeader(EtProfileHeaderConfig config = {}, QWidget *parent = nullptr);

    // The avatar box (the 108 box with room for the camera button hanging out of it).
    QWidget *avatar() const { return m_avatar; }
    EtPressable *cameraButton() const { return m_camera; }
    // The 96 x 96 avatar square, in the header's coordinates.
    QRect avatarRect() const;

protected:
    void configUpdated(const EtProfileHeaderConfig &previous) override;

private:
    QWidget *m_avatar;
    EtPressable *m_camera;
    EtText *m_name;
    EtText *m_subtitle;
    QWidget *m_stats;
};
