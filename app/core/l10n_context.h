#pragma once
// The texts in effect for a view: the app frame hands its locale's texts down; English where none are.

#include "l10n/app_localizations.h"
#include "l10n/locale.h"

class QWidget;

// The value the app frame attaches to its tree; a change of locale re-notifies the readers below.
struct L10nContext {
    Locale locale;
    const AppLocalizations *texts = nullptr;

    bool operator==(const L10nContext &other) const { return locale == other.locale && texts == other.texts; }

    // Puts the texts for the locale above every view of the subtree.
    static void attach(QWidget *root, const Locale &locale);
    // The locale in scope, English where none is.
    static Locale localeOf(const QWidget *widget);
};

// The AppLocalizations in scope for the widget, or the English texts when none are above it.
const AppLocalizations &l10n(const QWidget *widget);
