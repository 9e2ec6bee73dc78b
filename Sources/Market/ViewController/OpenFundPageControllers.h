#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/View/OpenFundPageGrids.h"

#include <memory>

// The screens of the fund chart screen's table pages: each holds one page grid, filling its
// screen below the navigation bar; the fund chart screen places their views in its pages,
// asks for their data and resets them.
template <typename Grid> class OpenFundGridPageController : public ViewBaseController {
public:
    void loadSelfView() override;
    // The grid, made with the screen's view.
    Grid& grid() { return (void)view(), *grid_; }

protected:
    explicit OpenFundGridPageController(const char* pageTitle)
        : pageTitle_(pageTitle)
    {
    }

private:
    const char* pageTitle_;
    std::shared_ptr<Grid> grid_;
};

class OpenFundHolderStockViewController
    : public OpenFundGridPageController<OpenFundHolderStockView> {
public:
    OpenFundHolderStockViewController()
        : OpenFundGridPageController("持股信息")
    {
    }
};

class OpenFundSharesViewController : public OpenFundGridPageController<OpenFundSharesView> {
public:
    OpenFundSharesViewController()
        : OpenFundGridPageController("份额变动")
    {
    }
};

class OpenFundStructViewController : public OpenFundGridPageController<OpenFundStructView> {
public:
    OpenFundStructViewController()
        : OpenFundGridPageController("持股人结构")
    {
    }
};
