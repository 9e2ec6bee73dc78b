#pragma once

#include "Market/CustomClasses/ChartPage.h"
#include "Market/CustomClasses/CustomToolBar.h"
#include "Market/CustomClasses/KlineViewOperation.h"
#include "Market/CustomClasses/MinuteInfoBar.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/ViewController/ChartMarks.h"
#include "Market/ViewController/ChartQuoteBar.h"
#include "Market/ViewController/KLinePageToolBar.h"
#include "Market/ViewController/LandscapePair.h"
#include "Market/ViewController/PagedScreen.h"
#include "UIKit/UIApplication.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class IndexBarView;
class KLineChartView;
class LandscapeKLinePage;
class LandscapeMinutePage;
class PortraitKLinePage;

// What tells one kind of chart screen from another where the screen's common parts ask: its
// pages, each named by the request group that fills it (a walk through the list of origin asks
// for the group of the page shown), where the engine remembers its page between visits, whose
// bars the K-line charts show, and the tag of the tool bar's period group button.
struct ChartKind {
    std::span<const ChartPage> pages;
    int32_t& (*rememberedPage)(ScreenMemory& memory);
    KLinePageToolBar::Quote quote;
    int periodButtonTag;
};

// The chart screen of one security with a K-line page: the stock (MinuteViewController), index
// (MinuteDPViewController) and futures (FuturesMinuteViewController) screens are its kinds.
//
// What every kind has, and this class runs: the pages (a `PagedScreen`) under the quote bar,
// the minute chart on page 0 and the K-line page on page 1 with its tool bar of
// groups and the pop-up that chooses the group shown; the page dots, the index strip with its
// ticker and the bottom tool bar with the function menu under them; the landscape pair, which
// covers the portrait views when the device turns on page 0 or 1, its half following the page
// (the page shown then names the half). The page shown is an index into the kind's pages.
//
// What differs per kind: the `ChartKind` row (the pages with their request groups, the engine's
// remembered page, whose bars the charts show) and what the kind implements: its views and
// further pages, the request group of each page and the timer gate, any tool bar group of its
// own, the function menu's items, the quote bar's texts, the rotation hint and the walk through
// the list of origin.
class ChartScreen : public PagedScreen,
                    public CustomToolBarOperation,
                    public KlineViewOperation,
                    public LandscapeHost {
public:
    // Every kind's first two pages.
    static constexpr int kMinutePage = 0;
    static constexpr int kKLinePage = 1;
    // The K-line tool bar's group of indicators, second in every kind's bar.
    static constexpr int kIndicatorGroup = 1;

    void showSelfView() override;
    // Shows a page of the kind's numbering; the landscape pair follows the chart pages.
    virtual void switchPage(int page, bool animate) = 0;

    // ChartScreen+ToolBar.cpp: the K-line page's tool bar, its group chooser and the menus.
    void customToolBarItemClick(CustomToolBar* bar, UIButton* sender, int beginTag) override;
    void groupBtnClick(CustomToolBar* bar, UIButton* sender) override;
    void showToolBarMenu(bool animate);
    void removeToolBarMenu(bool animate);
    void menuItemClick(CustomMenuView* menu, int index) override;
    void hideKlineViewCursor(bool hidden) override;

    // ChartScreen+Landscape.cpp: the landscape pair and turning the device. Only the minute and
    // K-line pages turn.
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;
    void willRotateToInterfaceOrientation(
        UIInterfaceOrientation orientation, double duration) override;
    void resizeViews(UIInterfaceOrientation orientation);
    void showMinHView(bool animate);
    void showKLineHView(bool animate);
    bool isLandscapeShown() const;

    // The previous or next entry of the list of origin, asked for with the group of `kind`.
    virtual void changePage(Step step, ChartPage kind) = 0;
    // ChartScreen+Walking.cpp: the page's requests for the code after the security or the page
    // changed, on an emptied queue, then the refresh stamp; an empty code sends nothing and
    // keeps the stamp.
    void refreshDataByChangePage(ChartPage page, const std::string& code);

    // What tests and the tour look at.
    MinuteInfoBarEx& quoteBar() const { return *minInfoBarEx; }
    CustomToolBarPopMenu& chartToolBar() const { return toolBar->bar(); }
    CustomMenuView& groupChooser() const { return toolBar->chooser(); }
    const UIView& indexStrip() const { return *IndexView; }
    LandscapePair& landscapePair() const override { return *landscape; }

protected:
    explicit ChartScreen(const ChartKind& kind);

    // The minute page's group; `full` re-reads the static record and the whole minute trend.
    virtual void processRefresh(bool full) = 0;
    // The portrait K-line page's group, whose bars the landscape chart shows too.
    virtual void refreshKLinePage(bool full) = 0;
    // An item of the period group of either bar: both charts switch to its cycle, asking for
    // the bars of the kind's security. True when the charts switched.
    virtual bool chooseCycle(int item, bool fromLandscape);
    // An item of the indicator group of either bar: both charts show it, both bars mark it.
    virtual void chooseIndicator(int item);
    // The groups of the tool bar after the period and indicator groups: none unless the kind
    // has its own.
    virtual std::vector<CustomToolBarGroup> ownToolGroups() const { return {}; }
    // An item of a group only some kinds have: its begin tag, the item within the group, and
    // whether the landscape bar sent it.
    virtual void chooseKindTool(int, int, bool) {}
    // An item of the function menu, which closes after it.
    virtual void chooseFunctionItem(int index) = 0;
    virtual void setFunctionMenuItems() = 0;
    // Where the kind's hint of how to turn stands.
    virtual chart_marks::RotationHint::Placement hintPlacement() const = 0;

    // ChartScreen.cpp
    // The pages' height: the screen's less the quote bar, the dots, the index strip and the bars
    // around the screen's view.
    static double pagesHeight();
    // The screen's root view, not yet set, holding the quote bar and the page dots (their top
    // edge at `dotsTop`); and the empty page scroller under the quote bar, which the kind fills
    // and then adds to the root view.
    std::shared_ptr<UIView> loadFrame(double dotsTop);
    // Adds the filled scroller to the root view and makes the root the screen's view, with its
    // chrome (the bottom tool bar, the index strip, the function menu, whose cells the kind
    // fills when shown, and the search button), the title, the landscape pair of the two halves
    // and the K-line page's tool bar. The kind holds the portrait K-line page, whose chart the
    // tool bar drives with the landscape one.
    void finishFrame(const std::shared_ptr<UIView>& root, PortraitKLinePage& portraitKLinePage,
        std::shared_ptr<LandscapeMinutePage> minutePage,
        std::shared_ptr<LandscapeKLinePage> klinePage);

    // The hint of how to turn, once a run on the minute page and once on the K-line page.
    void showTagImageView(int page);
    // The quote bar's four names: the opening price, `second`, the high and the low.
    void nameQuoteBarFigures(const char* second);
    // The stock or index quote held, on the quote bar and the landscape bar; nothing before
    // the static record and the quote are held.
    void showSecurityQuote(chart_quote_bar::Figures figures);

    // ChartScreen+ToolBar.cpp
    // The K-line page's tool bar: the period and indicator groups, then the kind's own.
    void loadToolBar();
    // Both K-line charts, portrait first; a chart not built yet is null.
    std::array<KLineChartView*, 2> klineCharts() const;
    // Both K-line charts to an indicator; a chart not built yet is passed over. Indicators are
    // computed from the bars held: nothing is asked.
    void switchIndicator(int indicator);
    // A page chosen from the function menu: shown with its dot, and remembered.
    void showMenuPage(int page);
    // The minute or K-line page chosen from the function menu, also asked for lightly, with
    // its rotation hint.
    void showMenuChartPage(int page);
    // The portrait bar with its chooser in the scroll area; the landscape bar mirrors it where
    // the landscape pair put it.
    void buildToolBarContents();
    void restoreToolBarDefaults();

    // ChartScreen+Walking.cpp
    // The request group of a page of the kind.
    ChartPage pageGroup(int page) const;
    // What the page asks for when it opens: its own group unless the kind fills it otherwise.
    virtual void requestPage(ChartPage page, const std::string& code);
    // The quote bar's walk asks for the group of the page shown.
    void stepThroughList(Step step) override;

    // A swipe that came to rest closes the group chooser.
    void pagesRested() override;

    // ChartScreen+Landscape.cpp
    PortraitViews portraitViews() const override;
    int& shownPageNumber() override;
    void showHalf(LandscapeHalf half, bool animate) override;
    void showPortraitPage(LandscapeHalf half) override;
    void refreshPage(LandscapeHalf half, bool full) override;
    void walk(Step step, LandscapeHalf half) override;
    void closeMenus() override;

    const ChartKind& chartKind;
    PortraitKLinePage* klineChartPage = nullptr;
    std::shared_ptr<MinuteInfoBarEx> minInfoBarEx;
    std::shared_ptr<UIView> IndexView;
    std::shared_ptr<IndexBarView> indexbar;
    std::unique_ptr<KLinePageToolBar> toolBar;
    std::unique_ptr<LandscapePair> landscape;
    chart_marks::RotationHint rotationHint;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientation::Portrait;
};
