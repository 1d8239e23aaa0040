#pragma once
// The settings tab's account block. Signed out it offers sign-in; signed in it shows the account's
// email and offers sign-out and account deletion. It owns one account client and follows the app's
// sign-in counter, so a sign-in, sign-out or deletion anywhere redraws it.

#include "data/models/me.h"
#include "toolkit/view.h"

#include <QList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class AppLocalizations;
class AuthService;
class StyledGroup;
class LarkListTile;

// The account's initial on an ink circle: the email's first whole code point upper-cased, "?" for none.
class AccountAvatar : public View {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 16;

    explicit AccountAvatar(const QString &email, QWidget *parent = nullptr);

    static QString initialOf(const QString &email);
    QString initial() const { return m_initial; }

    QSize sizeHint() const override { return QSize(int(2 * kRadius), int(2 * kRadius)); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initial;
};

class AccountSection : public View {
    Q_OBJECT
public:
    enum class Look { waiting, signedOut, signedIn, busy };

    explicit AccountSection(QWidget *parent = nullptr);
    ~AccountSection() override;

    Look look() const;
    bool isBusy() const { return m_busy; }
    bool isQuerying() const { return m_querying; }
    // The account shown now, if any.
    std::optional<Me> account() const { return m_me.value_or(std::nullopt); }
    // The rows as shown: one signed out, three signed in.
    QList<LarkListTile *> rows() const { return m_rows; }
    StyledGroup *group() const { return m_group; }

    // The deletion's confirmation on the root navigator above the context: true to delete.
    static QCoro::Task<bool> confirmDeletion(const QWidget *context);
    // The gallery's fixed looks: the account (none for signed out), a query in flight, busy.
    void showFixture(std::optional<Me> me, bool querying, bool busy);

    // What the rows do; public for the settings tab's keyboard paths and tests.
    QCoro::Task<void> signIn();
    QCoro::Task<void> signOut();
    QCoro::Task<void> deleteAccount();

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    void reload();
    QCoro::Task<void> query(quint64 run);
    void rebuild();
    void configureRows(const AppLocalizations &t, const QString &email);
    void setBusy(bool busy);

    // None when the backend address cannot be read. Shared with the running calls, so a call that
    // outlives the section still ends against a live client.
    std::shared_ptr<AuthService> m_auth;
    bool m_deleting = false;
    std::optional<std::optional<Me>> m_me;  // the last finished query: none before the first
    bool m_querying = false;
    quint64 m_run = 0;
    bool m_busy = false;
    bool m_started = false;
    StyledGroup *m_group = nullptr;
    QList<LarkListTile *> m_rows;
};
