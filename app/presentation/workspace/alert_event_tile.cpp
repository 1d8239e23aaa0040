/*
 * Lays out one alert as a title, a body and a line with its delivery and source. The constructor
 * sets title and body once, since they come from the event as they are. The pill and the source
 * line contain words of the current language, so refresh() fills them, at the end of construction
 * and on each scope change.
 */
#include "presentation/workspace/alert_event_tile.h"

#include "core/design/lark_text.h"
#include "core/l10n_context.h"
#include "presentation/sales_common/status_pill.h"
#include "presentation/sales_common/time_ago.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

AlertEventTile::AlertEventTile(AlertEvent event, QWidget *parent) : View(parent), m_event(std::move(event))
{
    setObjectName(QStringLiteral("alertEventTile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(0);

    LarkTextConfig title;
    title.wrap = false;
    title.elide = true;
    title.spans = {LarkTextSpan{m_event.title, larkTextStyle(16), &LarkColors::ink}};
    m_title = new LarkText(title);
    column->addWidget(m_title);

    LarkTextConfig body;
    body.maxLines = 2;
    body.spans = {LarkTextSpan{m_event.body, larkTextStyle(13, 400, {}, 1.3), &LarkColors::inkMuted}};
    m_body = new LarkText(body);
    // A hidden body takes no room but the spacings around it stay: 2 + 4 = 6 pixels then separate
    // title and pill.
    m_body->setVisible(!m_event.body.isEmpty());
    column->addSpacing(2);
    column->addWidget(m_body);
    column->addSpacing(4);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_pill = new StatusPill;
    row->addWidget(m_pill, 0, Qt::AlignVCenter);
    LarkTextConfig source;
    source.wrap = false;
    source.elide = true;
    m_source = new LarkText(source);
    row->addWidget(m_source, 1, Qt::AlignVCenter);
    column->addLayout(row);
    refresh();
}

QString AlertEventTile::pillText(const AppLocalizations &t, const AlertEvent &event)
{
    // With nothing sent, the reason for skipping wins over the error, and the general text is used
    // when neither is set.
    if (event.sent < 1)
        return event.skipped.value_or(event.error.value_or(t.alertFailed()));
    // With 3 sent and 1 failed, the text for 3 is followed by the dot and the failed count of 1.
    QString text = t.alertSent(int(event.sent));
    if (event.failed >= 1)
        text += QStringLiteral(" · ") + t.notifFailedCount(int(event.failed));
    return text;
}

void AlertEventTile::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refresh();
}

void AlertEventTile::refresh()
{
    const AppLocalizations &t = l10n(this);
    m_pill->setConfig(StatusPillConfig{pillText(t, m_event), pillOk(m_event)});
    // Starting from the current config keeps the wrap and elide settings made in the constructor.
    LarkTextConfig source = m_source->config();
    source.spans = {LarkTextSpan{m_event.sourceName + QStringLiteral(" · ") + timeAgo(t, m_event.at),
                                 larkTextStyle(11.5), &LarkColors::inkSubtle}};
    m_source->setConfig(source);
}
