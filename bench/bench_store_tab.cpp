// The Store tab's two costs that grow: the product grid built and laid out for 200 products (under
// 50 ms), and one scroll step of the page with both live sample miniatures repainted (under 16 ms).
#include "core/design/lark_theme.h"
#include "core/design/theme_data.h"
#include "core/dot_env.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/store/store_products.h"
#include "presentation/store/store_tab.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include "widget_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

QList<StoreProduct> products(int count)
{
    QList<StoreProduct> out;
    const QStringList names{"Quick Guide", "Analytics Kit", "Download Pack", "Icon Set", "Qt Starter"};
    for (int i = 0; i < count; ++i) {
        StoreProduct p;
        p.id = QString::number(i);
        p.name = names.at(i % names.size()) + QStringLiteral(" %1").arg(i);
        if (i % 3 != 0)
            p.description = QStringLiteral("A product description that runs over more than one line of the card. ")
                                .repeated(1 + i % 3);
        p.hasFile = i % 2 == 0;
        out << p;
    }
    return out;
}

void BM_ProductGrid200(benchmark::State &state)
{
    QWidget window;
    window.resize(1016, 820);
    Scope<ThemeData>::attach(&window, LarkTheme::of(Brightness::light));
    ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(1016, 820), {}, {}, {}});
    window.show();
    QCoreApplication::processEvents();
    const QList<StoreProduct> list = products(200);
    for (auto _ : state) {
        auto *grid = new store::ProductGrid(list, &window);
        const int height = grid->heightForWidth(952);
        grid->setGeometry(32, 0, 952, height);
        grid->show();
        grid->layout()->activate();
        benchmark::DoNotOptimize(grid->cards().last()->geometry());
        state.PauseTiming();
        delete grid;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProductGrid200)->Unit(benchmark::kMillisecond);

void BM_ScrollStepWithMiniatures(benchmark::State &state)
{
    // No backend: the product list fails fast; the showcases are what this measures.
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=http://127.0.0.1:9\n"));
    QWidget window;
    window.resize(1016, 820);
    Scope<ThemeData>::attach(&window, LarkTheme::of(Brightness::light));
    ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(1016, 820), {}, {}, {}});
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *tab = new StoreTab;
    column->addWidget(tab);
    window.show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QScrollBar *bar = tab->scrollView()->verticalScrollBar();
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over the two showcases, so both miniatures stay in view.
        bar->setValue(((step++ % 2) == 0) ? 40 : 80);
        QPainter p(&frame);
        window.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.bits());
    }
    state.counters["range"] = bar->maximum();
}
BENCHMARK(BM_ScrollStepWithMiniatures)->Unit(benchmark::kMillisecond);

}  // namespace

WIDGET_BENCHMARK_MAIN()
