/*
 * Turns a WizardProgress snapshot into what the setup wizard shows: its ordered stages, their
 * titles and details, which of them are complete, and a checklist. The functions change no state,
 * so the same snapshot and texts give the same answers. The stage list depends on whether a
 * workspace was given and on the kind, and passed() and canJump() compare positions in that list
 * rather than enum values. A received event overrides the finer flags and ticks the whole
 * checklist.
 */
#include "presentation/workspace/wizard_stage.h"

#include "data/models/workspace_webhook.h"
#include "data/services/gcloud/play_rtdn_setup.h"
#include "l10n/app_localizations.h"

QString wizardStageTitle(const AppLocalizations &t, WizardStage stage)
{
    switch (stage) {
    case WizardStage::source: return t.setupStageSource();
    case WizardStage::workspace: return t.navWorkspace();
    case WizardStage::app: return t.setupStageApp();
    case WizardStage::cloud: return QStringLiteral("Google Cloud Pub/Sub");
    case WizardStage::console: return QStringLiteral("Play Console");
    case WizardStage::connect: return t.setupStageConnectServer();
    case WizardStage::test: return t.setupStageTest();
    case WizardStage::done: return t.done();
    }
    return {};
}

QList<WizardStage> wizardStages(bool workspaceGiven, const QString &kind)
{
    // With no workspace given, "googleplay" yields source, workspace, app, cloud, console, test,
    // done at positions 0 to 6. With one given, "custom" yields source, app, connect, test, done.
    QList<WizardStage> out{WizardStage::source};
    if (!workspaceGiven)
        out << WizardStage::workspace;
    out << WizardStage::app;
    if (kind == QLatin1String("googleplay"))
        out << WizardStage::cloud << WizardStage::console;
    else
        out << WizardStage::connect;
    out << WizardStage::test << WizardStage::done;
    return out;
}

bool WizardProgress::passed(WizardStage stage) const
{
    // A stage absent from this flow has position -1 and never counts as passed. With furthest at
    // cloud (3 in the longest list), app (2) is passed and cloud itself is not.
    const int at = positionOf(stage);
    return at >= 0 && at < positionOf(furthest);
}

bool WizardProgress::locked(WizardStage stage) const
{
    return webhookExists
           && (stage == WizardStage::source || stage == WizardStage::workspace || stage == WizardStage::app);
}

bool WizardProgress::canJump(WizardStage stage) const
{
    const int at = positionOf(stage);
    // Furthest itself is included, so after stepping back the user can return to where they had
    // got to. A running creation blocks every jump.
    return at >= 0 && stage != current && at <= positionOf(furthest) && !locked(stage) && !creating;
}

QString wizardStageDetail(const AppLocalizations &t, const WizardProgress &p, WizardStage stage)
{
    switch (stage) {
    case WizardStage::source: return kindLabel(p.kind);
    case WizardStage::workspace: return p.passed(stage) || p.webhookExists ? p.workspaceLabel : QString();
    case WizardStage::app:
        if (!p.webhookExists)
            return {};
        return p.appName.isEmpty() ? t.setupWebhookCreated() : p.appName;
    case WizardStage::cloud:
        if (p.cloudDone || p.received)
            return t.setupReady();
        // The total comes from a default-constructed setup, since only the number of its steps is
        // needed.
        if (!p.finishedSteps.isEmpty())
            return t.setupCommandsPassed(int(p.finishedSteps.size()), int(PlayRtdnSetup{}.steps().size()));
        return {};
    case WizardStage::console: return p.consoleDone || p.received ? t.setupNotificationsOn() : QString();
    case WizardStage::connect: return {};
    case WizardStage::test:
        if (p.received)
            return t.setupReceived();
        return p.watching ? t.setupWaitingFirst() : QString();
    case WizardStage::done: return {};
    }
    return {};
}

bool wizardStageComplete(const WizardProgress &p, WizardStage stage)
{
    switch (stage) {
    case WizardStage::source:
    case WizardStage::workspace: return p.passed(stage) || p.webhookExists;
    case WizardStage::app: return p.webhookExists;
    case WizardStage::cloud: return p.cloudDone || p.received;
    case WizardStage::console: return p.consoleDone || p.received;
    // connect has no done flag of its own, so moving beyond it or receiving an event is what
    // completes it.
    case WizardStage::connect: return p.passed(stage) || p.received;
    case WizardStage::test: return p.received;
    case WizardStage::done: return p.current == WizardStage::done;
    }
    return false;
}

QList<WizardChecklistItem> wizardChecklist(const AppLocalizations &t, const WizardProgress &p)
{
    const bool r = p.received;
    QList<WizardChecklistItem> out;
    out << WizardChecklistItem{t.setupCheckSource(kindLabel(p.kind)), r || p.passed(WizardStage::source) || p.webhookExists};
    const QString workspace = p.workspaceLabel.isEmpty() ? QStringLiteral("…") : p.workspaceLabel;
    out << WizardChecklistItem{t.setupCheckWorkspace(workspace),
                               r || p.workspaceGiven || p.passed(WizardStage::workspace) || p.webhookExists};
    out << WizardChecklistItem{t.setupWebhookCreated(), r || p.webhookExists};
    if (p.kind == QLatin1String("googleplay")) {
        // Only step titles and ids are read from this setup, so its first two values stay empty.
        // An id found in finishedSteps ticks its row.
        const PlayRtdnSetup setup{QString(), QString(), QStringLiteral("play-rtdn"), QStringLiteral("play-rtdn-larkspan")};
        for (const GcloudStep &step : setup.steps(&t))
            out << WizardChecklistItem{step.title, r || p.cloudDone || p.finishedSteps.contains(step.id)};
        out << WizardChecklistItem{t.setupCheckConsole(), r || p.consoleDone};
    } else {
        out << WizardChecklistItem{t.setupCheckServer(), r || p.passed(WizardStage::connect)};
    }
    out << WizardChecklistItem{t.setupCheckFirstEvent(), r};
    return out;
}
