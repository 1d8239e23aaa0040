#pragma once
// The Store tab: the two sample-app showcases, then the asset store's products, refreshed by pulling
// past the top (or F5, Ctrl+R). Its product client and holder live as long as the tab; the holder is
// handed down to the product area. Texts follow the language; the showcases keep their running samples.

#include "toolkit/view.h"

#include <QPointer>
#include <memory>

class PageScrollView;
class PullToRefresh;
class SectionHeader;
class StoreCubit;
class StoreService;
namespace store {
class ProductArea;
class SampleShowcase;
}

class StoreTab : public View {
    Q_OBJECT
public:
    explicit StoreTab(QWidget *parent = nullptr);
    // Closes the holder, then disposes of the client.
    ~StoreTab() override;

    StoreCubit *cubit() const { return m_cubit; }
    // Null when the configuration could not be read (the products then show the error card).
    StoreService *service() const { return m_service.get(); }
    PullToRefresh *refreshArea() const { return m_refresh; }
    PageScrollView *scrollView() const { return m_scroll; }
    store::ProductArea *productArea() const { return m_products; }
    store::SampleShowcase *debtWiseShowcase() const { return m_debtWise; }
    store::SampleShowcase *emberTideShowcase() const { return m_emberTide; }

protected:
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTexts();

    std::unique_ptr<StoreService> m_service;
    StoreCubit *m_cubit = nullptr;
    PullToRefresh *m_refresh = nullptr;
    PageScrollView *m_scroll = nullptr;
    SectionHeader *m_samplesHeader = nullptr;
    SectionHeader *m_productsHeader = nullptr;
    store::SampleShowcase *m_debtWise = nullptr;
    store::SampleShowcase *m_emberTide = nullptr;
    store::ProductArea *m_products = nullptr;
};
