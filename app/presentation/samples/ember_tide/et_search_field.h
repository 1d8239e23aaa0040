#pragma once
// The Workouts search box: a surface with a line border and a search glyph before a single-line field
// bound to the caller's text controller.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QPointer>
#include <functional>

class QLineEdit;
class TextEditingController;

struct EtSearchFieldConfig {
    QString hint{};
    TextEditingController *controller = nullptr;  // owned by the caller
    std::function<void(const QString &)> onChanged{};
};

class EtSearchField : public View, public Configurable<EtSearchFieldConfig> {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 48;

    explicit EtSearchField(EtSearchFieldConfig config = {}, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }

protected:
    void configUpdated(const EtSearchFieldConfig &previous) override;
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void restyle();
    void edited(const QString &text);

    QLineEdit *m_edit;
    QPointer<TextEditingController> m_bound;
    QMetaObject::Connection m_binding;
};
