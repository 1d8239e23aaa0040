#pragma once
// The listing-check page: a full listing-check panel under an app bar with a back button.

#include "toolkit/view.h"

#include <QVariant>
#include <qcoro/qcorotask.h>

class AsoVerifyPanel;
class LarkAppBar;

class AsoVerifyScreen : public View {
    Q_OBJECT
public:
    explicit AsoVerifyScreen(QWidget *parent = nullptr);

    // Pushes a new page on the navigator of the context; completes when the page is popped
    // (at once, with an empty result, when the context has no navigator).
    static QCoro::Task<QVariant> open(QWidget *context);

    AsoVerifyPanel *panel() const { return m_panel; }
    LarkAppBar *appBar() const { return m_bar; }

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Title and the page insets (which follow the pane's size).
    void refresh();

    QWidget *m_content = nullptr;
    LarkAppBar *m_bar = nullptr;
    AsoVerifyPanel *m_panel = nullptr;
};
