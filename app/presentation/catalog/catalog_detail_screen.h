#pragma once
// The detail page of one catalog item.

#include "presentation/catalog/catalog_item.h"
#include "toolkit/view.h"

#include <qcoro/qcorotask.h>

class CatalogDetailScreen : public View {
    Q_OBJECT
public:
    explicit CatalogDetailScreen(CatalogItem item, QWidget *parent = nullptr);

    const CatalogItem &item() const { return m_item; }

    // Pushes the page on the context's navigator; completes when it is popped.
    static QCoro::Task<void> open(QWidget *context, CatalogItem item);

private:
    CatalogItem m_item;
};
