#pragma once
// The webhook setup wizard's stages and what its steps panel and checklist read of its state.

#include <QList>
#include <QSet>
#include <QString>

class AppLocalizations;

enum class WizardStage { source, workspace, app, cloud, console, connect, test, done };

// "Google Cloud Pub/Sub" and "Play Console" are the same in every language.
QString wizardStageTitle(const AppLocalizations &texts, WizardStage stage);

// The ordered stage list: the workspace stage only without a given workspace; cloud and console for
// Google Play, connect for any other kind.
QList<WizardStage> wizardStages(bool workspaceGiven, const QString &kind);

// A snapshot of the wizard's state, enough for the panel, the checklist and the navigation rules.
struct WizardProgress {
    bool workspaceGiven = false;  // a workspace id was passed to open
    QString kind = QStringLiteral("googleplay");
    WizardStage current = WizardStage::source;
    WizardStage furthest = WizardStage::source;
    QString workspaceLabel;
    QString appName;  // trimmed
    bool webhookExists = false;
    bool creating = false;
    bool cloudDone = false;
    QSet<QString> finishedSteps;
    bool consoleDone = false;
    bool watching = false;
    bool received = false;

    bool operator==(const WizardProgress &) const = default;

    QList<WizardStage> stages() const { return wizardStages(workspaceGiven, kind); }
    // Position in the stage list, -1 when not in it.
    int positionOf(WizardStage stage) const { return int(stages().indexOf(stage)); }
    // Before the furthest stage reached.
    bool passed(WizardStage stage) const;
    // Once the webhook exists, every stage up to the app's.
    bool locked(WizardStage stage) const;
    // Whether a row of the steps panel may be tapped.
    bool canJump(WizardStage stage) const;
};

struct WizardChecklistItem {
    QString text;
    bool ticked = false;
    bool operator==(const WizardChecklistItem &) const = default;
};

// The panel row's second line; empty for none.
QString wizardStageDetail(const AppLocalizations &texts, const WizardProgress &progress, WizardStage stage);
bool wizardStageComplete(const WizardProgress &progress, WizardStage stage);
// What has been set up, in order: ten items for Google Play, five otherwise.
QList<WizardChecklistItem> wizardChecklist(const AppLocalizations &texts, const WizardProgress &progress);
