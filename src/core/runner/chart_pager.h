#pragma once

namespace runner {

// Paging of the test chart: ten bars to a page, pages numbered from 1. The
// buttons back ("Первая", "Предыдущая") are enabled off the first page, the
// buttons forward ("Следующая", "Последняя") off the last one.
class ChartPager {
public:
    static constexpr int kBarsPerPage = 10;

    void reset(int bars) {
        bars_ = bars < 0 ? 0 : bars;
        page_ = 1;
    }
    int bars() const { return bars_; }
    int pages() const { return (bars_ + kBarsPerPage - 1) / kBarsPerPage; }
    int page() const { return page_; }

    void first() { page_ = 1; }
    void prior() { setPage(page_ - 1); }
    void next() { setPage(page_ + 1); }
    void last() { setPage(pages()); }

    // The navigation group is needed only when the bars do not fit one page.
    bool navigationVisible() const { return bars_ > kBarsPerPage; }
    bool backEnabled() const { return page_ > 1; }
    bool forwardEnabled() const { return page_ < pages(); }

    // Bars of the current page: 0-based index of the first and how many.
    int firstBar() const { return (page_ - 1) * kBarsPerPage; }
    int barsOnPage() const {
        const int left = bars_ - firstBar();
        return left < kBarsPerPage ? (left < 0 ? 0 : left) : kBarsPerPage;
    }
    // The page that holds bar i (0-based).
    static int pageOf(int bar) { return bar / kBarsPerPage + 1; }

private:
    void setPage(int page) {
        if (page > pages()) page = pages();
        if (page < 1) page = 1;
        page_ = page;
    }
    int bars_ = 0;
    int page_ = 1;
};

}  // namespace runner
