/*
 * Builds a card with a note and a button that opens Cloud Shell. The constructor creates the
 * widgets without texts, and refresh() fills them in, then and on each scope change.
 */
#include "presentation/workspace/gcloud_manual_note.h"

#include "core/design/lark_button.h"
#include "core/design/lark_text.h"
#include "core/l10n_context.h"
#include "data/services/gcloud/process_host.h"
#include "presentation/workspace/gcloud_settings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

GcloudManualNote::GcloudManualNote(QWidget *parent) : LarkCard(LarkCardConfig{nullptr, QMargins(18, 16, 18, 16)}, parent),
      sandboxed_(ProcessHost::sandboxed())
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    text_ = new LarkText(QString(), larkTextStyle(14), &LarkColors::inkMuted, content);
    column->addWidget(text_);
    button_ = new LarkButton({}, content);
    auto *row = new QHBoxLayout;
    row->addWidget(button_);
    row->addStretch(1);
    column->addLayout(row);
    // The content could not exist before the base class was built, so it is set now, with the
    // insets given to the base carried over.
    setConfig(LarkCardConfig{content, config().insets});
    refresh();
}

void GcloudManualNote::scopeChanged(std::type_index scope)
{
    LarkCard::scopeChanged(scope);
    refresh();
}

void GcloudManualNote::refresh()
{
    const AppLocalizations &t = l10n(this);
    LarkTextConfig c = text_->config();
    // Relies on the text having a span already; only its words change, the style stays.
    c.spans.first().text = sandboxed_ ? t.cloudNoteSandbox() : t.cloudNoteManual();
    text_->setConfig(c);
    button_->setConfig(LarkButtonConfig{t.cloudOpenShell(), [] { openCloudShell(); }, QStringLiteral("open_in_new"), {},
                                        LarkButtonVariant::outline, LarkButtonSize::small});
}
