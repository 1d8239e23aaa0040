/*
 * Places a back button and a progress bar in one row and feeds both from the config: progress is
 * pushed to the bar, while onBack is looked up at each tap.
 */
#include "core/design/lark_step_header.h"

#include "core/design/lark_back_button.h"
#include "core/design/lark_progress_bar.h"

#include <QHBoxLayout>

LarkStepHeader::LarkStepHeader(LarkStepHeaderConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)),
      m_back(new LarkBackButton({.onTap = [this] {
          // Copied before the call, so the function stays alive even if it replaces this config.
          const auto onBack = this->config().onBack;
          if (onBack)
              onBack();
      }})),
      m_bar(new LarkProgressBar({.value = this->config().progress, .height = 6}))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_back);
    row->addSpacing(20);
    row->addWidget(m_bar, 1, Qt::AlignVCenter);
    row->addSpacing(20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LarkStepHeader::configUpdated(const LarkStepHeaderConfig &)
{
    m_bar->setConfig({.value = config().progress, .height = 6});
}
