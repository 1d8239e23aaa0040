#include "presentation/settings/settings_tab.h"

#include "core/l10n_context.h"

SettingsTab::SettingsTab(QWidget *parent)
    : StandInPage(Kind::tabView, [](const QWidget *context) {
          const AppLocalizations &t = l10n(context);
          return StandInContent{QString(), t.tabSettings(),
                                {t.settingsAppearance(), t.settingsLanguage(), t.settingsAccount()}};
      }, parent)
{
    setObjectName(QStringLiteral("settingsTab"));
}
