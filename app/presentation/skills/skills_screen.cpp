#include "presentation/skills/skills_screen.h"

#include "core/l10n_context.h"
#include "toolkit/navigator.h"

#include <QLabel>
#include <QVBoxLayout>

SkillsScreen::SkillsScreen(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("skillsScreen"));
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(l10n(this).skillsScreenTitle(), this);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    column->addStretch();
}

QCoro::Task<void> SkillsScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return;
    std::unique_ptr<Route> route = Route::page([] { return new SkillsScreen; }, QStringLiteral("skills"));
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_await std::move(pushing);
}
