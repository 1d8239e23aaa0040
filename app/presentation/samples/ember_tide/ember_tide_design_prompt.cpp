/*
 * Supplies the design-system brief as one Markdown QString, decoded on the first call and returned
 * by const reference afterwards. The text works from the bottom up: tables and lists first define
 * colours, type styles, spacing, radii and shadows by name, then the numbered components are
 * described through those names. A card, for instance, is "radius xl, inset 20, e1", which
 * resolves to a 28 radius and the two e1 shadows given earlier. A token renamed or removed in the
 * upper sections therefore has to be followed through the components and rules below it.
 */
#include "ember_tide_design_prompt.h"

// Hand-wrapped at 78 columns; table cells padded to fixed column widths (a longer cell runs over).
const QString &emberTideDesignPrompt()
{
    // The colours and shadows are written out by hand, and nothing links them to EmberTideColors,
    // so a change to either has to be made in both. The table's hex values are the palettes'
    // without the leading FF alpha byte; shadow opacities are the alpha byte divided by 255, so
    // 0x0A is 10/255 or about 0.04, 0x0D about 0.05 and 0x1A about 0.10. Each table row must stay
    // on one source line, because a line break ends a Markdown row; wrapping the long rows to the
    // column limit would break the table.
    static const QString prompt = QString::fromUtf8(R"PROMPT(# Ember Tide — design system (Qt 6 Widgets)

Calm, warm fitness UI: soft greige canvas, white rounded cards that float on
it, one coral accent, and macro colours (sage / amber / terracotta) for data.
Big confident numbers, tiny uppercase labels, pill-shaped everything.

Build this design system first, in `lib/theme/`, before any screen. Screens
may only use these tokens — no hard-coded colours, sizes or shadows.

## Colour tokens

| Token         | Light     | Dark      | Use                                              |
|---------------|-----------|-----------|--------------------------------------------------|
| canvas        | #F3F1EE   | #121110   | App background behind cards                      |
| surface       | #FFFFFF   | #1C1A18   | Cards, tiles, tab bar, search field              |
| surfaceSunken | #EFECE8   | #262320   | Icon boxes, ring and bar tracks, pressed state   |
| line          | #ECE8E3   | #2F2B28   | Chip outlines, dividers, dark-mode card borders  |
| ink           | #1B1816   | #F5F1EC   | Primary text and icons                           |
| inkMuted      | #7A736D   | #A8A09A   | Secondary text, units, list subtitles            |
| inkSubtle     | #A59E97   | #6F6862   | Captions, inactive tab icons, hints              |
| primary       | #F4535B   | #FF6A70   | CTA, active tab, progress, "View All" links      |
| onPrimary     | #FFFFFF   | #FFFFFF   | Text/icons on primary                            |
| primarySoft   | #FBD9DB   | #4A2326   | Past chart bars, tinted icon boxes               |
| protein       | #5E8B78   | #7FB09B   | Protein bar and legend                           |
| carbs         | #F0C24B   | #F3CF6B   | Carbs bar, INTERMEDIATE badge                    |
| fat           | #E27A5F   | #EE9178   | Fat bar and legend                               |
| positive      | #3C8C74   | #6CC3A6   | "New PR!" and positive deltas                    |

## Typography

- Font: Inter, installed as a system font package or bundled with the app as a
  font file, falling back to the platform font.
- All numbers use tabular figures: the OpenType "tnum" feature on `QFont`, or
  equal-width digit cells on Qt versions without it.

| Token      | Size/Line | Weight | Tracking  | Example                       |
|------------|-----------|--------|-----------|-------------------------------|
| display    | 44/48     | 600    | -1.5      | 1,480 (kcal left)             |
| headline   | 28/34     | 600    | -0.8      | Workouts, Nutrition, Progress |
| title      | 22/28     | 600    | -0.5      | Upper Body Hypertrophy        |
| stat       | 24/28     | 600    | -0.6      | 78.2 · 105 kg                 |
| section    | 17/22     | 600    | -0.3      | Curated Programs              |
| body       | 15/22     | 400    | -0.1      | Body copy                     |
| bodyStrong | 15/22     | 600    | -0.1      | List titles                   |
| label      | 13/18     | 500    | 0         | Chips, meta, subtitles        |
| caption    | 11/14     | 600    | +1.1 UPPERCASE | TODAY'S PLAN, date overline   |
| micro      | 10/12     | 600    | +0.8 UPPERCASE | KCAL LEFT, PROTEIN, MAY       |

## Spacing, shape, elevation, motion

- Spacing scale (4-pt grid): 4 · 8 · 12 · 16 · 20 · 24 · 32 · 40. Screen
  gutter 20, card padding 20, gap between cards 16, gap before a section
  header 28.
- Radii: xs 8 (badges) · sm 12 (icon boxes, thumbnails) · md 16 (search,
  inputs) · lg 20 (tiles, list rows, settings rows) · xl 28 (cards, avatar) ·
  pill 999 (buttons, chips, bars, tab bar).
- Elevation (light only; dark mode uses a 1px `line` border and no shadow):
  - e1 card: 0 1 2 rgba(27,24,22,0.04) + 0 8 24 rgba(27,24,22,0.05)
  - e2 floating tab bar: 0 12 32 rgba(27,24,22,0.10)
  - glow (primary button): 0 10 24 primary @ 28%
- Motion: standard 220ms easeOutCubic; rings, bars and capsules animate in
  over 900ms easeOutCubic; numbers count up; press scale 0.97 over 120ms; the
  active tab dot slides over 250ms.
- Icons: outlined, 1.75 stroke look, 22px in the tab bar, 18px inline.

## Components

1. **Card** — Surface, radius xl, inset 20, e1.
2. **Primary button** — Height 52, pill, primary fill, onPrimary 16/600, glow.
   Secondary: surface fill, 1px line border, ink label.
3. **Filter chip** — Height 36, pill, side inset 16. Selected: primary fill
   and onPrimary. Unselected: surface, 1px line, ink label.
4. **Quick-add chip** — Height 40, pill, surface, leading 18px primary icon
   (Add Coffee, Water 250ml).
5. **Search field** — Height 48, radius md, surface, leading search icon and
   hint in inkSubtle.
6. **Kcal ring** — 180px, stroke 14, rounded stroke ends, track surfaceSunken,
   primary progress clockwise from 12 o'clock; centre: display number and
   micro "KCAL LEFT".
7. **Mini ring** — 76px, stroke 8, centre stat and micro "LEFT".
8. **Macro bar** — Label (label style, inkMuted) and "112 / 160g" (value ink
   600, target inkSubtle) above a 6px pill bar; track surfaceSunken, fill in
   the macro colour.
9. **Macro legend** — Three columns: 36×4 colour bar, value 13/600, micro
   label (PROTEIN · CARBS · FAT).
10. **Capsule chart** — One capsule per period, 36 wide × 120 tall, pill,
    track surfaceSunken, filled from the bottom; past periods primarySoft, the
    current one primary; micro labels under, the current label ink.
11. **Stat block** — Stat value with unit (label, inkMuted) and a micro
    caption.
12. **Record tile** — Surface, radius lg, inset 16; 32px tinted icon box
    (radius 10); label; value 22/600 with unit; footnote "↗ New PR! (Oct 12)"
    in positive or "Last set: Aug 24" in inkSubtle.
13. **Program card** — 240×150 photo, radius 24, bottom scrim black 0→60%;
    level badge (ADVANCED = primary, INTERMEDIATE = carbs with ink text,
    radius xs, micro); title white 16/600; meta row under the card (weeks,
    days per week) in label/inkMuted.
14. **Meal row** — Surface, radius lg, inset 12; 48px thumbnail radius 14;
    bodyStrong title; "Breakfast • 320 kcal" in label/inkMuted; chevron.
15. **Settings tile** — Surface, radius lg, height 64; 40px icon box
    (surfaceSunken, radius sm); body/500 title; optional trailing caption, 6px
    primary unread dot, chevron in inkSubtle.
16. **Section header** — Section style with a trailing "View All" (label/600,
    primary).
17. **Floating tab bar** — Surface, pill, height 64, 16 from the sides and 12
    above the safe area, e2; five outlined icons in inkSubtle; the active one
    in primary with a 4px dot under it.
18. **Profile header** — 96px rounded-square avatar (radius xl) with a 28px
    primary camera badge (2px surface ring) at the bottom right; name in
    title; subtitle "Fitness Enthusiast • Level 12" in label/inkMuted; three
    stats (18/600 with micro).
19. **Overline** — The date above a greeting, caption in inkSubtle.

## Rules

- Separate with canvas vs surface, not borders (light mode). Dark mode: 1px
  line borders, no shadows, primary a touch lighter.
- Coral is for one action or highlight per section — never large fills other
  than the primary button.
- Units are smaller and muted than their numbers (78.2 kg).
- Tap targets ≥ 44px; text meets WCAG AA on its surface.
- Support text scaling up to 1.3×; rings and charts get semantics labels.
- Colours are read through the theme's token struct by a getter
  (`et(widget)`), never inline.

## Deliver

- `lib/theme/`: the colours as a token struct with light and dark palettes
  read through `et(widget)`, the type scale, the tokens (spacing, radii,
  shadows, durations) and the theme for light and dark.
- `lib/widgets/`: every component above as a small widget class set up from a
  plain struct.
- A Design System screen that shows every token and component, with a
  light/dark switch.
)PROMPT");
    // The text starts with its "#" heading, since the literal opens directly before it, and ends
    // in a line feed, since the closing delimiter sits on a line of its own; moving either
    // delimiter changes the result. fromUtf8() needs the compiler to store the literal as UTF-8,
    // or signs such as the dashes, "≥", "×" and "↗" come out wrong. Assigning the returned
    // reference to a QString shares the text's buffer until one side is modified, so taking a copy
    // costs little despite the length.
    return prompt;
}
