#pragma once
// The page of one sale alert or push: the header with amount, badge, title, body and time, the app,
// the customer's journey, the detail rows and, for a push, the extra data it carried. A push whose
// sale the page does not know yet is looked up in the workspace's stored history and, failing that,
// in the newest events fetched from the backend. Rebuilt on every change of what it found and when
// the texts in scope change.

#include "core/design/lark_colors.h"
#include "data/models/alert_event.h"
#include "data/models/customer_journey.h"
#include "data/models/push_message.h"
#include "toolkit/view.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class AppLocalizations;
class CustomerJourneySection;
class LarkAppBar;
class LarkBarButton;
class LarkButton;
class LarkSelectableText;
class LarkText;
class PageScrollView;
class QVBoxLayout;
namespace plugins {
class PreferenceStore;
}

struct NotificationDetailArgs {
    std::optional<AlertEvent> event{};
    std::optional<PushMessage> push{};
    std::optional<QString> workspaceId{};
    QString workspaceName{};
};

class NotificationDetailScreen : public View {
    Q_OBJECT
public:
    using Rows = QList<QPair<QString, QString>>;
    static constexpr qreal kMaxWidth = 760;
    static constexpr int kLookupEvents = 100;

    // A null store means the app-wide one (tests give their own).
    explicit NotificationDetailScreen(NotificationDetailArgs args, plugins::PreferenceStore *store = nullptr,
                                      QWidget *parent = nullptr);
    ~NotificationDetailScreen() override;

    // Marks the item read and reports the opening (neither awaited), then pushes the page on the
    // context's navigator; completes when the page is closed.
    static QCoro::Task<void> open(QWidget *context, NotificationDetailArgs args,
                                  plugins::PreferenceStore *store = nullptr);
    // A tapped notification's map (its data plus "_messageId"): the stored push of that id, else one
    // rebuilt from the map.
    static QCoro::Task<void> openFromPush(QWidget *context, QVariantMap data);
    // The push a tap's map stands for when the inbox has none: values as text, now as its time.
    static PushMessage messageFromPush(const QVariantMap &data, const QString &fallbackTitle);

    // "sent to 3 devices · failed 1", the skip reason or error when none was reached, else "not sent".
    static QString deliveryText(const AppLocalizations &texts, const AlertEvent &event);
    // The pairs of a sale's own fields, those that are set.
    static Rows saleRows(const AppLocalizations &texts, const AlertEvent &sale);
    // The header's icon and colour for a sale (or none) and a push (or none).
    struct Kind {
        QString icon;
        QColor LarkColors::*token;
    };
    static Kind kindOf(const std::optional<AlertEvent> &sale, const std::optional<PushMessage> &push);

    // What the page holds now.
    const std::optional<AlertEvent> &event() const { return m_event; }
    const std::optional<PushMessage> &push() const { return m_args.push; }
    QString workspaceName() const { return m_workspaceName; }
    bool isLoading() const { return m_loading; }
    const std::optional<CustomerJourney> &journey() const { return m_journey; }

    // The values the page derives on every rebuild.
    std::optional<QString> workspaceId() const;
    std::optional<AlertEvent> sale() const;
    QString title() const;
    QString body() const;
    bool hasTarget() const;
    Rows extraData() const;
    Rows rows() const;
    // The lines the copy action puts on the clipboard.
    QString copyText() const;
    void copy();
    // Back to the first page of the stack, then the push's data to the shell as a tap.
    void openTarget();

    // The gallery shows a lookup without running one.
    void showLookup(bool loading, std::optional<CustomerJourney> journey);

    LarkAppBar *appBar() const { return m_bar; }
    LarkBarButton *copyAction() const { return m_copyAction; }
    PageScrollView *scrollView() const { return m_scroll; }
    QWidget *header() const { return m_header; }
    LarkText *amountView() const { return m_amount; }
    LarkSelectableText *titleView() const { return m_title; }
    LarkSelectableText *bodyView() const { return m_body; }
    QWidget *appCard() const { return m_appCard; }
    CustomerJourneySection *journeySection() const { return m_journeySection; }
    QWidget *loadingRow() const { return m_loadingRow; }
    QWidget *dataCard() const { return m_dataCard; }
    LarkButton *openButton() const { return m_open; }
    // The value views of the details and data cards, in order.
    QList<LarkSelectableText *> detailValues() const { return m_detailValues; }
    QList<LarkSelectableText *> dataValues() const { return m_dataValues; }

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> findEvent();
    void showJourney(const AlertEvent &event, const QList<AlertEvent> &history);
    void rebuild();

    NotificationDetailArgs m_args;
    QPointer<plugins::PreferenceStore> m_store;
    std::optional<AlertEvent> m_event;
    QString m_workspaceName;
    bool m_loading = false;
    bool m_lookupStarted = false;
    std::optional<CustomerJourney> m_journey;

    QWidget *m_frame = nullptr;
    LarkAppBar *m_bar = nullptr;
    LarkBarButton *m_copyAction = nullptr;
    PageScrollView *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_header = nullptr;
    LarkText *m_amount = nullptr;
    LarkSelectableText *m_title = nullptr;
    LarkSelectableText *m_body = nullptr;
    QWidget *m_appCard = nullptr;
    CustomerJourneySection *m_journeySection = nullptr;
    QWidget *m_loadingRow = nullptr;
    QWidget *m_dataCard = nullptr;
    LarkButton *m_open = nullptr;
    QList<LarkSelectableText *> m_detailValues;
    QList<LarkSelectableText *> m_dataValues;
};
