/*
 * Draws the engine's list of user rights as a table, reading the list anew for each count, size
 * and drawing, so no copy of a row is kept here. A login answer or an answer without data ends in
 * a refit, which takes the new height from the current number of rights and then asks for a
 * redraw. Header and rows each work out the column width, and the two must use the same formula to
 * stay aligned.
 */
#include "Market/View/AccountInfo.h"

#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/UserPower.h"
#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"

#include <array>

namespace {

constexpr int kColumns = 4;
constexpr Gdip::TextStyle kHeaderText{.bold = true, .fontSize = 18, .verticallyCentred = true};
constexpr Gdip::TextStyle kRowText{.fontSize = 18, .verticallyCentred = true};

// May be null, so the callers test it. The engine keeps ownership; the pointer is fetched for each
// use and not stored.
UserPower* rights()
{
    return DataEngine::Instance().account().userpower.get();
}

UIColor named(const char* name)
{
    return ColorConstant::Instance().getColorWith(name).value_or(UIColor::white());
}

}  // namespace

AccountInfo::AccountInfo(const Rect& frame, ViewBaseController* controller)
    : ScrollListView(frame, controller)
{
    colcount = kColumns;
}

int AccountInfo::getDataCount() const
{
    const UserPower* power = rights();
    return power != nullptr ? power->getPowerCount() : 0;
}

const void* AccountInfo::getData() const
{
    const UserPower* power = rights();
    return power != nullptr ? &power->powerlist : nullptr;
}

Rect AccountInfo::getRealRect() const
{
    // The extra row is the header's: three rights give 30 * 4 = 120 points, none gives 30.
    return {0, 0, kWidth, double(kRowHeight * (getDataCount() + 1))};
}

void AccountInfo::drawHeadr(GraphicsContext*, const Rect& rt)
{
    static const std::array<const char*, kColumns> titles = {
        "权限名称", "开始日期", "结束日期", "是否有效"};
    // Cut to whole points: 550 / 4 gives 137, so the four columns take 548 and leave 2 at the
    // right.
    const double column = double(int(rt.width / colcount));
    const UIColor colour = named("clrListTitleText");
    for (int i = 0; i < kColumns; ++i)
        Gdip::drawStringInRect2(kHeaderText, titles[std::size_t(i)],
            {rt.x + column * i, rt.y, column, double(kRowHeight)}, TextAlignment::Left, colour);
}

void AccountInfo::drawData(GraphicsContext*, const Rect& rt)
{
    UserPower* power = rights();
    if (power == nullptr)
        return;
    const double column = double(int(rt.width / colcount));
    const UIColor text = named("clrText");
    for (int i = 0; i < power->getPowerCount(); ++i) {
        // Right 0 starts at 30, just under the header, and right 1 at 60.
        const double top = rt.y + double(kRowHeight) * (i + 1);
        const auto cell = [&](int n) {
            return Rect{rt.x + column * n, top, column, double(kRowHeight)};
        };
        Gdip::drawStringInRect2(kRowText, power->getPowerString(i), cell(0), TextAlignment::Left,
            power->getPowerColor(i));
        Gdip::drawStringInRect2(
            kRowText, power->getPowerBeginDataString(i), cell(1), TextAlignment::Left, text);
        Gdip::drawStringInRect2(
            kRowText, power->getPowerEndDataString(i), cell(2), TextAlignment::Left, text);
        Gdip::drawStringInRect2(
            kRowText, power->isPowerValid(i) ? "有效" : "无效", cell(3), TextAlignment::Left, text);
    }
}

void AccountInfo::refit()
{
    resizeTo(getRealRect());
    setNeedsDisplay();
}

// The rights come with the login answer.
void AccountInfo::responseNewMobileLogin(const void*)
{
    isnodata = false;
    refit();
}

void AccountInfo::responseNoData()
{
    // The rows are not dropped here: the size still follows whatever rights the engine holds.
    isnodata = true;
    refit();
}
