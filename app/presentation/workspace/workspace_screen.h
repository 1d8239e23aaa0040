#pragma once
// The page of one workspace: its devices and their alert switches, a test notification, its
// webhooks, its recent alerts, the way to its transactions, and renaming and deleting it. It shares
// the WorkspaceService of the page that opened it and keeps its data in a WorkspaceCubit that the
// webhook pages opened from here follow too.

#include "data/models/owner_device.h"
#include "data/models/workspace_webhook.h"
#include "toolkit/view.h"

#include <QDateTime>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class AppLocalizations;
class LarkAppBar;
class LarkBarButton;
class PageScrollView;
class PullToRefresh;
class QVBoxLayout;
class WorkspaceCubit;
class WorkspaceService;
struct WorkspaceState;

class WorkspaceScreen : public View {
    Q_OBJECT
public:
    // The service is not owned; the holder is made on it for the workspace and loads at once.
    WorkspaceScreen(QString workspaceId, QString name, WorkspaceService *service, QWidget *parent = nullptr);
    ~WorkspaceScreen() override;

    // Pushes the page with the service the context provides; completes when the page is popped.
    static QCoro::Task<void> open(QWidget *context, QString workspaceId, QString name);

    WorkspaceCubit *cubit() const { return m_cubit; }
    LarkAppBar *appBar() const { return m_bar; }
    // The menu button; null unless the user may manage the workspace.
    LarkBarButton *menuButton() const { return m_menu; }
    PageScrollView *scrollView() const { return m_scroll; }
    PullToRefresh *refresher() const { return m_refresh; }
    bool isSending() const { return m_sending; }

    // The menu's entries for the detail now: rename, and delete for the owner.
    QStringList menuEntries() const;

    QCoro::Task<void> sendTest();
    QCoro::Task<void> rename();
    QCoro::Task<void> deleteWorkspace();
    QCoro::Task<void> addWebhook();
    QCoro::Task<void> openTransactions();

    // What the rows say.
    static QString deviceTitle(const AppLocalizations &texts, const OwnerDevice &device,
                               const std::optional<QString> &thisDeviceCode);
    static QString deviceSubtitle(const AppLocalizations &texts, const OwnerDevice &device,
                                  const QDateTime &now = QDateTime::currentDateTime());
    static QString deviceIcon(const QString &platform);
    static QString webhookSubtitle(const AppLocalizations &texts, const WorkspaceWebhook &hook, bool live,
                                   const QDateTime &now = QDateTime::currentDateTime());
    static QString webhookIcon(const QString &kind);

protected:
    void scopeChanged(std::type_index scope) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    void buildContent(const WorkspaceState &state);
    QCoro::Task<void> openMenu();
    QCoro::Task<void> setAlerts(QString deviceId, bool enabled);

    QString m_workspaceId;
    QString m_name;
    WorkspaceService *m_service;
    WorkspaceCubit *m_cubit;
    LarkAppBar *m_bar = nullptr;
    LarkBarButton *m_menu = nullptr;
    PageScrollView *m_scroll = nullptr;
    PullToRefresh *m_refresh = nullptr;
    QWidget *m_content = nullptr;
    bool m_sending = false;
};
