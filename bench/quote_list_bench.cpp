// The quote list screen at 320 x 480: a full frame of the ranking with 20 rows (goal under
// 2 ms), and one list refresh from the answer to the drawn frame with the 20 visible rows
// (parse, rows of the user's fifteen columns, layout, table reload and the frame).

#include "EngineFullFrame.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/View/StockListView.h"
#include "Market/ViewController/StockListViewController.h"
#include "UIKit/UINavigationController.h"
#include "quote-server/answers/AnswerBody.h"
#include "support/EngineInternals.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int16_t kRankingList = 0;
constexpr int kRows = 20;
constexpr int kTotal = 1130;
// The ranking's default mask: volume, last trade, ratio, turnover, rise speed, order ratio,
// bulletins, valuation.
constexpr uint16_t kMask = 509;

std::vector<uint8_t> listAnswer(int generation)
{
    AnswerBody body;
    body.i16(kRankingList).i16(int16_t(kMask)).i16(kTotal).i16(kRows);
    for (int n = 0; n < kRows; ++n) {
        body.text("SH" + std::to_string(600000 + n)).text("股票" + std::to_string(n)).i8(2).i8(3);
        const int32_t close = 1000 + n * 13;
        const int32_t price = close + (n + generation) % 41 - 20;
        body.i32(close).i32(close + 3).i32(price).i32(price + 9).i32(price - 7).i32(35120 + n);
        body.i16(100).i32(123456 + n * 7 + generation);   // 0x0001 unit, volume
        body.i32(200 + n);                                // 0x0004 last trade
        body.i16(int16_t(80 + n)).i16(int16_t(300 + n));  // 0x0008 ratio, 0x0010 turnover
        body.i16(int16_t(n - 10))
            .i16(int16_t(1500 - n * 90));  // 0x0020 rise speed, 0x0040 order ratio
        body.i8(int8_t(n % 3));            // 0x0080 bulletins
        body.i32(1500 + n).i32(210 + n);   // 0x0100 valuation
    }
    return body.bytes();
}

struct Scene {
    explicit Scene(UIWindow& window)
    {
        screen->setMenuType(1001);
        screen->setListType(kRankingList);
        screen->setResetStatusType(1);
        window.setRootViewController(std::make_shared<UINavigationController>(screen));
        RunLoop::main().runPending();
        EngineInternals::quoteLists(DataEngine::Instance()).list = {
            kRankingList, kMask, 1, 0, 0, kRows, 0};
        answer(0);
    }
    void answer(int generation)
    {
        DataEngine& engine = DataEngine::Instance();
        const std::vector<uint8_t> body = listAnswer(generation);
        QuoteListFamily::of(engine).parseStockList(body.data(), int(body.size()), 0);
        screen->listView().responseList(0);
        screen->responseList(0);
        RunLoop::main().runPending();
    }

    std::shared_ptr<StockListViewController> screen = std::make_shared<StockListViewController>();
};

void BM_QuoteListScreenFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) { static_cast<void>(Scene(window)); });
}
BENCHMARK(BM_QuoteListScreenFrame)->Unit(benchmark::kMillisecond);

void BM_QuoteListRefresh(benchmark::State& state)
{
    EngineFolder engine;
    FrameWindow frame;
    Scene scene(*frame.window);
    FrameRenderer renderer;
    renderer.render();
    int generation = 0;
    for (auto _ : state) {
        scene.answer(++generation);
        renderer.render();
    }
}
BENCHMARK(BM_QuoteListRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
