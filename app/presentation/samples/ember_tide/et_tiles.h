#pragma once
// Tracker content rows: the tinted thumbnail, the meta line (glyph and text) and the meal / workout
// row on a raised surface.

#include "et_paint.h"
#include "et_pressable.h"

#include "core/design/text_style.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

class EtText;
namespace EmberTide {
class Glyph;
}

struct EtThumbConfig {
    QString icon{};
    EtColor color = &EmberTideColors::primary;
    qreal size = 48;
};

// The glyph in its colour on the colour at alpha 0.14 (light) or 0.2 (dark), radius 14.
class EtThumb : public View, public Configurable<EtThumbConfig> {
    Q_OBJECT
public:
    explicit EtThumb(EtThumbConfig config = {}, QWidget *parent = nullptr);

    QColor fillColor() const;
    QColor glyphColor() const;
    qreal glyphSize() const { return config().size * 0.46; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void configUpdated(const EtThumbConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
};

namespace EmberTide {

struct MetaConfig {
    QString icon{};
    QString text{};
    TextStyle style{};
    QColor EmberTideColors::*token = &EmberTideColors::inkMuted;
};

// A 15-pixel glyph in inkSubtle, 4 before the text.
class Meta : public View, public Configurable<MetaConfig> {
    Q_OBJECT
public:
    explicit Meta(MetaConfig config = {}, QWidget *parent = nullptr);
    EtText *textView() const { return m_text; }

protected:
    void configUpdated(const MetaConfig &previous) override;

private:
    Glyph *m_glyph;
    EtText *m_text;
};

}  // namespace EmberTide

// A meta line in the label style and inkMuted (a workout's exercise count, duration, level).
class EtMeta : public EmberTide::Meta {
    Q_OBJECT
public:
    EtMeta(const QString &icon, const QString &text, QWidget *parent = nullptr);
};

struct EtMealRowConfig {
    QString title{};
    QString subtitle{};
    QString icon{};
    EtColor color = &EmberTideColors::primary;
    std::function<void()> onTap{};  // none: not tappable
    QWidget *trailing = nullptr;    // taken over; a chevron when none (an empty view shows nothing)
};

class EtMealRow : public EmberTide::PressFeedback, public Configurable<EtMealRowConfig> {
    Q_OBJECT
public:
    explicit EtMealRow(EtMealRowConfig config = {}, QWidget *parent = nullptr);

    EtThumb *thumb() const { return m_thumb; }
    EtText *titleView() const { return m_title; }
    EtText *subtitleView() const { return m_subtitle; }
    // The chevron, or null while a trailing view stands in its place.
    EmberTide::Glyph *chevron() const { return m_chevron; }

protected:
    void configUpdated(const EtMealRowConfig &previous) override;
    QList<BoxShadow> shadows(const EmberTideColors &colors) const override { return colors.e1(); }
    qreal cornerRadius() const override { return 20; }
    bool raisedSurface() const override { return true; }
    void paintEvent(QPaintEvent *event) override;

private:
    EtThumb *m_thumb;
    EtText *m_title;
    EtText *m_subtitle;
    EmberTide::Glyph *m_chevron = nullptr;
};
