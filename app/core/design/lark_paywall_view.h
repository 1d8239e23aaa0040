#pragma once
// A full-height offer screen: a scrolling heading, review, benefits and selectable plans above a fixed
// call to action, three small links and optional small print.

#include "core/design/lark_paywall_plan.h"
#include "core/design/lark_paywall_review.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class LarkOptionCard;
class LarkText;
class LarkPrimaryButton;
class QScrollArea;
class QVBoxLayout;

struct LarkPaywallViewConfig {
    QString lead{};
    QString headline{};
    std::optional<LarkPaywallReview> review{};
    QStringList benefits{};
    QList<LarkPaywallPlan> plans{};
    std::optional<QString> plansTitle{};
    std::optional<QString> selectedPlanId{};  // none selected when absent or unmatched
    std::function<void(const QString &)> onSelectPlan{};
    QString ctaLabel{};
    std::function<void()> onCta{};  // none disables the call to action
    bool busy = false;
    std::function<void()> onRestore{};
    std::function<void()> onTerms{};
    std::function<void()> onPrivacy{};
    std::function<void()> onClose{};  // the close button shows only with one
    std::optional<QString> legalNote{};
    QString restoreLabel{};
    QString termsLabel{};
    QString privacyLabel{};
    QString closeLabel{};
};

// Holds no selection of its own: a plan tap (click, Space or Enter; Up and Down move between plans)
// calls onSelectPlan, and the owner's next config shows the new selection. A config that only changes
// the selection or the lower part updates the views in place, so keyboard focus stays put.
class LarkPaywallView : public View, public Configurable<LarkPaywallViewConfig> {
    Q_OBJECT
public:
    explicit LarkPaywallView(LarkPaywallViewConfig config = {}, QWidget *parent = nullptr);

    // The plan cards, in order (each a button with its selected state).
    QList<LarkOptionCard *> planCards() const { return m_planCards; }
    LarkPrimaryButton *callToAction() const { return m_cta; }
    // Restore, terms and privacy, in order.
    QList<QWidget *> links() const { return m_links; }
    // None without onClose.
    QWidget *closeButton() const { return m_close; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void configUpdated(const LarkPaywallViewConfig &previous) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildUpper();
    void updatePlans();
    void updateLower();
    void selectPlan(int index);
    void placeBadges();

    QScrollArea *m_scroll;
    QWidget *m_content = nullptr;
    QWidget *m_close = nullptr;
    QList<LarkOptionCard *> m_planCards;
    QList<QWidget *> m_planTrailings;
    QList<QWidget *> m_badges;  // one per plan; none without a badge
    LarkPrimaryButton *m_cta;
    QList<QWidget *> m_links;
    LarkText *m_legal;
};
