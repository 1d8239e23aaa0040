#include "presentation/home/home_dashboard.h"

#include "core/l10n_context.h"

#include <QLabel>
#include <QVBoxLayout>

HomeDashboard::HomeDashboard(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("homeDashboard"));
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Larkspan"), this);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    column->addStretch();
}
