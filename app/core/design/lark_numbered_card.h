#pragma once
// A card led by a big two-digit number, with a title, a body line and a trailing text.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

class LarkText;

struct LarkNumberedCardConfig {
    int number = 0;
    QString title{};
    QString body{};
    QString trailing{};
};

class LarkNumberedCard : public View, public Configurable<LarkNumberedCardConfig> {
    Q_OBJECT
public:
    // The number as shown: "0" in front of a single digit, never cut.
    static QString numberText(int number);

    explicit LarkNumberedCard(LarkNumberedCardConfig config = {}, QWidget *parent = nullptr);

    LarkText *numberView() const { return m_number; }

protected:
    void configUpdated(const LarkNumberedCardConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void apply();

    LarkText *m_number;
    LarkText *m_title;
    LarkText *m_body;
    LarkText *m_trailing;
};
