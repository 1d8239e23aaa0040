#pragma once
// A short numeric input with a unit suffix inside it: digits and "." only, right-aligned bold text.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class TextField;
class TextEditingController;

struct LarkNumberFieldConfig {
    TextEditingController *controller = nullptr;  // owned by the caller
    QString unit{};
    QString hint{};
    qreal width = 128;
};

// Reports nothing itself: the caller reads and parses the controller's text, which may hold more
// than one "." and so be no number at all.
class LarkNumberField : public View, public Configurable<LarkNumberFieldConfig> {
    Q_OBJECT
public:
    explicit LarkNumberField(LarkNumberFieldConfig config = {}, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const;

protected:
    void configUpdated(const LarkNumberFieldConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    bool event(QEvent *event) override;

private:
    void bind(TextEditingController *previous);
    void applyStyle();

    TextField *m_field;
    QLabel *m_suffix;
    QPointer<TextEditingController> m_bound;
    QMetaObject::Connection m_fromController;
};
