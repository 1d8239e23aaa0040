/*
 * Supplies one long Markdown text as a QString, decoded from a literal on the first call and
 * handed out by const reference from then on. The function takes no input and keeps no other
 * state, so callers receive the same object each time. The text leans on the one from
 * emberTideDesignPrompt(): it asks for that design system first and speaks of its tokens and
 * components without giving their values. The order of its sections is itself an instruction,
 * because the text tells its reader to build the screens "in the order below"; moving a heading
 * changes what is asked for.
 */
#include "presentation/samples/ember_tide/ember_tide_app_prompt.h"

// Hand-wrapped at 76 columns.
const QString &emberTideAppPrompt()
{
    // The raw literal keeps quotes and line breaks as typed, so no escapes are needed, but any
    // indentation added to suit the C++ would land in the text. Only the sequence of closing
    // parenthesis, PROMPT and a double quote ends it. The figures depend on each other and must be
    // edited together: the four meals add up to 320 + 450 + 160 + 140 = 1,070 kcal, which is 2,550
    // - 1,480, and 1,070 / 2,550 is 41.96%, given as 42%. Likewise the 3/5 workouts on Home is the
    // starting point for the 4/5 in the running workout.
    static const QString prompt = QString::fromUtf8(R"PROMPT(# Ember Tide — fitness app (Qt 6 Widgets)

Apply the Ember Tide design system first: its colour tokens, the theme
extension that carries them, the type scale and the components, in the theme
and views folders exactly as the design-system prompt describes them. Then
build the app on top of it: the tokens and theme first, then the components,
then the screens in the order below. Every screen uses only those tokens and
components: no colour, font size, radius or shadow of its own.

Stack: C++20 and Qt 6 Widgets at their current major versions. State lives
in one app-wide state object that emits change signals; views connect to
them and re-render. Navigation is a page-stack navigator with push and pop.
Light and dark themes follow the system, with an in-app override. Keep the
state object free of widgets, so that tests can drive it directly, and keep
screens in their own files under a screens folder. Write every file in full,
without placeholders or "rest stays the same" comments.

## Shell

- Five tabs: Home, Workouts, Nutrition, Progress, Profile.
- A floating pill tab bar with outlined icons and a sliding 4 px dot under
  the active tab.
- Content scrolls under the bar; every screen leaves room at its bottom so
  that the last row is never hidden.
- From 840 pt wide the bar becomes a floating vertical rail on the left, and
  the content is centred at most 560 wide.
- One app-wide state holder keeps today's plan, the food log, the workouts
  done this week, the weight range and the theme override. Nothing is stored
  on disk or fetched from a network: closing the app discards its state.

## Home

- A date overline and a greeting by time of day (morning, afternoon,
  evening).
- A Today's Plan card: Upper Body Hypertrophy, 6 exercises · 45 min, a menu,
  and a Start Workout button that turns into a secondary Completed button
  once the workout is finished.
- A Nutrition Focus card with a mini ring and macro bars for protein, carbs
  and fat; tapping it opens the Nutrition tab.
- Three stat tiles: 78.2 kg, 3/5 workouts this week, a 12-day streak. Each
  tile shows its value large, its label small and an icon in a soft tinted
  box.

## The running workout

- A sets counter (3 / 18 sets) and a progress bar under the header.
- One card per exercise with tappable set chips; a tapped chip counts the
  set as done, and tapping it again takes it back.
- Finish Workout is enabled after the first set. It pops back to Home, moves
  3/5 to 4/5 and shows a completion message.

## Workouts

- A live search over programs and single workouts; an empty result says so
  in a friendly line instead of leaving a blank screen.
- Filter chips: All, Muscle Group, Duration, Difficulty.
- A carousel of curated programs (Elite Strength Phase 1, Lean Muscle
  Build), drawn as warm gradients, without network images.
- A Create Custom Routine card with a dashed outline and a plus icon.
- Rows of single workouts: Full Body Burn 30 min, Core Crusher 15 min, Leg
  Day Power 50 min, Mobility Flow 20 min, Push Day 45 min.

## Nutrition

- A food picker sheet behind a "+" button in the header; picking a food logs
  it and closes the sheet.
- A kcal ring card: 1,480 kcal left of a 2,550 target, 42% consumed, and a
  macro legend of 112 g, 142 g and 48 g.
- Quick-add chips: Add Coffee, Water (250ml), Apple, Banana, Protein Bar.
  Each logs its food and offers Undo in a snack bar.
- A Logged Today list of four meals (320, 450, 160 and 140 kcal) with a
  7-day summary sheet.

## Progress

- A body-weight card: 78.2 kg, down 1.4 kg this month, a Last 6 Months or
  Last Year choice, and a capsule chart with month labels counted back from
  today.
- A 2-column grid of personal records: Bench Press 105 kg, Deadlift 140 kg,
  Squat 125 kg, Overhead Press 62.5 kg. Each record tile shows the lift, the
  weight and a small trend mark.
- A row of achievement badges that scrolls sideways; badges not yet earned
  are drawn muted.

## Profile

- A 96 px rounded-square avatar with an initial on a warm gradient, then the
  name, the level and three stats.
- Settings and preferences: Personal Details, Notifications with an unread
  dot, Connected Apps, a Dark mode switch and a Design System tile that
  opens the design-system page.
- Support: Help Center & FAQ.
- The Dark mode switch sets the in-app override; the app then ignores the
  system setting until the switch changes again.

## Behaviour and quality

- Rings, bars and capsules animate in over 900 ms with easeOutCubic; numbers
  count up to their value.
- Pressed items scale to 0.97; tabs cross-fade; snack bars float above the
  tab bar.
- No overflow at 320 pt wide or at 1.3× text scale; tap targets of at least
  44 px.
- Semantics labels on rings and charts, so a screen reader reads their
  values.
- Every colour comes from the theme extension, in light and in dark; light
  surfaces separate with soft shadows, dark ones with a 1 px line border.
- Keyboard focus is visible on every control, and Escape or Back pops the
  top page before it leaves a tab.
- Add automated UI tests: switching tabs in both themes, a quick-add with
  its Undo, and finishing a workout.
)PROMPT");
    // The static local lives until the program's static objects are destroyed, so a caller may
    // keep the reference instead of copying the text. Initialisation happens once even if two
    // threads make the first call together: one builds the string while the other waits. A caller
    // that needs a changed text must take its own copy, since the reference is const.
    return prompt;
}
