#pragma once
// The page of one catalog item: its live demo, its AI prompt and, for a component, its bundled source,
// with copy, share and device-preview actions. Rebuilt from its tab index; texts follow the language.

#include "presentation/catalog/catalog_item.h"
#include "presentation/preview/preview_device.h"
#include "toolkit/view.h"

#include <memory>
#include <qcoro/qcorotask.h>

class AppLocalizations;
class LarkAppBar;
class LarkBarButton;
class LarkButton;
class LarkSegmentedControl;
class LarkSelectableText;
class LarkSpinner;
class LarkText;
class PageScrollView;
class QTextEdit;
class QVBoxLayout;

class CatalogDetailScreen : public View {
    Q_OBJECT
public:
    enum Tab { previewTab = 0, promptTab = 1, sourceTab = 2 };
    static constexpr qreal kMaxWidth = 880;
    static constexpr int kDemoMinHeight = 260;

    class Tag;
    class PromptView;
    class SourceView;

    // A catalog entry is kept by reference; any other item is kept as a copy.
    explicit CatalogDetailScreen(const CatalogItem &item, QWidget *parent = nullptr);
    ~CatalogDetailScreen() override;

    const CatalogItem &item() const { return *m_item; }

    // Pushes the page on the context's nearest navigator; completes when it is popped.
    static QCoro::Task<void> open(QWidget *context, const CatalogItem &item);
    // What the preview action shows: the item's full-screen view, else its demo centred on the canvas.
    static PreviewBuilder previewBuilder(std::shared_ptr<const CatalogItem> item);

    // The tags as shown: the group (else the localized section), then at most three of the item's
    // tags that differ from the group (else the English section label) in any case.
    static QStringList tagTexts(const CatalogItem &item, const AppLocalizations &texts);
    // What the share sheet gets.
    static QString shareText(const CatalogItem &item);
    static QString shareSubject(const CatalogItem &item);

    int tabIndex() const { return m_tab; }
    void selectTab(int index);
    QList<Tab> tabs() const;

    LarkAppBar *appBar() const { return m_bar; }
    LarkBarButton *previewAction() const { return m_previewAction; }
    LarkBarButton *shareAction() const { return m_shareAction; }
    LarkSegmentedControl *segments() const { return m_segments; }
    QList<Tag *> tagViews() const;
    PageScrollView *scrollView() const { return m_scroll; }
    // On the Preview tab only.
    QWidget *demo() const { return m_demo; }
    LarkButton *previewButton() const { return m_previewButton; }
    // On their tabs only.
    PromptView *promptView() const;
    SourceView *sourceView() const;
    LarkButton *copyButton() const { return m_copy; }
    LarkButton *shareButton() const { return m_share; }

    // The page's actions: copy the prompt, share the item's link, open the device preview.
    void copyPrompt();
    QCoro::Task<void> share();
    QCoro::Task<void> preview();

protected:
    void scopeChanged(std::type_index scope) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshTexts();
    void rebuildTags();
    void rebuildTab();
    void orderTabs();
    void refreshPreviewButton();
    // Visible and the top page of its navigator: not closed, not being popped.
    bool shownOnTop() const;

    std::shared_ptr<const CatalogItem> m_item;
    int m_tab = previewTab;
    QWidget *m_frame = nullptr;
    LarkAppBar *m_bar = nullptr;
    LarkBarButton *m_previewAction = nullptr;
    LarkBarButton *m_shareAction = nullptr;
    PageScrollView *m_scroll = nullptr;
    LarkText *m_summary = nullptr;
    QWidget *m_tags = nullptr;
    LarkSegmentedControl *m_segments = nullptr;
    QVBoxLayout *m_tabSlot = nullptr;
    QWidget *m_tabContent = nullptr;
    QWidget *m_demo = nullptr;
    LarkButton *m_previewButton = nullptr;
    LarkButton *m_copy = nullptr;
    LarkButton *m_share = nullptr;
};

// A small label of the tag row: upper-cased monospace text in ink on fill.
class CatalogDetailScreen::Tag : public View {
    Q_OBJECT
public:
    explicit Tag(QString text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // As painted.
    QString shownText() const { return m_text.toUpper(); }
    QFont textFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// The AI Prompt tab: the whole prompt, selectable, in monospace.
class CatalogDetailScreen::PromptView : public View {
    Q_OBJECT
public:
    explicit PromptView(const QString &prompt, QWidget *parent = nullptr);
    LarkSelectableText *text() const { return m_text; }

private:
    LarkSelectableText *m_text;
};

// The Source tab: the header's name with a link to the source browser, then its bundled text, then
// the .cpp of the same stem under its own name when that is bundled too. Lines are not wrapped.
class CatalogDetailScreen::SourceView : public View {
    Q_OBJECT
public:
    enum class State { loading, failed, loaded };

    SourceView(QString sourcePath, std::optional<QString> sourceUrl, QWidget *parent = nullptr);

    State state() const { return m_state; }
    QString fileName() const;
    LarkButton *linkButton() const { return m_link; }
    // The shown source files, header first; empty until loaded.
    QList<QTextEdit *> files() const { return m_files; }
    LarkSpinner *spinner() const { return m_spinner; }
    // "Source not bundled", while failed.
    LarkText *failure() const { return m_failure; }

protected:
    void scopeChanged(std::type_index scope) override;

private:
    QCoro::Task<void> load();
    QTextEdit *addFile(const QString &text);
    void showHeader(const QString &text);
    void showImplementation(const QString &name, const QString &text);
    void fail();
    void openLink();

    QString m_path;
    std::optional<QString> m_url;
    State m_state = State::loading;
    QVBoxLayout *m_column = nullptr;
    LarkButton *m_link = nullptr;
    LarkSpinner *m_spinner = nullptr;
    LarkText *m_failure = nullptr;
    QList<QTextEdit *> m_files;
};
