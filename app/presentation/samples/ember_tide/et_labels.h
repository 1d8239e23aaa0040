#pragma once
// The kit's two small labels: the upper-case overline and the soft coral pill.

#include "et_text.h"

// The text upper-cased in the caption style and inkSubtle.
class EtOverline : public EtText {
    Q_OBJECT
public:
    explicit EtOverline(const QString &text = {}, QWidget *parent = nullptr);
    void setText(const QString &text);
};

// The label upper-cased in the micro style and ink on a primarySoft pill.
class EtPill : public View {
    Q_OBJECT
public:
    explicit EtPill(const QString &label = {}, QWidget *parent = nullptr);
    void setLabel(const QString &label);
    EtText *labelView() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EtText *m_label;
};
