// The AI skills: the skills page, a skill's page and the home's carousel, at 1280 x 820 and 400 x 760.
#include "gallery_section.h"
#include "gallery_widgets.h"
#include "tab_page_window.h"

#include "presentation/skills/skill_carousel.h"
#include "presentation/skills/skill_detail_screen.h"
#include "presentation/skills/skill_item.h"
#include "presentation/skills/skills_screen.h"

#include <QVBoxLayout>

namespace {

// Shows the skills page, one skill's page and the carousel, each in a wide and a narrow window,
// and registers them as one gallery section. The section hands tabPageWindow functions that build
// a page, not finished pages, so one function can serve two windows with a widget of its own for
// each. The carousel is no page by itself, so this helper gives it one, with margins and a stretch
// that keeps it at the top.
QWidget *carouselPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(32, 32, 32, 32);
    column->addWidget(new SkillCarousel(page));
    column->addStretch(1);
    return page;
}

const GalleryRegistration skills(QStringLiteral("skills"), 1163, [] {
    const QSize wide(1280, 820);
    const QSize compact(400, 760);
    // The second skill in the list, so the list needs at least two. The pointer must stay valid
    // for as long as `detail` may be called.
    const SkillItem *appdist = &SkillItem::all().at(1);
    const auto detail = [appdist] { return new SkillDetailScreen(*appdist); };
    const auto screen = [] { return new SkillsScreen; };
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("AI skills"), true),
         galleryRow({captioned(QStringLiteral("Skills page, 1280 x 820"), tabPageWindow(wide, screen)),
                     captioned(QStringLiteral("Skills page, 400 x 760"), tabPageWindow(compact, screen))},
                    32),
         galleryRow({captioned(QStringLiteral("Skill page, 1280 x 820"), tabPageWindow(wide, detail)),
                     captioned(QStringLiteral("Skill page, 400 x 760"), tabPageWindow(compact, detail))},
                    32),
         galleryRow({captioned(QStringLiteral("Carousel, 1280 wide"), tabPageWindow(QSize(1280, 320), carouselPage)),
                     captioned(QStringLiteral("Carousel, 400 wide"), tabPageWindow(QSize(400, 320), carouselPage))},
                    32)},
        24);
});

}  // namespace
