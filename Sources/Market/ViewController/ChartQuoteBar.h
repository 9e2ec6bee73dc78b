#pragma once

#include <string>

class DataEngine;
class MinuteInfoBarEx;
class Stkdynamic;

// What the chart screens show of the current security above their pages.
namespace chart_quote_bar {

// The figures of the quote bar's four pairs: a stock shows its turnover second, any other
// security its last close; an index shows whole-number figures.
enum class Figures { Stock, Other, Index };

// Price, change, background and arrow by the move since the last close, and the four pairs.
void fill(MinuteInfoBarEx& bar, Stkdynamic& quote, Figures figures);

// The change and the change rate as a quote bar shows them under the price, one blank apart.
std::string changeAndRate(const std::string& change, const std::string& rate);
// "name code": the name cut to the title's width, the code without its market prefix; empty
// while the engine holds no code or no name.
std::string securityTitle(const DataEngine& e);
// "name code" of any security or fund, as above.
std::string titleOf(const std::string& name, const std::string& code);
// A code without its two-letter market prefix; empty for a code no longer than the prefix.
std::string codeWithoutPrefix(const std::string& code);

}  // namespace chart_quote_bar
