#include "presentation/store/store_tab.h"

#include "core/l10n_context.h"

#include <QLabel>
#include <QVBoxLayout>

StoreTab::StoreTab(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("storeTab"));
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(l10n(this).tabStore(), this);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    column->addStretch();
}
