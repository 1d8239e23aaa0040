#include "presentation/preview/device_preview.h"

#include "presentation/shell/lark_layout.h"
#include "toolkit/navigator.h"

#include <QLabel>
#include <QVBoxLayout>

DevicePreview::DevicePreview(Builder builder, QString title, QWidget *parent)
    : View(parent), m_title(std::move(title))
{
    setObjectName(QStringLiteral("devicePreview"));
    auto *column = new QVBoxLayout(this);
    auto *label = new QLabel(m_title, this);
    label->setObjectName(QStringLiteral("title"));
    label->setTextFormat(Qt::PlainText);
    column->addWidget(label);
    if (builder)
        if (QWidget *content = builder())
            column->addWidget(content, 1);
}

QCoro::Task<void> DevicePreview::open(QWidget *context, Builder builder, QString title)
{
    Navigator *root = Navigator::rootOf(context);
    if (!root)
        co_return;
    auto build = [builder = std::move(builder), title] { return new DevicePreview(builder, title); };
    std::unique_ptr<Route> route = LarkLayout::useSidebar(context)
                                       ? Route::custom(build, CustomTransition{}, QStringLiteral("device_preview"))
                                       : Route::fullScreenDialog(build, QStringLiteral("device_preview"));
    QCoro::Task<QVariant> pushing = root->push(std::move(route));
    co_await std::move(pushing);
}
