#pragma once
// The fitness onboarding sample as catalog entries: its design system, the whole flow and one entry
// per step. The flow and step entries show the flow in a phone frame and open it in full screen; the
// step entries start at their step with the filled sample profile.

#include "presentation/catalog/catalog_item.h"

#include <QList>

class FitnessCatalog {
public:
    // The 18 entries, built once: "monochrome-design-system", "fitness-onboarding-flow", then
    // "fitness-" + each step's name in step order.
    static const QList<CatalogItem> &items();

    // The steps of the flow, by name, in order.
    static const QStringList &stepNames();
    // The design-system paragraph every prompt of these entries ends with (designParagraph()).
    static QString designParagraph();
};
