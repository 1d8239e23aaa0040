#pragma once
// The model behind every view that talks to the cloud CLI: what the CLI reported, the masked echo log,
// the typed history and completion. Typed lines become argument lists; no shell ever runs them.

#include "data/services/gcloud/gcloud_cli.h"
#include "data/services/gcloud/gcloud_completion.h"
#include "data/services/gcloud/gcloud_info.h"
#include "data/services/gcloud/gcloud_result.h"
#include "data/services/gcloud/host_line.h"
#include "data/services/gcloud/mask_tokens.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class GcloudCompleter;

class GcloudConsole : public QObject {
    Q_OBJECT

public:
    static constexpr int maxLines = 500;
    static constexpr int maxHistory = 50;
    static const QStringList refusedOperators;

    explicit GcloudConsole(QObject *parent = nullptr);
    ~GcloudConsole() override;

    GcloudCli &cli() { return *cli_; }
    // Applied to every echoed line and offer; maskTokens unless the owner sets another right after
    // creation. The values of secretFlags are masked on top of it.
    void setMask(GcloudMask mask) { mask_ = std::move(mask); }

    const QList<HostLine> &lines() const { return lines_; }
    const QStringList &history() const { return history_; }
    const std::optional<GcloudInfo> &info() const { return info_; }
    const QStringList &projects() const { return projects_; }
    bool detecting() const { return detecting_; }
    bool running() const { return running_; }
    bool installed() const { return info_ && info_->path.has_value(); }
    bool signedIn() const { return info_ && info_->signedIn(); }
    bool hasCompleter() const { return completer_ != nullptr; }
    std::shared_ptr<const GcloudCompleter> completer() const { return completer_; }
    bool isDisposed() const { return disposed_; }

    // Re-reads the CLI; does nothing where child processes may not run.
    QCoro::Task<> detect();
    // Takes a reading of the CLI as if detect had made it (previews and the gallery); the CLI that the
    // last detect found, if any, still runs the commands.
    void setDetected(GcloudInfo info, QStringList projects);
    void echo(const QString &text, bool error = false);
    void clear();
    // Runs the arguments, echoing "$ " and shown (or the rendered command) and every output line.
    // Never fails: a start failure gives exit code -1.
    QCoro::Task<GcloudResult> run(QStringList arguments, std::optional<QString> shown = std::nullopt);
    // Runs a typed line; none when nothing was run (blank, busy, bad quotes, refused, no words).
    QCoro::Task<std::optional<GcloudResult>> submit(QString line);
    QCoro::Task<GcloudResult> signIn();
    void cancel();
    QList<GcloudCompletion> complete(const QString &line) const;
    // Ends the console: kills a running command and drops every listener.
    void dispose();

signals:
    void changed();

private:
    void notify();
    // The text as the log and the offers show it.
    QString shown(const QString &text) const;
    QCoro::Task<> loadCompleter(QString cliPath);

    GcloudCli *cli_;
    GcloudMask mask_ = maskTokens;
    QList<HostLine> lines_;
    QStringList history_;
    std::optional<GcloudInfo> info_;
    QStringList projects_;
    bool detecting_ = false;
    bool running_ = false;
    std::shared_ptr<const GcloudCompleter> completer_;
    bool disposed_ = false;
};
