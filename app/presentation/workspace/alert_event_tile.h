#pragma once
// One alert of a workspace's recent list: its title, its body and how its delivery went.

#include "data/models/alert_event.h"
#include "toolkit/view.h"

class AppLocalizations;
class LarkText;
class StatusPill;

class AlertEventTile : public View {
    Q_OBJECT
public:
    explicit AlertEventTile(AlertEvent event, QWidget *parent = nullptr);

    const AlertEvent &event() const { return m_event; }
    LarkText *titleText() const { return m_title; }
    LarkText *bodyText() const { return m_body; }  // hidden when the body is empty
    StatusPill *pill() const { return m_pill; }
    LarkText *sourceText() const { return m_source; }

    // The pill's text and tone: why nothing went out, else how many devices got it.
    static QString pillText(const AppLocalizations &texts, const AlertEvent &event);
    static bool pillOk(const AlertEvent &event) { return event.sent >= 1; }

protected:
    void scopeChanged(std::type_index scope) override;

private:
    void refresh();

    AlertEvent m_event;
    LarkText *m_title;
    LarkText *m_body;
    StatusPill *m_pill;
    LarkText *m_source;
};
