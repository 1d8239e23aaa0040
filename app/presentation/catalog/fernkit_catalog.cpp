/*
 * Turns a fixed table of widget descriptions into catalog items, each with a prompt for adding the
 * widget to an app, a header path and a builder for its live demo. The items are made in two
 * stages, both cached on first use: rawItems converts the table, and items copies that result and
 * adds the browser links. The source prefix from CatalogSettings ties the stages together, because
 * build puts it in front of each path and sourceUrlFor later looks for it there. Both lists keep
 * the order of the table.
 */
#include "presentation/catalog/fernkit_catalog.h"

#include "presentation/catalog/catalog_settings.h"
#include "presentation/catalog/demos/component_demos.h"

namespace {

// One row of the table in build. Rows are filled by position, so a field added or moved here
// shifts the meaning of every row; a new optional field belongs at the end with a default, like
// companion. Title, summary and use are read as UTF-8 and may hold characters such as a long dash,
// while the other strings are read as Latin-1 and should stay plain ASCII.
struct Component {
    const char *id;
    const char *title;
    const char *summary;
    const char *group;
    const char *icon;
    QStringList tags;
    const char *path;  // under the library's source folder, without extension
    const char *className;
    const char *use;
    const char *companion = nullptr;  // a second file the component needs, relative to the source folder
};

// Read from the settings once, on the first call, and kept until the program ends, so the
// reference stays valid. The slash is added here, which is why the paths in the table start
// without one.
const QString &srcPrefix()
{
    static const QString prefix = CatalogSettings::sourcePrefix() + QLatin1Char('/');
    return prefix;
}

// Opening: the class, then the files to copy; each file is a header and its .cpp.
QString promptFor(const Component &c)
{
    // The extensions are added here, so a path in the table must not carry one. The expansion row
    // yields the prefix followed by "widgets/expand/expansion_widget.h + .cpp".
    QString files = srcPrefix() + QLatin1String(c.path) + QStringLiteral(".h + .cpp");
    // The companion is appended without the source prefix. For the stepper this adds " +
    // core/decoration/stepper_decoration.h + .cpp" after the main pair.
    if (c.companion)
        files += QStringLiteral(" + ") + QLatin1String(c.companion) + QStringLiteral(".h + .cpp");
    // All three values go into one arg call, which fills the places in a single pass. A percent
    // sign followed by a digit inside a value is therefore left alone, which chained calls would
    // not guarantee.
    return QStringLiteral("Add the `%1` widget from Larkspan to my Qt 6 Widgets app (source: %2). "
                          "Copy the files into lib/components/, keep it dependency-free, and use it to %3. "
                          "Match my app's theme colours and add a Qt Test for the main interaction.")
        .arg(QLatin1String(c.className), files, QString::fromUtf8(c.use));
}

// Converts each row to an item that owns its strings, because the table is a local that is gone
// once this returns. The link and the full-screen builder are left out here and settled in items.
QList<CatalogItem> build()
{
    using L = QStringList;
    // The id of a row is also the key handed to ComponentDemos::build, so changing it here means
    // changing it there too. Rows without a companion end at the use text and leave the pointer
    // null, which promptFor tests before reading it.
    const QList<Component> components = {
        {"circle-progress-bar", "Circle Progress Bar", "Animated ring progress with a counting value in the center.",
         "Display", "donut_large", L{"progress", "ring", "chart", "counter"},
         "widgets/circle_progress_bar/circle_progress_bar", "CircleProgressBar",
         "show daily goal completion with an AnimatedCount label"},
        {"animated-circle-indicator", "Animated Circle Indicator",
         "Tweened circular indicator wrapping any child (avatar, icon).", "Display", "radio_button_checked",
         L{"progress", "avatar", "story"},
         "animations/circle_progress_indicator/animated_circle_progress_indicator", "AnimatedCircleProgressIndicator",
         "show upload progress around the user avatar"},
        {"stepper", "Stepper", "Horizontal step tracker for checkout or onboarding flows.", "Display", "linear_scale",
         L{"steps", "checkout", "onboarding", "progress"}, "features/stepper/stepper_widget", "StepperWidget",
         "show the 4 steps of my checkout: Cart, Address, Payment, Done", "core/decoration/stepper_decoration"},
        {"expansion", "Expansion Panel", "Collapsible section with an animated arrow — great for FAQs.", "Display",
         "expand_circle_down", L{"faq", "accordion", "collapse"}, "widgets/expand/expansion_widget",
         "ExpansionWidget", "build an FAQ section for my paywall"},
        {"skeleton", "Skeleton Shimmer", "Shimmer loading placeholder that masks any layout.", "Display",
         "blur_linear", L{"loading", "shimmer", "placeholder"}, "skeletons/skeleton_filtered_widget",
         "SkeletonFilteredWidget", "show a loading state for my feed list while data is fetched"},
        {"time-countdown", "Time Countdown", "Hours / minutes tiles for flash sales and limited offers.", "Display",
         "timer_outlined", L{"timer", "sale", "offer", "paywall"}, "widgets/countdown/time_countdown",
         "TimeCountDown", "show \"offer ends in\" on my paywall intro discount"},
        {"calling-effect", "Calling Pulse", "Ripple pulse animation for calls, live status or CTAs.", "Display",
         "wifi_calling_3", L{"animation", "pulse", "ripple", "call"}, "animations/call/calling_effect",
         "CallingEffectWidget", "draw attention to the \"Go live\" button"},
        {"dot-slide", "Dot Slide", "Minimal dotted slide hint for carousels and swipe cards.", "Display",
         "keyboard_control", L{"carousel", "indicator", "swipe"}, "animations/slide_animation/dot_slide_widget",
         "DotSlideWidget", "hint that my onboarding cards can be swiped"},
        {"shake", "Shake on Error", "Shake any view to flag invalid input, like a wrong PIN or OTP.", "Feedback",
         "vibration", L{"error", "validation", "animation", "form"}, "animations/skake_widget", "ShakeWidget",
         "shake the password field when sign-in fails"},
        {"otp-resend", "OTP Resend Countdown", "Countdown builder with replay — the classic \"Resend in 30s\".",
         "Feedback", "sms_outlined", L{"otp", "timer", "auth", "resend"}, "widgets/countdown/count_down_widget",
         "CountDownWidget", "show a \"Resend code in Ns\" button on my OTP screen"},
        {"disable", "Disable Overlay", "Greys out and blocks taps on any subtree in one line.", "Feedback", "block",
         L{"disabled", "locked", "state"}, "widgets/disable_widget", "DisableWidget",
         "lock Pro-only settings for free users"},
        {"circle-button", "Progress Button", "Round button that fills a progress ring on each tap.", "Feedback",
         "touch_app", L{"button", "progress", "habit"}, "widgets/button/button_circle_indicator_widget",
         "ButtonCircleIndicatorWidget", "build a \"drink water\" habit tracker button",
         "widgets/button/elevated_button_shadow"},
        {"star-rating", "Star Rating", "Tap or drag rating with half stars — for reviews and NPS.", "Input",
         "star_half", L{"rating", "review", "stars"}, "widgets/rating/star_rating_widget", "StarRatingWidget",
         "ask for an in-app rating before calling the store review API"},
        {"radio-group", "Radio Group", "Bordered option cards with title, subtitle and leading icon.", "Input",
         "radio_button_off", L{"radio", "select", "plan", "form"}, "widgets/radio/radio_group_widget",
         "RadioGroupWidget", "let users pick Monthly / Yearly / Lifetime on the paywall"},
        {"checkbox", "Checkbox", "Custom checkbox with label position and builder support.", "Input", "check_box",
         L{"checkbox", "terms", "form"}, "widgets/checkbox/checkbox_widget", "CheckBoxWidget",
         "require accepting Terms before sign-up"},
        {"shadow-button", "Shadow Button", "Elevated rounded button with soft colored shadow.", "Input",
         "smart_button", L{"button", "cta"}, "widgets/button/elevated_button_shadow", "ElevatedButtonShadow",
         "style the primary CTA on my onboarding screens"},
    };
    QList<CatalogItem> list;
    list.reserve(components.size());
    for (const Component &c : components) {
        // A QString of its own, so that the builder below can capture it by value. Capturing the
        // row would leave the builder with a dangling reference, since it runs long after the
        // table is destroyed.
        const QString id = QString::fromLatin1(c.id);
        // Designated initialisers must follow the order in which CatalogItem declares its members.
        // The path stored is that of the header; implementationPath derives the .cpp from it. The
        // builder ignores the widget it is passed and looks only at the id.
        CatalogItem item{
            .id = id,
            .title = QString::fromUtf8(c.title),
            .summary = QString::fromUtf8(c.summary),
            .icon = QString::fromLatin1(c.icon),
            .section = CatalogSection::component,
            .group = QString::fromLatin1(c.group),
            .tags = c.tags,
            .prompt = promptFor(c),
            .sourcePath = srcPrefix() + QLatin1String(c.path) + QStringLiteral(".h"),
            .builder = [id](QWidget *) { return ComponentDemos::build(id); },
        };
        list.append(std::move(item));
    }
    return list;
}

}  // namespace

// The list as build made it, before links are added. It is created on the first call and the same
// object is returned from then on, so callers may hold the reference.
const QList<CatalogItem> &FernkitCatalog::rawItems()
{
    static const QList<CatalogItem> raw = build();
    return raw;
}

// Derives the linked list from copies, so the raw items stay as they were. It runs once: a source
// setting that changes after the first call has no effect on the links.
const QList<CatalogItem> &FernkitCatalog::items()
{
    static const QList<CatalogItem> linked = [] {
        QList<CatalogItem> list;
        for (const CatalogItem &raw : rawItems()) {
            CatalogItem item = raw;
            // Linked items carry no full-screen builder, whatever the raw item holds.
            item.fullScreenBuilder = {};
            // An item without a source path gets no link, and neither does one whose path lacks
            // the prefix; callers have to expect an empty optional.
            item.sourceUrl = item.sourcePath ? sourceUrlFor(*item.sourcePath) : std::nullopt;
            list.append(std::move(item));
        }
        return list;
    }();
    return linked;
}

// Swaps the source prefix inside the path for the browser's base address and keeps the rest. With
// a prefix of "a/b" and a base of "B", the path "a/b/widgets/x.h" becomes "B/widgets/x.h"; the
// slash survives because the prefix is taken here without the one srcPrefix adds. A path that does
// not contain the prefix gives no link.
std::optional<QString> FernkitCatalog::sourceUrlFor(const QString &sourcePath)
{
    const QString prefix = CatalogSettings::sourcePrefix();
    const qsizetype at = sourcePath.indexOf(prefix);
    if (at < 0)
        return std::nullopt;
    QString url = sourcePath;
    // Replaces by position and length, so only the first occurrence changes even if the same text
    // appears again further on.
    url.replace(at, prefix.size(), CatalogSettings::sourceBrowser());
    return url;
}

// Maps a header path to the source file beside it: "x.h" becomes "x.cpp". Only a trailing ".h" is
// removed, so a path given without an extension, such as "x", also ends as "x.cpp".
QString FernkitCatalog::implementationPath(const QString &headerPath)
{
    QString path = headerPath;
    if (path.endsWith(QLatin1String(".h")))
        path.chop(2);
    return path + QStringLiteral(".cpp");
}
