#pragma once
// The entry page of the sales alerts: what they are, the guided webhook setup, the signed-in user's
// workspaces and a way to create one. It owns the WorkspaceService the workspace pages opened from
// it share.

#include "data/models/workspace.h"
#include "toolkit/view.h"

#include <QDateTime>
#include <memory>
#include <qcoro/qcorotask.h>

class AppLocalizations;
class LarkAppBar;
class PageScrollView;
class PullToRefresh;
class WorkspaceService;
class WorkspacesCubit;

class WorkspacesScreen : public View {
    Q_OBJECT
public:
    // Without a service the page makes its own when first asked for it; either way it is the page's
    // to dispose of with the page.
    explicit WorkspacesScreen(QWidget *parent = nullptr);
    explicit WorkspacesScreen(std::unique_ptr<WorkspaceService> service, QWidget *parent = nullptr);
    ~WorkspacesScreen() override;

    // Pushes the page on the context's navigator; completes when it is popped.
    static QCoro::Task<void> open(QWidget *context);

    // Made on first use from the environment's backend address.
    WorkspaceService *service();
    WorkspacesCubit *cubit() const { return m_cubit; }
    LarkAppBar *appBar() const { return m_bar; }
    PageScrollView *scrollView() const { return m_scroll; }
    PullToRefresh *refresher() const { return m_refresh; }

    // "1 webhook · last alert 3h ago", by the data mode.
    static QString subtitle(const AppLocalizations &texts, const Workspace &workspace, bool live,
                            const QDateTime &now = QDateTime::currentDateTime());

    QCoro::Task<void> quickSetup();
    QCoro::Task<void> createWorkspace();
    QCoro::Task<void> signIn();
    QCoro::Task<void> openWorkspace(QString id, QString name);

protected:
    void scopeChanged(std::type_index scope) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();

    std::unique_ptr<WorkspaceService> m_service;
    WorkspacesCubit *m_cubit = nullptr;
    LarkAppBar *m_bar = nullptr;
    PageScrollView *m_scroll = nullptr;
    PullToRefresh *m_refresh = nullptr;
    QWidget *m_content = nullptr;
};
