#pragma once
// Base of the styled controls: a view that renders per UI style and re-renders when the style it sees
// changes (a new holder above it, or the holder's new state).

#include "core/ui_style.h"
#include "toolkit/view.h"

class UiStyleWatcher;

class StyledView : public View {
    Q_OBJECT
public:
    explicit StyledView(QWidget *parent = nullptr);

    // The style this view rendered with last.
    UiStyle uiStyle() const;

protected:
    // Called when the style changes; the default relayouts and repaints.
    virtual void styleChanged(UiStyle style);

private:
    UiStyleWatcher *m_watcher;
};
