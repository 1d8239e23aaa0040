#include "presentation/settings/settings_tab.h"

#include "core/l10n_context.h"

#include <QLabel>
#include <QVBoxLayout>

SettingsTab::SettingsTab(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("settingsTab"));
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(l10n(this).tabSettings(), this);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    column->addStretch();
}
