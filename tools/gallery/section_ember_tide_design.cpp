// The tracker's design-system page as the store tab opens it (with a close action), full length, at
// 390 and 1000 wide, in the page's brightness.
#include "gallery_section.h"

#include "presentation/samples/ember_tide/ember_tide_gallery.h"
#include "presentation/samples/ember_tide/et_frame.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_type.h"
#include "toolkit/screen_metrics.h"

#include <QBoxLayout>
#include <QPointer>
#include <QTimer>

namespace {

// The page in a screen of the given width, as tall as the page's content once it is built.
class FullLength : public View {
public:
    explicit FullLength(int width) : m_width(width)
    {
        // 844 is a starting height; firstShown replaces it once the content can be measured.
        setFixedSize(width, 844);
        ScreenMetrics::attach(this, ScreenMetrics{QSizeF(width, 844), QMarginsF(0, 47, 0, 34), QMarginsF(0, 47, 0, 34), {}});
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        // An empty lambda still counts as a close action, which an empty std::function would not.
        m_page = new EmberTideDesignSystemPage([] {});
        l->addWidget(m_page);
    }

protected:
    void firstShown() override
    {
        // Measuring waits for a later turn of the event loop, when the page has been built and
        // shown.
        QTimer::singleShot(0, this, [self = QPointer<FullLength>(this)] {
            if (!self)
                return;
            // Without a list there is nothing to measure, and the screen keeps its 844.
            EmberTide::Page *list = self->m_page->screen()->list();
            if (!list)
                return;
            // Asks the content column how tall it is at this screen's width, so the list is shown
            // whole instead of scrolled. The narrow and the wide screen therefore get different
            // heights.
            self->setFixedHeight(list->column()->heightForWidth(self->m_width));
            self->updateGeometry();
        });
    }

private:
    int m_width;
    EmberTideDesignSystemPage *m_page;
};

QWidget *emberTideDesignLabelled(const QString &title, QWidget *content)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(new EtText(EtTextConfig{.spans = {EtTextSpan{title, EtType::caption(), &EmberTideColors::inkMuted}},
                                         .upperCase = true}));
    l->addWidget(content);
    l->addStretch(1);
    return w;
}

QWidget *pages()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(24);
    // Both screens are aligned to the top because their final heights differ.
    row->addWidget(emberTideDesignLabelled(QStringLiteral("Design system, 390 wide"), new FullLength(390)), 0, Qt::AlignTop);
    row->addWidget(emberTideDesignLabelled(QStringLiteral("Design system, 1000 wide"), new FullLength(1000)), 0, Qt::AlignTop);
    return page;
}

// The page is built when the callback runs, not at registration.
const GalleryRegistration emberTideDesign(QStringLiteral("ember_tide_design"), 96, [] { return pages(); });

}  // namespace
