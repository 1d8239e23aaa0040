#pragma once
// The Debt Wise page frame: the page with its top bar, scrolling column and pinned action bar.

#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <functional>

class DwButton;
class DwIconButton;
class DwText;
class QScrollArea;

struct DwTopBarConfig {
    QString overlineText{};  // empty: none
    QString heading{};
    std::function<void()> onBack{};  // none: no back button
    QList<QWidget *> actions{};
};

// At least 64 high; takes ownership of the actions.
class DwTopBar : public View, public Configurable<DwTopBarConfig> {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;

    explicit DwTopBar(DwTopBarConfig config = {}, QWidget *parent = nullptr);

    DwIconButton *backButton() const { return m_back; }
    int leadingInset() const;

protected:
    void configUpdated(const DwTopBarConfig &previous) override;

private:
    DwIconButton *m_back;
    DwText *m_overline;
    DwText *m_heading;
    QWidget *m_actions;
};

struct DwActionBarConfig {
    QString overlineText{};
    QString amountText{};
    DwButton *action = nullptr;
    DwButton *secondaryAction = nullptr;  // with it, two equal buttons and no texts
};

// On surface, raised; pads the bottom by the safe area. Takes ownership of the buttons.
class DwActionBar : public View, public Configurable<DwActionBarConfig> {
    Q_OBJECT
public:
    explicit DwActionBar(DwActionBarConfig config = {}, QWidget *parent = nullptr);

    // Whether the overline and the amount show (only without a secondary action).
    bool showsTexts() const;
    DwText *overline() const { return m_overline; }
    DwText *amount() const { return m_amount; }

protected:
    void configUpdated(const DwActionBarConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyInsets();

    QWidget *m_row;
    QWidget *m_texts;
    DwText *m_overline;
    DwText *m_amount;
};

struct DwPageConfig {
    DwTopBar *topBar = nullptr;
    QList<QWidget *> children{};
    DwActionBar *actionBar = nullptr;
    int gap = 16;
    // The column's side insets. A page whose items slide out to the edge (swiped cards) sets 0 and
    // insets its other children itself.
    int sideInset = 16;
};

// The top bar in the safe area (top and sides), the children in a scrolling column centred at 560, and
// the action bar pinned at the bottom. Takes ownership of all of them.
class DwPage : public View, public Configurable<DwPageConfig> {
    Q_OBJECT
public:
    explicit DwPage(DwPageConfig config = {}, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *column() const { return m_column; }

protected:
    void configUpdated(const DwPageConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyInsets();

    QWidget *m_top;
    QScrollArea *m_scroll;
    QWidget *m_column;
};
