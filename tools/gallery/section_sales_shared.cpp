// The sales views' shared pieces: copy fields (plain, secret, with a display text), both pill tones,
// the live/test toggle, and the confirm and prompt dialogs.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/lark_alert_dialog.h"
#include "core/l10n_context.h"
#include "presentation/sales_common/confirm.h"
#include "presentation/sales_common/copy_field.h"
#include "presentation/sales_common/data_mode_toggle.h"
#include "presentation/sales_common/prompt_text.h"
#include "presentation/sales_common/status_pill.h"

namespace {

QWidget *fields()
{
    auto *plain = new CopyField(CopyFieldConfig{QStringLiteral("Push endpoint"),
                                                QStringLiteral("https://hooks.example.test/v1/ws_4821/play"), std::nullopt,
                                                false});
    auto *secret = new CopyField(CopyFieldConfig{QStringLiteral("Secret"),
                                                 QStringLiteral("whsec_9b2f7c1e04d84a6f9e3a"), std::nullopt, true});
    auto *shown = new CopyField(CopyFieldConfig{
        QStringLiteral("Sample request"),
        QStringLiteral("curl -X POST https://hooks.example.test/v1/ws_4821 -H 'Authorization: Bearer whsec_9b2f7c1e04d84a6f9e3a'"),
        QStringLiteral("curl -X POST https://hooks.example.test/v1/ws_4821 -H 'Authorization: Bearer whsec_9b2f…'"),
        true});
    for (QWidget *w : {static_cast<QWidget *>(plain), static_cast<QWidget *>(secret), static_cast<QWidget *>(shown)})
        w->setFixedWidth(440);
    return galleryColumn({plain, secret, shown}, 10);
}

QWidget *pillsAndToggle()
{
    return galleryRow({new StatusPill(StatusPillConfig{QStringLiteral("Verified"), true}),
                       new StatusPill(StatusPillConfig{QStringLiteral("Not sent"), false}),
                       new DataModeToggle(DataModeToggleConfig{DataMode::live, [](DataMode) {}}),
                       new DataModeToggle(DataModeToggleConfig{DataMode::test, [](DataMode) {}})});
}

QWidget *dialogs()
{
    const AppLocalizations &t = l10n(nullptr);
    LarkAlertDialog *ask = confirmDialog(t, QStringLiteral("Delete “Pebble Notes”?"),
                                         QStringLiteral("Its webhooks stop receiving events and its history is "
                                                        "removed from this device."));
    LarkAlertDialog *name = promptTextDialog(t, QStringLiteral("Rename workspace"), QStringLiteral("Name"),
                                             std::nullopt, QStringLiteral("Pebble Notes"));
    for (LarkAlertDialog *d : {ask, name})
        d->setFixedSize(d->sizeHint());
    return galleryRow({ask, name}, 20);
}

const GalleryRegistration sales(QStringLiteral("sales_shared"), 70, [] {
    return galleryColumn({new GalleryCaption(QStringLiteral("Sales: shared views"), true), fields(), pillsAndToggle(),
                          dialogs()},
                         14);
});

}  // namespace
