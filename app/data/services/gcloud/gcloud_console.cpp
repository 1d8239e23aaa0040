/*
 * Turns typed lines into argument lists, runs them through one client and collects the masked
 * output in a capped log. submit and signIn both go through run, which allows one command at a
 * time, and they call detect afterwards when the account or project may have changed. The console
 * can be deleted while a coroutine waits, so each one holds a QPointer and checks it before
 * touching members again. Views learn of changes through notify, which goes silent after dispose.
 */
#include "data/services/gcloud/gcloud_console.h"

#include "core/debug_logger.h"
#include "data/services/gcloud/gcloud_command.h"
#include "data/services/gcloud/gcloud_completer.h"
#include "data/services/gcloud/gcloud_tree_cache.h"
#include "data/services/gcloud/process_host.h"
#include "data/services/gcloud/split_command_line.h"

#include <QPointer>

#include <exception>

// Compared with whole words after splitting, so a word that merely contains one of these is not
// matched.
const QStringList GcloudConsole::refusedOperators = {
    QStringLiteral("|"), QStringLiteral("||"), QStringLiteral("&&"), QStringLiteral(";"),  QStringLiteral("&"),
    QStringLiteral(">"), QStringLiteral(">>"), QStringLiteral("<"),  QStringLiteral("2>"), QStringLiteral("2>&1"),
};

namespace {

// Rethrowing is the way to reach the exception's type and text. The pointer must not be null, as
// rethrowing null is undefined.
QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

GcloudConsole::GcloudConsole(QObject *parent) : QObject(parent), cli_(new GcloudCli(this)) {}

// The client is a child object, deleted later by the QObject base, so it is still valid here.
GcloudConsole::~GcloudConsole() { cli_->cancel(); }

void GcloudConsole::notify()
{
    if (!disposed_)
        emit changed();
}

QCoro::Task<> GcloudConsole::detect()
{
    if (!ProcessHost::canRun())
        co_return;
    QPointer<GcloudConsole> self(this);
    detecting_ = true;
    notify();
    const GcloudInfo info = co_await cli_->detect();
    if (!self)
        co_return;
    info_ = info;
    // Reset before the disposed check, so the flag does not stay on when the console was disposed
    // during the wait.
    detecting_ = false;
    notify();
    // Disposed meanwhile: nothing more is started (a projects query would outlive the page).
    if (disposed_)
        co_return;

    // A loaded completer is kept by later detections; after a failed load it is still null, so the
    // next detection tries again.
    if (info.path && !completer_) {
        // Not awaited: typing works before the tree arrives.
        loadCompleter(*info.path);
    }
    if (info.signedIn()) {
        const QStringList ids = co_await cli_->projects();
        if (!self || disposed_)
            co_return;
        projects_ = ids;
        notify();
    }
}

QCoro::Task<> GcloudConsole::loadCompleter(QString cliPath)
{
    QPointer<GcloudConsole> self(this);
    QPointer<GcloudCli> cli(cli_);
    std::shared_ptr<const GcloudCompleter> completer;
    try {
        // Named, not a temporary inside the co_await: GCC 12 destroys such closures twice.
        const GcloudTreeCache::TreeReader readTree = [cli] { return cli->completionTree(); };
        QCoro::Task<std::shared_ptr<const GcloudCompleter>> loading = GcloudTreeCache::load(cliPath, readTree);
        completer = co_await loading;
    } catch (...) {
        DebugLogger::appError(QStringLiteral("Loading the gcloud command tree failed"),
                              failureText(std::current_exception()));
    }
    if (!self)
        co_return;
    // A tree that gave no completer leaves the current one in place.
    if (completer)
        completer_ = completer;
    notify();
}

void GcloudConsole::setDetected(GcloudInfo info, QStringList projects)
{
    info_ = std::move(info);
    projects_ = std::move(projects);
    notify();
}

QString GcloudConsole::shown(const QString &text) const
{
    // Secret flags are masked whatever mask the owner set.
    return maskSecretFlags(mask_ ? mask_(text) : maskTokens(text));
}

void GcloudConsole::echo(const QString &text, bool error)
{
    // Masked before it is stored, so the log never holds the raw text. At 501 lines the oldest one
    // is dropped.
    lines_.append(HostLine{shown(text), error});
    if (lines_.size() > maxLines)
        lines_.remove(0, lines_.size() - maxLines);
    notify();
}

void GcloudConsole::clear()
{
    lines_.clear();
    notify();
}

QCoro::Task<GcloudResult> GcloudConsole::run(QStringList arguments, std::optional<QString> shown)
{
    if (running_) {
        // The client keeps one current command; a second one would be left without a Stop.
        echo(GcloudCli::busyMessage, true);
        co_return GcloudResult{-1, GcloudCli::busyMessage};
    }
    QPointer<GcloudConsole> self(this);
    // Set before the first echo: echo emits changed, and a listener that calls run from there must
    // already find the console busy.
    running_ = true;
    echo(QStringLiteral("$ ") + shown.value_or(gcloudCommand(arguments)));

    GcloudResult result;
    std::exception_ptr failure;
    try {
        // The client may still deliver lines after the console is deleted, hence the guarded
        // pointer instead of this.
        const std::function<void(const HostLine &)> onLine = [self](const HostLine &line) {
            if (self)
                self->echo(line.text, line.text.startsWith(QStringLiteral("ERROR")));
        };
        QCoro::Task<GcloudResult> running = cli_->run(arguments, onLine);
        result = co_await running;
    } catch (...) {
        failure = std::current_exception();
    }
    // With the console gone, the answer is built from locals only and nothing is echoed.
    if (!self)
        co_return failure ? GcloudResult{-1, failureText(failure)} : result;

    if (failure) {
        const QString reason = failureText(failure);
        result = GcloudResult{-1, reason};
        // The text is compared along with the exit code, since a command may itself end with 127;
        // such a result adds no line here.
        echo(QStringLiteral("Could not start gcloud: ") + reason, true);
    } else if (result.exitCode == 127 && result.output == GcloudCli::notFoundMessage) {
        echo(result.output, true);
    } else if (result.exitCode == -1 && result.output == GcloudCli::busyMessage) {
        echo(result.output, true);
    }
    running_ = false;
    notify();
    co_return result;
}

QCoro::Task<std::optional<GcloudResult>> GcloudConsole::submit(QString line)
{
    const QString typed = line.trimmed();
    if (typed.isEmpty() || running_)
        co_return std::nullopt;

    // A repeated line moves to the end instead of appearing twice: after "a", "b", typing "a"
    // again leaves "b", "a". Lines refused further down are recorded too, so they can be recalled
    // and corrected.
    history_.removeAll(typed);
    history_.append(typed);
    if (history_.size() > maxHistory)
        history_.remove(0, history_.size() - maxHistory);

    QStringList words;
    try {
        words = splitCommandLine(typed);
    } catch (const CommandLineFormatError &error) {
        echo(QStringLiteral("$ ") + typed);
        echo(error.message(), true);
        co_return std::nullopt;
    }
    // "gcloud projects list" and "projects list" thus run the same arguments. A lone "gcloud"
    // leaves no words and gets the hint below.
    if (!words.isEmpty() && words.first() == u"gcloud")
        words.removeFirst();

    for (const QString &word : std::as_const(words)) {
        if (refusedOperators.contains(word)) {
            echo(QStringLiteral("$ ") + typed);
            echo(QStringLiteral("Only gcloud runs here — no pipes, redirects or chained commands."), true);
            co_return std::nullopt;
        }
    }
    if (words.isEmpty()) {
        echo(QStringLiteral("$ gcloud"));
        echo(QStringLiteral("Type a gcloud command, e.g. projects list"));
        co_return std::nullopt;
    }

    QPointer<GcloudConsole> self(this);
    const GcloudResult result = co_await run(words);
    if (!self)
        co_return result;
    if (result.exitCode != 0 && result.output.contains(QStringLiteral("--quiet")))
        echo(QStringLiteral("Tip: add --quiet to accept the default answers — prompts can't be answered here."));
    const QString first = words.first();
    // These command groups can change the account or project, so the CLI is read again, whatever
    // the exit code.
    if (first == u"auth" || first == u"config" || first == u"init")
        co_await detect();
    co_return result;
}

QCoro::Task<GcloudResult> GcloudConsole::signIn()
{
    QPointer<GcloudConsole> self(this);
    echo(QStringLiteral("A browser window opens — pick your Google account and allow access."));
    const QStringList login{QStringLiteral("auth"), QStringLiteral("login"), QStringLiteral("--brief")};
    const GcloudResult result = co_await run(login);
    // Detection follows a failed login as well, so the state shown comes from the CLI and not from
    // the exit code.
    if (self)
        co_await detect();
    co_return result;
}

void GcloudConsole::cancel() { cli_->cancel(); }

QList<GcloudCompletion> GcloudConsole::complete(const QString &line) const
{
    if (!completer_)
        return {};
    // Offers show typed history, secrets and all: their labels pass the echo's mask. Taking one
    // still inserts what was typed.
    QList<GcloudCompletion> offers = completer_->complete(line, history_, projects_);
    for (GcloudCompletion &offer : offers)
        offer.label = shown(offer.label);
    return offers;
}

void GcloudConsole::dispose()
{
    // Set before cancelling, so that anything echoed while the command ends no longer emits
    // changed. The object itself stays alive until its owner deletes it.
    disposed_ = true;
    cli_->cancel();
    disconnect(this, &GcloudConsole::changed, nullptr, nullptr);
}
