#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/ViewController/CommentaryChrome.h"

#include <cstdint>
#include <memory>

class ScrollView;
class StockRelInfoView;
class UISegmentedControl;

// One real-time comment in full (`StockRelInfoView` in a scroll view), with "上一条" and
// "下一条" in the navigation bar and the index strip and tool bar below. No screen of the
// application opens it.
//
// The page stands on the first comment it hears while it stands on none (`curinfoid` 0); the
// two segments then walk the comments by id, each asking for the one before or after the
// comment shown (type 1, an id), and the page moves to a comment so asked for when it comes.
// Either segment asks only while the engine holds a current security's static record.
class StockRelInfoViewController : public ViewBaseController {
public:
    enum Segment { kPrevious = 0, kNext = 1 };
    // The comment types: 0 the newest comment, 1 the comment of an id.
    static constexpr int16_t kNewestComment = 0;
    static constexpr int16_t kCommentById = 1;

    StockRelInfoViewController();
    ~StockRelInfoViewController() override;

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double) override;
    std::vector<std::shared_ptr<UIView>> getShowViews() override;
    void removeSelfView() override;
    void btnAction(UIControl& sender) override;
    void preoperation();
    void nextoperation();

    void responseStockRelInfo(const void* marker) override;

    int32_t currentId() const { return curinfoid; }
    int32_t firstId() const { return maxid; }
    int32_t commentType() const { return infotype; }
    // For tests, the tour and the benchmark.
    StockRelInfoView& page() const { return *detailview; }
    ScrollView& scroller() const { return *scrollview; }
    UISegmentedControl& segments() const { return *segment; }
    const CommentaryChrome& chrome() const { return *chrome_; }

private:
    void segmentActionR(UIControl&);
    void resizeViews(UIInterfaceOrientation orientation);
    // A step to a neighbouring comment, `step` ids away from the one shown.
    void walk(int32_t step);
    void request(int16_t type, int32_t id) const;

    std::shared_ptr<StockRelInfoView> detailview;
    std::shared_ptr<ScrollView> scrollview;
    std::shared_ptr<UISegmentedControl> segment;
    std::unique_ptr<CommentaryChrome> chrome_;
    int32_t curinfoid = 0;
    int32_t maxid = 0;
    int32_t infotype = kNewestComment;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientation::Portrait;
};
