#pragma once
// The Settings tab: one scrolling column of grouped rows — the account, appearance (theme mode,
// accent, UI style, language, app icon, Components tab, data mode), tools, notifications, open-source
// links and the version footer. The rows that show an app-wide value follow it, so a change made
// anywhere shows here at once; the rest is built once.

#include "core/accent_preset.h"
#include "toolkit/view.h"

#include <QList>
#include <functional>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class LarkText;
class PageScrollView;
class StyledSegments;
class StyledSwitch;
class StyledTile;
class TransactionsSettingsTile;
class UiStyleCubit;

// The six accent presets as circles; the current one ringed in ink and checked.
class AccentPicker : public View {
    Q_OBJECT
public:
    explicit AccentPicker(QWidget *parent = nullptr);
    // The circle of a preset id, named "accent-" + id.
    QWidget *circle(const QString &id) const;

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    void refresh();

    LarkText *m_title = nullptr;
    QList<QWidget *> m_circles;
};

// The icon of the tier in use, "Larkspan" and the version; an empty 96-point box until both are known
// (and for good when they cannot be).
class VersionFooter : public View {
    Q_OBJECT
public:
    static constexpr int kEmptyHeight = 96;

    explicit VersionFooter(QWidget *parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    // As shown once loaded: "v1.4.0 (112)".
    QString versionText() const { return m_version; }
    QString tierId() const { return m_tier; }
    // The gallery's fixed look.
    void showFixture(const QString &tierId, const QString &version, const QString &build);

protected:
    void firstShown() override;

private:
    QCoro::Task<void> load();
    void show(const QString &tierId, const QString &version, const QString &build);

    bool m_loaded = false;
    bool m_started = false;
    QString m_version;
    QString m_tier;
};

class SettingsTab : public View {
    Q_OBJECT
public:
    static constexpr qreal kMaxWidth = 760;

    explicit SettingsTab(QWidget *parent = nullptr);

    // The link rows' addresses: settings beside the web domain, "https://" + that host + "/source"
    // and "/fernkit" unless set.
    static QString appSourceAddress();
    static QString componentsAddress();
    static void setAppSourceAddress(const QString &address);
    static void setComponentsAddress(const QString &address);

    PageScrollView *scrollView() const { return m_scroll; }
    StyledSegments *themeSegments() const { return m_theme; }
    StyledSegments *styleSegments() const { return m_style; }
    AccentPicker *accentPicker() const { return m_accent; }
    StyledTile *languageRow() const { return m_language; }
    StyledTile *componentsRow() const { return m_components; }
    StyledSwitch *componentsSwitch() const { return m_componentsSwitch; }
    VersionFooter *footer() const { return m_footer; }

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    void build();
    void refreshTexts();
    void refreshTheme();
    void refreshStyle();
    void refreshLanguage();
    void refreshComponents();
    UiStyleCubit *styleHolder() const;

    PageScrollView *m_scroll = nullptr;
    StyledSegments *m_theme = nullptr;
    StyledSegments *m_style = nullptr;
    AccentPicker *m_accent = nullptr;
    StyledTile *m_language = nullptr;
    StyledTile *m_components = nullptr;
    StyledSwitch *m_componentsSwitch = nullptr;
    VersionFooter *m_footer = nullptr;
    QList<std::function<void()>> m_relabel;  // headers and rows, again on a language change
    QPointer<UiStyleCubit> m_followed;
    QPointer<UiStyleCubit> m_styleTarget;  // the holder the segments' callback writes to
};
