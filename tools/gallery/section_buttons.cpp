// LarkButton in its six variants and three sizes, with icons, disabled, loading and keyboard focus.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/lark_button.h"

namespace {

// The names double as button labels in both the enabled rows and the disabled one. The switch has
// no default, so a compiler can warn when a variant is added without a name.
QString variantName(LarkButtonVariant v)
{
    switch (v) {
    case LarkButtonVariant::primary: return QStringLiteral("Primary");
    case LarkButtonVariant::secondary: return QStringLiteral("Secondary");
    case LarkButtonVariant::outline: return QStringLiteral("Outline");
    case LarkButtonVariant::ghost: return QStringLiteral("Ghost");
    case LarkButtonVariant::danger: return QStringLiteral("Danger");
    case LarkButtonVariant::inverse: return QStringLiteral("Inverse");
    }
    // Reached only by a value outside the cases above, which would give a button with an empty
    // label.
    return {};
}

const GalleryRegistration buttons(QStringLiteral("buttons"), 10, [] {
    // The order here is the order from left to right in the three size rows and in the disabled
    // row. A new variant must be added here as well as in variantName to be drawn.
    const QList<LarkButtonVariant> variants = {LarkButtonVariant::primary, LarkButtonVariant::secondary,
                                               LarkButtonVariant::outline, LarkButtonVariant::ghost,
                                               LarkButtonVariant::danger,  LarkButtonVariant::inverse};
    QList<QWidget *> rows{new GalleryCaption(QStringLiteral("Buttons"), true)};
    // One row per size, with every variant in it: 3 sizes by 6 variants make 18 buttons. Their
    // onTap does nothing, but it has to be there, as a button without one is drawn disabled.
    for (LarkButtonSize size : {LarkButtonSize::large, LarkButtonSize::medium, LarkButtonSize::small}) {
        QList<QWidget *> row;
        for (LarkButtonVariant v : variants)
            row << new LarkButton({.label = variantName(v), .onTap = [] {}, .variant = v, .size = size});
        rows << galleryRow(row);
    }
    // Disabled is not a flag: these buttons differ from the medium row above only in having no
    // onTap.
    QList<QWidget *> off;
    for (LarkButtonVariant v : variants)
        off << new LarkButton({.label = variantName(v), .variant = v, .size = LarkButtonSize::medium});
    rows << new GalleryCaption(QStringLiteral("Disabled")) << galleryRow(off);
    QList<QWidget *> states;
    // The loading buttons keep an onTap, so the picture shows loading by itself and not mixed with
    // the disabled look.
    states << new LarkButton({.label = QStringLiteral("Saving"), .onTap = [] {}, .loading = true})
           << new LarkButton({.label = QStringLiteral("Saving"), .onTap = [] {},
                              .variant = LarkButtonVariant::outline, .loading = true})
           << new LarkButton({.label = QStringLiteral("Add"), .onTap = [] {}, .leadingIcon = QStringLiteral("add_rounded"),
                              .variant = LarkButtonVariant::secondary, .size = LarkButtonSize::medium})
           << new LarkButton({.label = QStringLiteral("Continue"), .onTap = [] {},
                              .trailingIcon = QStringLiteral("arrow_forward_rounded"), .size = LarkButtonSize::medium});
    auto *focused = new LarkButton({.label = QStringLiteral("Focused"), .onTap = [] {},
                                    .variant = LarkButtonVariant::outline, .size = LarkButtonSize::small});
    // renderSection looks for this object name once the page is shown and gives that widget focus
    // with the Tab reason, as the keyboard would. It looks up a single widget, so one section
    // should use the name only once.
    focused->setObjectName(QStringLiteral("galleryFocus"));
    states << focused;
    rows << new GalleryCaption(QStringLiteral("Loading, icons, keyboard focus")) << galleryRow(states);
    auto *expand = new LarkButton({.label = QStringLiteral("Full width, and a label far too long to fit in it at all"),
                                   .onTap = [] {}, .expand = true});
    // The cap is what makes the label too long: an expanding button could otherwise grow with the
    // column and leave nothing to scale down.
    expand->setMaximumWidth(360);
    rows << new GalleryCaption(QStringLiteral("Expanded, label scaled down")) << expand;
    return galleryColumn(rows);
});

}  // namespace
