#pragma once
// The page's top bar: 44 high plus the top safe inset, canvas with a line below, a centred one-line
// title, the leading button at the left and the actions at the right.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <QPointer>

class LarkBarButton;

struct LarkAppBarConfig {
    LarkBarButton *leading = nullptr;
    QString title{};  // empty for none
    QList<QWidget *> actions{};
};

// Takes ownership of its views; re-laid out when the safe insets above it change.
class LarkAppBar : public View, public Configurable<LarkAppBarConfig> {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 44;
    static constexpr int kTitleInsets = 56;

    explicit LarkAppBar(LarkAppBarConfig config = {}, QWidget *parent = nullptr);

    // The title as painted: elided to the room between the 56-point insets.
    QString shownTitle() const;
    QRectF titleRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void configUpdated(const LarkAppBarConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int topInset() const;
    int leadingInset() const;
    QFont titleFont() const;
    void adopt(const LarkAppBarConfig &previous);
    void relayout();
};
