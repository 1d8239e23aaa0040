/*
 * Builds the catalog's fitness entries on the first read and keeps them in one list for the rest
 * of the run. Each entry joins texts (id, title, tags, prompt) to factories that make a fresh
 * widget at every call, so filling the list creates no widget. Two hand-written entries come
 * first; a loop then makes the step entries by pairing a table of texts with fitnessSteps() by
 * index, which works only while both keep the same order. The flow factories differ in one way:
 * the framed one gives the flow no close action, the full-screen one passes on the close call it
 * receives.
 */
#include "presentation/samples/fitness/fitness_catalog.h"

#include "presentation/samples/fitness/design_system_demo.h"
#include "presentation/samples/fitness/fitness_onboarding_flow.h"
#include "presentation/samples/fitness/fitness_plan_steps.h"
#include "presentation/samples/fitness/fitness_sample_content.h"
#include "presentation/samples/fitness/sample_phone_frame.h"

#include <optional>

namespace {

// Read by build(), which runs at the first items() call. That call must come after this file's
// globals are set up, so not from a static initialiser in another file.
const QString kGroup = QStringLiteral("Fitness onboarding");
// The demos' phone frames are never wider than this.
constexpr qreal kFrameWidth = 340;

// The texts of one step entry, as plain literals that the loop in build() turns into strings. The
// rows of the table fill it by position, so a new or moved field means changing every row.
struct Step {
    // Becomes the end of the entry's id: "intro" gives "fitness-intro". It is read as Latin-1, so
    // keep it plain ASCII, and distinct, or two entries share an id.
    const char *name;
    // Read as UTF-8, as are the summary and the description, so signs such as "·" and "→" may
    // stand in them.
    const char *title;
    const char *summary;
    // The icon's name without its ending: the loop adds "_rounded", so "flag" becomes
    // "flag_rounded". Written with the ending, it would get it twice.
    const char *icon;
    // Added after the three tags all step entries share, so these need not be repeated here. The
    // intro's three make six in all.
    QStringList extraTags;
    // The middle of the prompt. It needs no space at its end: the loop puts one between it and the
    // design paragraph.
    const char *description;
};

// A fresh flow in a phone frame at every build: nothing done in one demo reaches another. It has no
// close action, so back requests stay with the page around it.
CatalogItem::Builder framedFlow(FitnessStep step, std::optional<FitnessProfile> profile)
{
    // Step and profile are captured by value because the factory is stored in the entry and called
    // long after this function has returned. The widget argument is unused: the frame comes back
    // without a parent, and the caller has to place it.
    return [step, profile](QWidget *) -> QWidget * {
        // Designated initialisers must follow the order of the config's fields, here initialStep
        // before profile. With onClose left empty, FlowView installs no application event filter.
        return new SamplePhoneFrame(new FitnessOnboardingFlow({.initialStep = step, .profile = profile}), kFrameWidth);
    };
}

// A fresh flow at the step; its back requests walk the steps and, at the first one, close the view.
CatalogItem::FullScreenBuilder openFlow(FitnessStep step, std::optional<FitnessProfile> profile)
{
    // Takes close by value, so each opened flow holds its own close call and can move it into the
    // config. The captured profile is copied instead, which lets the same factory serve again.
    return [step, profile](QWidget *, std::function<void()> close) -> QWidget * {
        // onSubscribe stays empty here, so the paywall step is built with an empty callback.
        return new FitnessOnboardingFlow({.initialStep = step, .profile = profile, .onClose = std::move(close)});
    };
}

// Makes the whole list in the order the catalog shows it through items(): the design system, the
// full flow, then the 16 steps, 18 entries in all. It stores factories and finished texts, so
// later changes to the design paragraph or the sample profile would not reach a list already
// built.
QList<CatalogItem> build()
{
    using L = QStringList;
    // Fetched once and joined to all the prompts. The text before it has to end in a space, or its
    // last sentence runs into the paragraph.
    const QString paragraph = designParagraph();
    QList<CatalogItem> list;
    // The one entry without a fullScreenBuilder: its demo is a plain page with no steps to walk
    // and no close action to pass on. In the prompt, the compiler joins the neighbouring literals
    // as they stand, so each piece carries its own space at the end.
    list.append(CatalogItem{
        .id = QStringLiteral("monochrome-design-system"),
        .title = QStringLiteral("Monochrome Design System"),
        .summary = QStringLiteral("Ink-on-white tokens, two-tone headings, option cards and pill CTAs."),
        .icon = QStringLiteral("contrast_rounded"),
        .section = CatalogSection::screen,
        .group = kGroup,
        .tags = L{"design system", "theme", "tokens", "monochrome", "typography"},
        .prompt = QStringLiteral(
                      "Create a design-system package: a colour-token theme extension named LarkColors with light "
                      "and dark palettes, LarkTokens for spacing, radii and type scale, and theme wiring for the "
                      "filled button (black pill), the text button (grey), the text-field decoration (filled "
                      "#F2F2F2, radius 18, 2px ink focus border) and the snack bar; then build the control kit "
                      "LarkBackButton, LarkProgressBar, LarkStepHeader, TwoToneHeading, LarkSubtitle, "
                      "LarkPrimaryButton (loading state), LarkSkipButton, LarkOptionCard, LarkGridCard, LarkChip, "
                      "LarkSummaryRow, LarkNumberedCard, LarkCheckLine, LarkSegmentedToggle, LarkRulerPicker, "
                      "LarkNumberStepper and LarkNumberField. ")
            + paragraph,
        .builder = [](QWidget *) -> QWidget * { return new DesignSystemDemo; },
    });
    // Starts with no profile, so the cubit falls back to a default one and the user answers from
    // scratch. The step entries below pass the sample profile instead, because a late step such as
    // the summary shows earlier answers. The prompt takes the purchase call from
    // FitnessPaywallStep, so that the text follows the constant when it changes.
    list.append(CatalogItem{
        .id = QStringLiteral("fitness-onboarding-flow"),
        .title = QStringLiteral("Fitness Onboarding Flow"),
        .summary = QStringLiteral("16 screens: quiz → personalised plan → paywall, fully wired."),
        .icon = QStringLiteral("fitness_center_rounded"),
        .section = CatalogSection::screen,
        .group = kGroup,
        .tags = L{"fitness", "onboarding", "quiz", "flow", "template", "paywall", "monochrome"},
        .prompt = QStringLiteral(
                      "Build a complete 16-step fitness onboarding flow driven by a FitnessOnboardingCubit (step + "
                      "FitnessProfile answers, forward/back direction for slide+fade transitions, system back goes to "
                      "the previous step). Steps: 1 intro with a progress line chart card; 2 goal picker; 3 insight "
                      "comparison curve; 4 gender; 5 age ruler; 6 weight ruler with kg/lb toggle; 7 days-per-week "
                      "stepper with green hint; 8 session length 45/60/75 min (60 recommended); 9 split with full "
                      "body disabled above 3 days and a recommended option; 10 equipment 2-column multi-select grid "
                      "with \"Continue · N selected\"; 11 starting lifts inputs (kg/lb, \"BEST SET, ANY REPS\", Skip "
                      "this); 12 name field; 13 summary table + session chips + \"Generate my plan\"; 14 "
                      "particle-sphere loader with a 5-item checklist that auto-advances; 15 \"Ready, {name}. Your "
                      "plan is built.\" with 3 numbered session cards; 16 paywall (review, 4 benefits, Annual with "
                      "\"50% off\" badge / Monthly, \"Try 7 days free\", Restore · Terms · Privacy) wired to "
                      "RevenueCat ")
            + FitnessPaywallStep::kPurchaseCall + QStringLiteral(". ") + paragraph,
        .builder = framedFlow(FitnessStep::intro, std::nullopt),
        .fullScreenBuilder = openFlow(FitnessStep::intro, std::nullopt),
    });

    // One row for each step, matched to fitnessSteps() by position and not by name. Swapping two
    // rows compiles and runs, but shows one step's texts over the other step's view, so a step
    // that is added or moved in the enum must be added or moved here too.
    const QList<Step> steps = {
        {"intro", "Intro · Progress Chart", "Welcome screen with a tabbed 1RM / volume line chart card.", "show_chart",
         L{"chart", "welcome", "line chart"},
         "Intro: heading \"Log every set.\" / \"And see results over time.\", then a card with the lift name, "
         "current value, green \"▲16.67 %\" change, metric tabs (1RM / Max weight / Volume / Reps) as small pills "
         "and a QPainter line chart with right-side axis labels, grid, dots and a draw-in animation that replays on "
         "tab change. CTA \"Get started\", secondary \"I already have an account\"."},
        {"goal", "Goal Picker", "Single-select option cards with radio → check states.", "flag",
         L{"quiz", "single select", "radio"},
         "Goal: \"What are you training for?\" with four option cards (Real strength, Build muscle, Lose fat, "
         "General fitness) each with a grey subtitle; CTA disabled until one is selected."},
        {"insight", "Insight Curve", "\"Got it.\" feedback with a plan-vs-guesswork comparison chart.", "insights",
         L{"chart", "comparison", "curve", "social proof"},
         "Insight: two-tone heading \"Got it.\" / \"We'll focus on real strength on key lifts.\" that echoes the "
         "chosen goal, a card with a grid and two animated curves (steep ink \"With your plan\" with a soft area "
         "fill and a \"+32%\" badge at the end; dashed faint \"Training without one\"), x labels Week 1…12 and "
         "outlined legend chips."},
        {"gender", "About You", "Gender picker with option cards.", "person", L{"quiz", "profile"},
         "About you: \"A couple of things\" / \"about you.\" with option cards Male, Female, Prefer not to say."},
        {"age", "Age Ruler", "Horizontal ruler picker with snapping ticks and big number.", "straighten",
         L{"picker", "ruler", "slider", "age"},
         "Age: \"How old are you?\" with a horizontal ruler picker (14–80): a huge 84px number + \"years\", "
         "scrolling ticks (major every 5, labels every 10), fixed ink centre indicator, edge fade mask, haptic "
         "selection clicks and snap-to-integer on scroll end."},
        {"weight", "Weight + Unit Toggle", "Ruler picker with a kg / lb pill toggle that converts.", "monitor_weight",
         L{"picker", "ruler", "toggle", "units"},
         "Weight: \"And what do you weigh?\" with a kg / lb segmented pill (grey track, white sliding thumb) above "
         "a ruler picker (30–200 kg or 66–440 lb). Store kg internally and convert on toggle."},
        {"days", "Days Stepper", "Circular −/+ stepper with an adaptive green hint.", "calendar_view_week",
         L{"stepper", "counter", "schedule"},
         "Days: \"How many days a week?\" with 64px circular grey − and + buttons around a 96px number that scales "
         "on change, \"days / week\" label and a green ✓ hint that adapts (\"Suits your experience\")."},
        {"session", "Session Length", "Option cards with an orange \"● Recommended\" tag.", "timer",
         L{"quiz", "recommended"},
         "Session: \"How long is a session?\" with 45 / 60 / 75 min option cards; 60 min shows an orange \"● "
         "Recommended\" tag."},
        {"split", "Training Split", "Options with disabled + recommended states based on answers.", "view_week",
         L{"quiz", "disabled state", "recommended"},
         "Split: \"How should the week be split?\" with Full body (disabled when more than 3 days), Upper / lower "
         "and Push / pull / legs; the recommended one depends on the days answer."},
        {"equipment", "Equipment Grid", "Two-column multi-select tiles with a live selected count.", "grid_view",
         L{"multi select", "grid", "tiles"},
         "Equipment: \"What can you train with?\" with a 2-column grid of tiles (icon top-left, check indicator "
         "top-right, label bottom) for Full gym, Barbell, Dumbbells, Kettlebells, Bands, Bodyweight; CTA reads "
         "\"Continue · N selected\"."},
        {"lifts", "Starting Lifts", "Numeric inputs per lift with a shared kg / lb toggle.", "edit_note",
         L{"form", "input", "numbers"},
         "Lifts: \"Where are you starting from?\" with a \"BEST SET, ANY REPS\" overline + small kg/lb toggle, then "
         "rows (Squat, Bench press, Deadlift, Overhead press) separated by dividers, each with a grey right-aligned "
         "numeric field and unit suffix. \"Skip this\" below the CTA."},
        {"name", "Name Field", "Large filled text field that personalises the rest of the flow.", "badge",
         L{"form", "text field", "personalisation"},
         "Name: \"Last one —\" / \"what should we call you?\" with a large filled text field (22px, weight 800); "
         "CTA enabled once non-empty."},
        {"summary", "Plan Summary", "Label / value rows with dividers and session chips.", "table_rows",
         L{"summary", "review", "chips"},
         "Summary: \"Here's what\" / \"we'll build.\" with rows Goal, Weekly volume, Sessions, Duration, Split, Rep "
         "range (muted label left, bold value right, 1px dividers), a \"YOUR WEEK\" overline and outlined pill chips "
         "(Upper A, Lower A…). CTA \"Generate my plan\"."},
        {"building", "Building Loader", "Rotating particle sphere with a ticking 5-step checklist.", "blur_on",
         L{"loading", "animation", "particles", "checklist"},
         "Loader: a QPainter particle sphere (~420 dots on a Fibonacci lattice, rotating on Y with a slight X tilt, "
         "size and opacity by depth), \"Building your plan.\" and a percentage, then a checklist of 5 tasks that "
         "tick one by one over ~4s and auto-advance."},
        {"ready", "Plan Ready", "Personalised result with numbered session cards.", "task_alt",
         L{"result", "cards", "personalisation"},
         "Ready: \"Ready, {name}.\" / \"Your plan is built.\" with a subtitle of days · split · minutes and three "
         "cards with a big faded \"01/02/03\", session name, exercises and duration. CTA \"Start first session\", "
         "secondary \"See the full plan\"."},
        {"paywall", "Monochrome Paywall", "Review, benefits, Annual / Monthly plans and a free-trial CTA.",
         "workspace_premium", L{"paywall", "subscription", "revenuecat", "trial"},
         "Paywall: \"Your transformation\" / \"starts today.\", a grey review card with 5 stars, quote and author, "
         "4 ✓ benefits, plan cards Annual (\"50% off\" black badge overlapping the top edge, per-month subtitle) and "
         "Monthly, CTA \"Try 7 days free →\", then Restore · Terms · Privacy. Load the prices from RevenueCat's "
         "offerings and buy the chosen package with Purchases.purchasePackage."},
    };
    // The enum side of the pairing: it decides which view an entry opens, while the row at the
    // same index decides what the entry says.
    const QList<FitnessStep> order = fitnessSteps();
    // Stops at the shorter list, so an index is valid in both. With 16 rows and 17 steps, the last
    // step would get no entry, and nothing would report it.
    for (qsizetype i = 0; i < steps.size() && i < order.size(); ++i) {
        const Step &step = steps.at(i);
        // For i = 0 this gives the id "fitness-intro", the icon "show_chart_rounded", six tags and
        // two factories that start at the first step. The id uses the row's name and stepNames()
        // uses the enum's, so renaming a step means changing both.
        list.append(CatalogItem{
            .id = QStringLiteral("fitness-") + QLatin1String(step.name),
            .title = QString::fromUtf8(step.title),
            .summary = QString::fromUtf8(step.summary),
            .icon = QLatin1String(step.icon) + QStringLiteral("_rounded"),
            .section = CatalogSection::screen,
            .group = kGroup,
            .tags = L{"fitness", "onboarding", "monochrome"} + step.extraTags,
            .prompt = QStringLiteral("Build this screen of a fitness app onboarding flow. ")
                + QString::fromUtf8(step.description) + QLatin1Char(' ') + paragraph,
            // The steps are listed in the flow's order.
            .builder = framedFlow(order[i], sampleProfile()),
            .fullScreenBuilder = openFlow(order[i], sampleProfile()),
        });
    }
    return list;
}

}  // namespace

// Returns a reference to the one list, which stays valid until the program ends; callers may keep
// pointers to its entries.
const QList<CatalogItem> &FitnessCatalog::items()
{
    // A function-local static: the first caller pays for the building, and the language guarantees
    // that it runs once even if several threads arrive together.
    static const QList<CatalogItem> list = build();
    return list;
}

// Takes the names from the enum through enumName, not from the table in build(), so it works
// without building the entries.
const QStringList &FitnessCatalog::stepNames()
{
    // The lambda is called on the spot, so the list can be filled in a loop and still be const
    // afterwards.
    static const QStringList names = [] {
        QStringList all;
        for (FitnessStep step : fitnessSteps())
            all << enumName(step);
        return all;
    }();
    return names;
}

QString FitnessCatalog::designParagraph()
{
    // The leading :: is needed: inside this member the bare name would find the member itself and
    // call it without end.
    return ::designParagraph();
}
