#pragma once
// The Home tab: provides one HomeCubit to its subtree (made with the tab, closed with it) and shows the
// view of the UI style: HomeVelmoraView for classic, HomeAdaptiveView for adaptive. A change of style
// swaps the view over the same holder; the view is built again when the language changes.

#include "core/ui_style.h"
#include "toolkit/view.h"

#include <QPointer>

class HomeCubit;
class PageScrollView;
class UiStyleWatcher;

class HomeDashboard : public View {
    Q_OBJECT
public:
    static constexpr int kSkillCount = 11;

    explicit HomeDashboard(QWidget *parent = nullptr);
    ~HomeDashboard() override;

    HomeCubit *cubit() const { return m_cubit; }
    UiStyle shownStyle() const { return m_style; }
    // The shown view (a HomeAdaptiveView or a HomeVelmoraView).
    QWidget *view() const { return m_view; }
    PageScrollView *scrollView() const;

protected:
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    HomeCubit *m_cubit;
    UiStyleWatcher *m_watcher;
    UiStyle m_style = UiStyle::adaptive;
    QPointer<QWidget> m_view;
    QString m_builtFor;
    bool m_built = false;
};
