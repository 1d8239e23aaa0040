/*
 * Holds the sample's design brief as one fixed Markdown text compiled into the program and hands
 * it out through a single accessor. The text is decoded from UTF-8 into a QString on the first
 * call, and later calls return that same object, so callers share one read-only copy. Nothing here
 * parses the text or feeds its numbers to the widgets: the pill's height 52, side inset 24 and
 * disabled opacity 0.38 also exist as constants of DwButton. A token that changes has to be
 * changed in both places, or the brief and the drawn sample drift apart.
 */
#include "presentation/samples/debt_wise/debt_wise_design_prompt.h"

// Hand-wrapped at 76 columns, tables padded to fixed column widths; the minus signs of the shadow
// offsets are U+2212.
const QString &debtWiseDesignPrompt()
{
    // Built on first use and kept until the program ends; C++ guarantees that a function-local
    // static is initialised once, even when threads race for the first call. Between the PROMPT
    // delimiters every character is text: quotes and backslashes need no escaping, a // line would
    // end up in the brief, and indentation added to match the code would be copied too. The text
    // starts right behind the opening parenthesis, so there is no blank first line, and the
    // closing delimiter stands at the start of its own line, which gives the last line its line
    // feed. The literal's bytes must be UTF-8 for the Vietnamese words and the dong sign to
    // decode.
    static const QString prompt = QString::fromUtf8(R"PROMPT(# Debt Wise — design system (Qt 6 Widgets)

Calm, trustworthy finance UI: warm paper canvas, off-white cards with a soft
warm shadow, a deep-green primary for actions and principal, coral for
interest, and one amber accent for Pro. Big bold tabular figures, small
uppercase overlines, pill buttons and chips.

Build this design system first, in `lib/theme/`, before any screen. Screens
may only use these tokens — no hard-coded colours, sizes or shadows.

## Colour tokens

| Token           | Light       | Dark        | Use                                              |
|-----------------|-------------|-------------|--------------------------------------------------|
| canvas          | #F6F2EA     | #14110D     | App background behind cards                      |
| surface         | #FFFDF9     | #1F1B16     | Cards, fields, bottom nav, sheets                |
| surfaceSunken   | #EEE8DC     | #2B261F     | Segmented track, stat pills, gauge track         |
| surfaceTint     | #E6F3EE     | #1A3A31     | Selected chip/segment, nav indicator, tonal card |
| surfaceInterest | #FCE9E2     | #3A1F17     | Interest card and stat pill                      |
| ink             | #1E1A14     | #F3EDE3     | Primary text and icons                           |
| inkMuted        | #5E574C     | #B8AEA0     | Secondary text, units, inactive nav              |
| inkSubtle       | #6E665A     | #A1978A     | Overlines, hints, chevrons                       |
| onTint          | #0A4F3E     | #BFE8DC     | Text/icons on surfaceTint                        |
| primary         | #0E7A5F     | #4DB6A0     | Primary button, focus ring, chart line, switch   |
| onPrimary       | #FFFFFF     | #06201A     | Text/icons on primary                            |
| primaryPressed  | #0A5C48     | #7CCDBB     | Pressed primary                                  |
| accent          | #FFB300     | #FFB300     | Pro button, Pro tile and status chip only        |
| onAccent        | #2B1F00     | #2B1F00     | Text/icons on accent                             |
| principal       | #054236     | #C6F4E6     | Principal share in gauge, bars and split bars    |
| interest        | #E4572E     | #DB5733     | Interest share in gauge, bars and split bars     |
| interestText    | #B93A1F     | #FF9C7E     | Interest amounts set as text (AA on surfaces)    |
| positive        | #0A6C74     | #5BC4CF     | Savings, positive deltas                         |
| negative        | #B3261E     | #FF8A80     | Errors, danger button                            |
| chartArea       | primary 14% | primary 14% | Fill under the balance line, text selection      |
| line            | #E3DBCD     | #322C24     | Dividers, grid lines, dark-mode card borders     |
| lineStrong      | #8B8274     | #8F8678     | Field, chip and outline-button borders           |
| ripple          | primary 12% | primary 20% | Ink splash                                       |
| scrim           | ink 60%     | black 60%   | Modal barrier behind sheets                      |

## Typography

- Font: Manrope, packaged with the app as a font resource, falling back to
  the platform font.
- Money and other figures use tabular figures (the OpenType "tnum" feature)
  so columns line up.

| Token     | Size/Line | Weight | Tracking        | Example                       |
|-----------|-----------|--------|-----------------|-------------------------------|
| displayXl | 44/48     | 800    | -0.88           | 4.660.656 ₫ (monthly payment) |
| display   | 32/38     | 800    | -0.64           | 1,12 tỷ · gauge centre        |
| headline  | 22/28     | 700    | -0.22           | Screen titles                 |
| title     | 16/22     | 700    | 0               | Card heads, field values      |
| body      | 15/22     | 400    | 0               | Body copy                     |
| bodySm    | 13/18     | 400    | 0               | Help text, subtitles, notes   |
| label     | 14/20     | 700    | 0               | Buttons (15), chips, segments |
| figure    | 15/20     | 700    | 0 (tabular)     | Amounts in rows and legends   |
| overline  | 12/16     | 700    | +0.96 UPPERCASE | TRẢ HÀNG THÁNG                |
| caption   | 12/16     | 600    | 0               | Field labels, nav labels      |

## Spacing, shape, elevation, motion

- Spacing scale (4-pt grid): 4 · 8 · 12 · 16 · 20 · 24 · 32 · 40. Screen
  gutter 20, card padding 20, content centred at a max width of 560.
- Radii: sm 8 (tooltips, check boxes, bars) · md 16 (fields, tiles, stat
  pills, schedule rows) · lg 24 (cards) · xl 32 (result hero, sheet top) ·
  pill 999 (buttons, chips, segments, status chips).
- Sizes: touch target 48 · button 52 · field 56 · segmented 48 · chip 40 ·
  icon 24 · icon tile 40 · nav 64 · gauge 176 (stroke 18),
  compact 132 (stroke 12) · disabled opacity 0.38.
- Elevation (light only; dark mode uses a 1px `line` border and no shadow):
  - card: 0 1 2 rgba(60,40,16,0.06) + 0 10 24 −14 rgba(60,40,16,0.20)
  - raised (bottom nav, sticky action bar): a 1px `line` hairline on top
    + 0 −10 24 −12 rgba(60,40,16,0.22) (the hairline alone in dark mode)
- Motion: 200ms standard; the result figure counts up over 500ms
  easeOutCubic; the gauge sweeps in over 700ms easeOutCubic; the advanced
  section expands with easeOutCubic.

## Components

1. **Button** — Pill, height 52, side inset 24, label 15/700, optional 20px
   leading icon. Variants: primary (primary / onPrimary), tonal
   (surfaceTint / onTint), outline (transparent, 1.5px lineStrong, ink),
   text (primary label), pro (accent / onAccent), danger (1.5px negative,
   negative label). Disabled at 0.38 opacity. One primary per screen.
2. **Icon button** — 48×48, 24px ink icon, tooltip.
3. **Card** — Radius 24, inset 20, surface plus the card shadow (dark: line
   border). Optional title in the title style with a trailing control.
   Variants tint (surfaceTint / onTint), interest
   (surfaceInterest / interestText), sunken; these have no shadow.
4. **Icon tile** — 40×40, radius 16, icon at half size; tint, interest, pro
   and sunken variants.
5. **Note** — 16px info icon in inkSubtle plus bodySm in inkMuted.
6. **Money field** — 56 tall, surface, radius 16, 1.5px lineStrong border
   (primary plus a 1px glow when focused, negative on error); caption label
   on top, bold tabular value (title), unit on the right in inkSubtle; help
   or error text under it in bodySm. Groups digits with dots while typing
   (500.000.000).
7. **Segmented control** — 48 tall pill on a surfaceSunken track; the
   selected segment is surfaceTint with a 1.5px primary border and onTint
   label, the others inkMuted.
8. **Chip** — 40 tall pill; unselected surface, 1.5px lineStrong, ink;
   selected surfaceTint, 1.5px primary, onTint with a leading check. Chip
   rows scroll horizontally.
9. **Status chip** — 28 tall pill, caption/700: surfaceTint / onTint, or
   accent / onAccent for Pro.
10. **Top bar** — Root screens: overline (inkSubtle) above a headline;
    detail screens: back button and title. Min height 64, trailing actions.
11. **Bottom nav** — 64 tall, surface with the raised shadow; each item a
    56×32 pill indicator (surfaceTint with an onTint filled icon when
    active, an inkMuted outlined icon otherwise) over a caption label (ink
    when active). On tablets and desktop it becomes a 96-wide side rail with
    a right `line` border and a 48px brand tile on top.
12. **Action bar** — Sticky at the bottom, surface plus the raised shadow:
    an overline label and a large figure with the primary button, or two
    equal buttons.
13. **Result hero** — Surface, radius 32, card shadow: overline, a displayXl
    figure that counts up with a muted "₫" in headline, a bodySm summary,
    then stat pills.
14. **Stat pill** — Radius 16, surfaceSunken (surfaceInterest for interest):
    bodySm/600 label (interestText for interest) over a 16/22 figure.
15. **Gauge** — Ring 176 / stroke 18 on a surfaceSunken track; the interest
    arc starts at 12 o'clock, then principal, with rounded stroke ends and a
    2dp gap; centre: display percentage and overline. Compact: 132 / 12.
16. **Legend** — 14px colour dot, caption key (inkMuted), figure value.
17. **Balance chart** — 168 tall: 2.5px primary line with a chartArea fill,
    `line` grid; drag to read any month in an ink tooltip (radius 8).
18. **Payment bars** — 140 tall: one bar per year, principal at the bottom
    and interest on top, on a surfaceSunken backdrop, with a legend.
19. **Split bar** — 6 tall pills, principal then interest with a 2dp gap.
20. **Schedule row** — Radius 16; upcoming: surface plus card shadow; the
    current period: surfaceTint with onTint text and "· Kỳ này" (this
    period); paid: inkMuted amounts. Period label, date, amount (figure) and
    a split bar.
21. **Check box** — 24×24, radius 8, 2px lineStrong border; when ticked,
    primary fill with an onPrimary check.
22. **Advanced section** — Collapsible card: title and summary, rotating
    chevron, a `line` divider above the expanded content.
23. **Settings row, Switch row** — Settings row: icon tile, body/600 title,
    bodySm value in inkMuted, chevron in inkSubtle. Switch row: title,
    optional description and a switch (primary track when on).
24. **Divider, Section label** — Divider: 1px `line`, inset 16. Section
    label: overline in inkSubtle above a group of cards.
25. **Page** — Top bar, centred scrolling content (max 560), optional sticky
    action bar.

## Rules

- Separate with canvas vs surface and the soft shadow in light mode; dark
  mode uses 1px line borders and no shadows.
- Green means action and principal; coral means interest and nothing else;
  amber is only for Pro.
- Interest amounts set as text use interestText (the chart colour fails AA
  as text).
- Units and currency are smaller and muted next to their figures.
- Tap targets ≥ 48px; text meets WCAG AA on its surface; support text
  scaling up to 1.3×; charts and gauges get semantics labels.
- Colours are read through the theme extension, by a context getter
  (`dw(widget)`), never inline.

## Deliver

- `lib/theme/`: the colours as a theme extension (a token struct) with light
  and dark palettes, the type scale, the tokens (spacing, radii, sizes,
  shadows, durations) and the theme for light and dark (floating ink snack
  bars, surface bottom sheets with a drag handle and a radius-32 top, switch
  colours).
- `lib/widgets/`: every component above as a small widget built from a
  constant config.
- A Design System screen that shows every token and component, with a
  light/dark switch.
)PROMPT");
    // The reference stays valid for the rest of the run, so a caller may keep it. A caller that
    // copies the string pays little, since QString shares its data until one of the copies is
    // changed.
    return prompt;
}
