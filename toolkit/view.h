#pragma once
// Base of the app's views: a first-show hook and a hook for changes of the scopes they read.

#include <QWidget>
#include <typeindex>

class View : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    bool hasBeenShown() const { return m_shown; }

protected:
    // Runs once, when the view is first shown: create controllers and timers here.
    virtual void firstShown() {}
    // A scope value that this view may read changed above it; the default repaints.
    virtual void scopeChanged(std::type_index scope);

    bool event(QEvent *event) override;

private:
    bool m_shown = false;
};
