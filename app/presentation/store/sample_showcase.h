#pragma once
// The Store tab's two sample-app cards: each runs its sample live in a miniature phone, describes it
// (tagline, description, feature tags, palette, type line), opens the app or its design-system page,
// and copies the prompts that rebuild it. Texts follow the language; the running sample stays.

#include "core/design/lark_colors.h"
#include "core/design/styled_card.h"
#include "toolkit/view.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "presentation/preview/device_frame.h"
class LarkButton;
class LarkText;
class QBoxLayout;
class QVBoxLayout;

namespace store {

// Builds a sample's view, given its exit action (none: no close buttons in the sample).
using SampleBuilder = std::function<QWidget *(std::function<void()> onExit)>;

// In the sidebar layout of the window: the device preview with the title, the sample without an exit
// action. Otherwise a full-screen page on the root navigator whose sample exits by popping it.
// Completes when the preview is closed or the page popped.
QCoro::Task<void> openSample(QWidget *context, QString title, SampleBuilder builder);

struct Swatch {
    QString name;
    QColor color;
};

// "Name  #RRGGBB": the name, two spaces and the colour's red, green and blue in upper-case hex.
QString swatchTooltip(const Swatch &swatch);

// A small label: in a colour on that colour at 12% opacity, or neutral with a line border.
class Tag : public View {
    Q_OBJECT
public:
    explicit Tag(const QString &text, QColor LarkColors::*token = nullptr, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    QColor textColor() const;
    QColor fillColor() const;  // transparent for a neutral tag

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont textFont() const;

    QString m_text;
    QColor LarkColors::*m_token;
};

// The swatches (circles of 28 with their tooltips) and the type line, cut on one line.
class Palette : public View {
    Q_OBJECT
public:
    Palette(const QList<Swatch> &swatches, const QString &typeLine, QWidget *parent = nullptr);

    QList<QWidget *> swatchViews() const { return m_swatches; }
    LarkText *typeLineText() const { return m_typeLine; }

private:
    QList<QWidget *> m_swatches;
    LarkText *m_typeLine;
};

// The running sample in a phone frame at most 208 wide: it takes no pointer, key or focus, and shows
// as one accessible button; a click anywhere opens the app.
class SamplePreview : public View {
    Q_OBJECT
public:
    static constexpr qreal kMaxWidth = 208;

    SamplePreview(QWidget *app, std::function<void()> onOpen, QWidget *parent = nullptr);

    DeviceFrame *frame() const { return m_frame.data(); }
    QWidget *app() const;
    void setLabel(const QString &label);
    // The phone's shadow reaches past this view: the frame is drawn on the given surface (an ancestor),
    // behind everything else on it, over this view's place grown by the shadow's room.
    void drawFrameOn(QWidget *surface);

    QSize sizeHint() const override;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeFrame();

    QPointer<DeviceFrame> m_frame;
    QPointer<QWidget> m_surface;
    std::function<void()> m_onOpen;
    bool m_pressed = false;
};

struct SampleShowcaseConfig {
    QString title;
    QString tagline;
    QString description;
    QStringList features;
    QList<Swatch> palette;
    QString typeLine;
    std::function<void()> onOpenApp;
    std::function<void()> onOpenDesignSystem;
    std::function<void()> onCopyDesignPrompt;
    std::function<void()> onCopyAppPrompt;  // none: no app-prompt button
};

// Wide (a row of the preview and the text) when the pane is at least 600 wide, else a column with the
// preview centred. Rebuilt from texts(), asked again when the language changes; the sample, given once,
// keeps running.
class SampleShowcase : public StyledCard {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 600;
    using Texts = std::function<SampleShowcaseConfig(const QWidget *context)>;

    SampleShowcase(QWidget *app, Texts texts, QWidget *parent = nullptr);

    static bool wideFor(const QWidget *context);
    bool isWide() const { return m_wide; }
    const SampleShowcaseConfig &shown() const { return m_shown; }

    SamplePreview *preview() const { return m_preview; }
    LarkText *titleText() const { return m_title; }
    Tag *freeTag() const { return m_free; }
    QList<Tag *> featureTags() const { return m_features; }
    Palette *palette() const { return m_palette; }
    LarkButton *openAppButton() const { return m_openApp; }
    LarkButton *designSystemButton() const { return m_designSystem; }
    QList<LarkButton *> copyButtons() const { return m_copies; }

protected:
    void scopeChanged(std::type_index scope) override;

private:
    void rebuild();
    void relayout();

    Texts m_texts;
    SampleShowcaseConfig m_shown;
    bool m_wide = false;
    bool m_built = false;
    QString m_builtFor;
    QWidget *m_body;
    SamplePreview *m_preview;
    QWidget *m_column = nullptr;
    LarkText *m_title = nullptr;
    Tag *m_free = nullptr;
    QList<Tag *> m_features;
    Palette *m_palette = nullptr;
    LarkButton *m_openApp = nullptr;
    LarkButton *m_designSystem = nullptr;
    QList<LarkButton *> m_copies;
};

// The loan sample's card: one copy button (the design prompt).
SampleShowcase *debtWiseShowcase(QWidget *parent = nullptr);
// The tracker's card: two copy buttons (the design prompt and the app prompt).
SampleShowcase *emberTideShowcase(QWidget *parent = nullptr);

}  // namespace store
