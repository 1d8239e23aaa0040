/*
 * Builds the explanation dialog's body as one column, an intro, an icon-and-text row per entry of
 * changes(), and a footer, then shows it and waits until it closes. show() passes its context to
 * content(), which passes it on to changes(), so the title, rows and button take their texts from
 * the same scope. Nothing is kept between calls: each opening builds new widgets.
 */
#include "presentation/settings/data_mode_info_dialog.h"

#include "core/design/lark_alert_dialog.h"
#include "core/design/lark_text.h"
#include "core/design/scheme_text.h"
#include "core/design/theme_data.h"
#include "core/l10n_context.h"
#include "toolkit/material_icon.h"
#include "toolkit/view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// An icon in the colour scheme's primary colour, following theme changes.
class PrimaryIcon : public View {
public:
    // The widget's side is the size cut to whole pixels, while the glyph is painted at the full
    // size: 20 fits exactly, 20.5 would paint into a 20 pixel box.
    PrimaryIcon(QString name, qreal size) : m_name(std::move(name)), m_size(size)
    {
        setFixedSize(int(size), int(size));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The colour is looked up at each paint instead of being stored, which is how a repaint
        // picks up a new theme.
        MaterialIcons::paint(p, QRectF(rect()), m_name, m_size, themeOf(this).colorScheme.primary);
    }

private:
    QString m_name;
    qreal m_size;
};

SchemeText *muted(const QString &text, TextStyle style, const QString &name)
{
    auto *t = new SchemeText(SchemeTextConfig{.text = text, .style = style, .color = &SchemeText::onSurfaceVariant});
    t->setObjectName(name);
    return t;
}

// Returned without a parent: the caller takes it over, and the child widgets belong to the box
// through its layout.
QWidget *content(const QWidget *context)
{
    const AppLocalizations &t = l10n(context);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("dataModeInfoContent"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(muted(t.dataModeIntro(), larkTextStyle(14, 400, {}, 1.4), QStringLiteral("dataModeIntro")));
    column->addSpacing(16);
    // Used only in the object names, so the first row has dataModeChangeTitle0 and
    // dataModeChangeText0.
    int index = 0;
    for (const DataModeInfoDialog::Change &change : DataModeInfoDialog::changes(context)) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Aligned to the top so the icon stays beside the title when the text below it wraps.
        row->addWidget(new PrimaryIcon(change.icon, 20), 0, Qt::AlignTop);
        row->addSpacing(12);
        auto *texts = new QVBoxLayout;
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(0);
        auto *title = new SchemeText(SchemeTextConfig{.text = change.title, .style = larkTextStyle(14, 600, {}, 1.3)});
        title->setObjectName(QStringLiteral("dataModeChangeTitle%1").arg(index));
        texts->addWidget(title);
        texts->addSpacing(2);
        texts->addWidget(muted(change.text, larkTextStyle(13.5, 400, {}, 1.35),
                               QStringLiteral("dataModeChangeText%1").arg(index)));
        row->addLayout(texts, 1);
        column->addLayout(row);
        // Added after the last row too, so it also separates the rows from the footer.
        column->addSpacing(14);
        ++index;
    }
    column->addWidget(muted(t.dataModeFooter(), larkTextStyle(13, 400, {}, 1.4), QStringLiteral("dataModeFooter")));
    return box;
}

}  // namespace

QList<DataModeInfoDialog::Change> DataModeInfoDialog::changes(const QWidget *context)
{
    const AppLocalizations &t = l10n(context);
    // The order here is the order on screen, and it also decides the numbers in the rows' object
    // names.
    return {
        {QStringLiteral("notifications_outlined"), t.notifTitle(), t.dataModeNotificationsBody()},
        {QStringLiteral("circle_notifications_outlined"), t.dataModeBadgeTitle(), t.dataModeBadgeBody()},
        {QStringLiteral("campaign_outlined"), t.dataModeBannersTitle(), t.dataModeBannersBody()},
        {QStringLiteral("dns_outlined"), t.dataModeWorkspaceTitle(), t.dataModeWorkspaceBody()},
        {QStringLiteral("receipt_long_outlined"), t.txTitle(), t.dataModeTransactionsBody()},
    };
}

QCoro::Task<void> DataModeInfoDialog::show(const QWidget *context)
{
    const AppLocalizations &t = l10n(context);
    LarkAlertDialogConfig dialog;
    dialog.icon = QStringLiteral("science_outlined");
    dialog.objectName = QStringLiteral("dataModeInfoDialog");
    dialog.title = t.dataModeInfoTitle();
    dialog.content = content(context);
    dialog.actions = {LarkAlertAction{.label = t.gotIt(), .result = true, .objectName = QStringLiteral("gotIt")}};
    // The result is dropped: the single button and a dismissal both just end the dialog.
    QCoro::Task<QVariant> showing = LarkAlertDialog::show(context, std::move(dialog));
    co_await std::move(showing);
}
