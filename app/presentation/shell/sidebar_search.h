#pragma once
// The desktop search field, in the sidebar and in the toolbar: mirrors the shell's search text, starts
// search on every edit, and ends it from its close button.

#include "toolkit/view.h"

#include <QPointer>
#include <functional>

class QLineEdit;
class SearchController;
class TextField;

struct SidebarSearchConfig {
    SearchController *controller = nullptr;
    bool searching = false;
    std::function<void()> onStartSearch;
    std::function<void()> onLeaveSearch;
};

class SidebarSearch : public View {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;

    explicit SidebarSearch(SidebarSearchConfig config, QWidget *parent = nullptr);

    // Swaps the trailing shortcut label for the close button while searching.
    void setSearching(bool searching);
    bool isSearching() const { return m_config.searching; }

    // The focusable text input; the shell watches its focus.
    QLineEdit *lineEdit() const;
    TextField *field() const { return m_field; }
    // Null while not searching.
    QWidget *closeButton() const { return m_close; }
    // The trailing shortcut label's text, or empty while searching.
    QString shortcutLabel() const;

    QSize sizeHint() const override { return QSize(240, kHeight); }
    QSize minimumSizeHint() const override { return QSize(80, kHeight); }

protected:
    void scopeChanged(std::type_index scope) override;
    bool event(QEvent *event) override;

private:
    void applyStyle();
    void applyTrailing();
    void applyTexts();

    SidebarSearchConfig m_config;
    TextField *m_field;
    QPointer<QWidget> m_close;
    QPointer<QWidget> m_shortcut;
    bool m_mirroring = false;
};
