#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the record accessors share beyond Util's formatters: the named and grey colours, the
// change and change-rate texts of a price against its reference, and arithmetic on raw fields
// that neither wraps into undefined behaviour nor turns a garbled value into an infinity.
class RecordFormat {
public:
    RecordFormat() = delete;

    // The colour of the table entry; keys are the fixed names the accessors use.
    static UIColor namedColor(std::string_view key);
    // The platform's grey, shown for an unchanged or missing price.
    static constexpr UIColor kGrey{0.5f, 0.5f, 0.5f, 1.0f};
    // Grey for a missing or unchanged price, else the strong rise or fall colour.
    static UIColor exColor(int32_t price, int32_t reference);

    // a - b as the 32-bit fields hold it, wrapping instead of overflowing.
    static int32_t difference(int32_t a, int32_t b);
    // The value truncated toward zero, held within the 32-bit range (not a number gives 0).
    static int32_t truncated(double value);

    // (price - reference) / reference, or 0 when there is no positive reference or no price.
    static float changeRatio(int32_t price, int32_t reference);
    // The change rate: "--" without a price, "0.00%" unchanged, else the ratio as a percentage.
    static std::string changeRateText(int32_t price, int32_t reference, float ratio);
    // The change: "--" without a price, "0.00" unchanged, else the difference as a price of
    // width 6.
    static std::string changeText(int32_t price, int32_t reference, int32_t change, int dig);
    // The amplitude |high - low| / low as a percentage without unit; "--" without a low.
    static std::string amplitudeText(int32_t high, int32_t low);
    // "+" before the text of a rise.
    static std::string signedText(const std::string& text, int32_t price, int32_t reference);
    // A price of the current security, in its width and digits.
    static std::string currentPrice(int32_t price);
    // The rise, fall or flat colour of a price against the previous close of the dynamic quote
    // held (0 while none is held).
    static UIColor againstLastClose(int32_t price);
    // HHMM as "HH:MM".
    static std::string timeText(int32_t hhmm);
    // The text of Util::FromInteger without its first two characters (YYMMDD of a YYYYMMDD
    // date); empty for a text of two characters or fewer, "--" included.
    static std::string withoutCentury(int32_t date);
};
