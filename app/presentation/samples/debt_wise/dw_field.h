#pragma once
// The Debt Wise text input: a labelled box with a unit, a help or error line, and money, decimal or free
// input; and the formatter that regroups money amounts as they are typed.

#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/animated_value.h"
#include "toolkit/configurable.h"
#include "toolkit/text_input_formatter.h"
#include "toolkit/view.h"

#include <QPointer>
#include <functional>

class DwText;
class QLineEdit;
class TextEditingController;

// Whole amounts: digits only, the first 15 of them, grouped with "." and the caret at the end. The old value
// is not consulted, so typing, pasting and deleting all come out regrouped.
class DwMoneyFormatter : public TextInputFormatter {
public:
    static constexpr int kMaxDigits = 15;

    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue) const override;
};

struct DwFieldConfig {
    QString labelText{};
    TextEditingController *controller = nullptr;  // owned by the caller
    QString suffix{};                             // unit at the right; empty for none
    QString helpText{};
    QString error{};     // shown instead of helpText, and turns the field negative
    bool money = false;  // through DwMoneyFormatter
    bool decimal = false;  // digits, "." and "," only; with neither flag free text
    std::function<void(const QString &)> onChanged{};  // every edit by the user
};

// The border follows the focus and the error over 200 ms; a click anywhere on the box focuses the input.
class DwField : public View, public Configurable<DwFieldConfig> {
    Q_OBJECT
public:
    static constexpr int kBoxHeight = 56;
    static constexpr qreal kBorderWidth = 1.5;

    explicit DwField(DwFieldConfig config = {}, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    bool hasError() const { return !config().error.isEmpty(); }
    // What the box paints now: its rectangle in this widget, border colour and glow (0 none .. 1 full).
    QRectF boxRect() const;
    QColor borderColor() const { return m_border.value(); }
    double glow() const { return m_glow.value(); }
    // The colour the border is heading for.
    QColor targetBorderColor() const;
    // The line under the box ("" when none) and its colour.
    QString lineText() const;
    QColor lineColor() const;
    QColor labelColor() const;

protected:
    void configUpdated(const DwFieldConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    class Box;
    void bind(TextEditingController *previous);
    void takeControllerText();
    void applyInput(const DwFieldConfig &previous, bool first);
    void applyLook(bool jump);

    Box *m_box;
    QLineEdit *m_edit;
    QWidget *m_line;
    DwText *m_lineText;
    QPointer<TextEditingController> m_bound;
    QMetaObject::Connection m_fromController;
    bool m_syncing = false;
    AnimatedValue<QColor> m_border;
    AnimatedValue<double> m_glow;
};
