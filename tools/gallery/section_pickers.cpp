// The pickers: ruler, segmented toggles in their sizes, number stepper (in range, at a bound, with a
// note) and the number field. Each keeps its value as its owner would.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/lark_number_field.h"
#include "core/design/lark_number_stepper.h"
#include "core/design/lark_ruler_picker.h"
#include "core/design/lark_segmented_toggle.h"
#include "core/design/text_editing_controller.h"

#include <memory>

namespace {

QWidget *ruler(int min, int max, int value, const QString &unit)
{
    auto *r = new LarkRulerPicker({.min = min, .max = max, .value = value, .unit = unit});
    r->setConfig({.min = min, .max = max, .value = value, .onChanged = [r](int v) {
                      LarkRulerPickerConfig c = r->config();
                      c.value = v;
                      r->setConfig(c);
                  }, .unit = unit});
    r->setFixedWidth(400);
    return r;
}

template <typename T>
QWidget *toggle(QList<std::pair<T, QString>> options, T value, qreal width, qreal height)
{
    auto *t = new LarkSegmentedToggle<T>;
    auto echo = [t](const T &v) {
        auto c = t->config();
        c.value = v;
        t->setConfig(c);
    };
    t->setConfig({.options = options, .value = value, .onChanged = echo, .segmentWidth = width, .height = height});
    return t;
}

QWidget *pickersStepper(int value, std::optional<QString> note)
{
    auto *s = new LarkNumberStepper;
    auto apply = std::make_shared<std::function<void(int)>>();
    *apply = [s, apply, note](int v) {
        s->setConfig({.value = v, .min = 1, .max = 7, .onChanged = *apply,
                      .unit = v == 1 ? QStringLiteral("day / week") : QStringLiteral("days / week"), .note = note});
    };
    (*apply)(value);
    s->setFixedWidth(300);
    return s;
}

const GalleryRegistration pickers(QStringLiteral("pickers"), 60, [] {
    auto *kg = new TextEditingController(QStringLiteral("72.5"));
    auto *field = new LarkNumberField({.controller = kg, .unit = QStringLiteral("kg"), .hint = QStringLiteral("0"), .width = 128});
    kg->setParent(field);
    auto *lb = new TextEditingController;
    auto *empty = new LarkNumberField({.controller = lb, .unit = QStringLiteral("lb"), .hint = QStringLiteral("0"), .width = 128});
    lb->setParent(empty);
    enum class Unit { kg, lb };
    QList<QWidget *> toggles;
    toggles << toggle<Unit>({{Unit::kg, QStringLiteral("kg")}, {Unit::lb, QStringLiteral("lb")}}, Unit::kg, 64, 40)
            << toggle<QString>({{QStringLiteral("live"), QStringLiteral("Live")}, {QStringLiteral("test"), QStringLiteral("Test")}},
                               QStringLiteral("test"), 54, 36)
            << toggle<int>({{0, QStringLiteral("Phone")}, {1, QStringLiteral("Tablet")}, {2, QStringLiteral("Desktop")}}, 1, 76, 34)
            << toggle<int>({{0, QStringLiteral("Only")}}, 0, 48, 36);
    toggles.first()->setObjectName(QStringLiteral("galleryFocus"));
    return galleryColumn({new GalleryCaption(QStringLiteral("Pickers"), true),
                          new GalleryCaption(QStringLiteral("Ruler: years, and kg starting outside its bounds")),
                          ruler(13, 90, 34, QStringLiteral("years")), ruler(30, 200, 250, QStringLiteral("kg")),
                          new GalleryCaption(QStringLiteral("Segmented toggles")), galleryRow(toggles),
                          new GalleryCaption(QStringLiteral("Number stepper: in range, at the bound, with a note")),
                          galleryRow({pickersStepper(4, std::nullopt), pickersStepper(1, QStringLiteral("Great for beginners"))}),
                          new GalleryCaption(QStringLiteral("Number field")), galleryRow({field, empty})},
                         14);
});

}  // namespace
