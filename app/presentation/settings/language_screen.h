#pragma once
// The app-language page: follow the system, or pin one of the 13 supported languages. Its rows follow
// LocaleController::locale() and the texts in scope, in place, so the page stays open (and keeps
// focus) while the app redraws in the new language.

#include "toolkit/view.h"

#include "l10n/locale.h"

#include <QList>
#include <QVariant>
#include <optional>
#include <qcoro/qcorotask.h>

class LarkAppBar;
class LarkListTile;
class LarkText;
class PageScrollView;

class LanguageScreen : public View {
    Q_OBJECT
public:
    explicit LanguageScreen(QWidget *parent = nullptr);

    // Pushes the page on the nearest navigator; completes when it is popped (at once, empty, when
    // the context has no navigator).
    static QCoro::Task<QVariant> open(QWidget *context);
    // What the settings row shows: "System default", the chosen language's own name, or its tag.
    static QString currentLabel(const QWidget *context);

    LarkAppBar *appBar() const { return m_bar; }
    PageScrollView *scrollView() const { return m_scroll; }
    LarkListTile *systemTile() const { return m_system; }
    // In the order of LocaleController::options().
    const QList<LarkListTile *> &languageTiles() const { return m_languages; }
    // The tile that carries the check mark now.
    LarkListTile *markedTile() const;
    // The gallery's fixed look: marks this choice and no longer follows the controller.
    void pinChoice(std::optional<Locale> choice);

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    std::optional<Locale> choice() const;
    void refresh();

    LarkAppBar *m_bar = nullptr;
    PageScrollView *m_scroll = nullptr;
    LarkText *m_subtitle = nullptr;
    LarkListTile *m_system = nullptr;
    QList<LarkListTile *> m_languages;
    std::optional<std::optional<Locale>> m_pinned;
};
