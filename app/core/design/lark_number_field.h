#pragma once
// A short numeric input with a unit suffix inside it: digits and "." only, right-aligned bold text.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QPointer>

class LarkText;
class QLabel;
class QLineEdit;
class TextField;
class TextEditingController;

struct LarkNumberFieldConfig {
    TextEditingController *controller = nullptr;  // owned by the caller
    QString unit{};
    QString hint{};
    qreal width = 128;
    // Under the box in the danger colour, wrapped to the field's width; the border turns that colour
    // too. Empty hides it.
    QString errorText{};
};

// Reports nothing itself: the caller reads and parses the controller's text, which may hold more
// than one "." and so be no number at all, and says so through errorText.
class LarkNumberField : public View, public Configurable<LarkNumberFieldConfig> {
    Q_OBJECT
public:
    explicit LarkNumberField(LarkNumberFieldConfig config = {}, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const;
    // The error line; hidden while errorText is empty.
    LarkText *errorView() const { return m_error; }

protected:
    void configUpdated(const LarkNumberFieldConfig &previous) override;
    void scopeChanged(std::type_index scope) override;

private:
    void bind(TextEditingController *previous);
    void applyStyle();

    TextField *m_field;
    QLabel *m_suffix;
    LarkText *m_error;
    QPointer<TextEditingController> m_bound;
    QMetaObject::Connection m_fromController;
};
