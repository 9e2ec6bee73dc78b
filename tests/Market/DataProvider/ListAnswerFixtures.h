/*
 * Builds quote-list answers: a header, then one market or sector row for each Row, chosen by the
 * list id. Both kinds begin with the same head, and the mask decides which column groups follow. A
 * group that is left out takes no bytes, so a reader must test the same bits in the same order to
 * stay aligned. The row helpers make rows with distinct codes and collect those codes in order,
 * for comparing with what a list holds.
 */
#pragma once

#include "Protocol/QuoteList.h"
#include "quote-server/answers/AnswerBody.h"

#include <cstdint>
#include <string>
#include <vector>

// Quote-list answer bodies (2955), written group by group as the column mask lays a row out.
namespace ListAnswerFixtures {

// The numeric defaults all differ, so a column read from the wrong place shows up as a wrong
// value. Several are negative, and some do not fit in 16 bits.
struct Row {
    std::string code = "SH600000";
    std::string name = "浦发银行";
    int8_t digits = 2, kind = 3;
    int32_t lastclose = 812, open = 815, price = 830, high = 842, low = 806, amount = 35120;
    int16_t pid = 0;  // written only in the sector index list (105)
    int16_t unit = 100;
    int32_t vol = 123456, sellvol = 54321, xs = 77;
    int16_t ratio = -123, hs = 456, speedUp = -78, wb = 1834;
    int8_t bulletins = -2;
    int32_t pe = 40000, pb = 12345, sellone = 27, buyone = 11;
    int32_t zf7 = -1500, hs7 = 2400, zf30 = 3300, hs30 = 9600;
    int16_t ddx = -321, ddy = 222;
    int32_t ddz = -70000, ddx60 = 80000, ddy60 = -90000;
    int8_t redDays = 7, redRun = -3;
};

inline void head(AnswerBody& body, const Row& r)
{
    body.text(r.code).text(r.name).i8(r.digits).i8(r.kind);
    body.i32(r.lastclose).i32(r.open).i32(r.price).i32(r.high).i32(r.low).i32(r.amount);
}

inline void marketRow(AnswerBody& body, const Row& r, int16_t list, uint16_t mask)
{
    head(body, r);
    // This field depends on the list id and not on the mask. It moves each later column of the row
    // by two bytes.
    if (list == QuoteList::kSectorIndexes)
        body.i16(r.pid);
    if (mask & QuoteList::kVolume)
        body.i16(r.unit).i32(r.vol);
    if (mask & QuoteList::kSellVolume)
        body.i32(r.sellvol);
    if (mask & QuoteList::kLastTrade)
        body.i32(r.xs);
    if (mask & QuoteList::kVolumeRatio)
        body.i16(r.ratio);
    if (mask & QuoteList::kTurnover)
        body.i16(r.hs);
    if (mask & QuoteList::kRiseSpeed)
        body.i16(r.speedUp);
    if (mask & QuoteList::kOrderRatio)
        body.i16(r.wb);
    if (mask & QuoteList::kBulletins)
        body.i8(r.bulletins);
    if (mask & QuoteList::kValuation)
        body.i32(r.pe).i32(r.pb);
    if (mask & QuoteList::kBestOrders)
        body.i32(r.sellone).i32(r.buyone);
    if (mask & QuoteList::kStage)
        body.i32(r.zf7).i32(r.hs7).i32(r.zf30).i32(r.hs30);
    // The widths are mixed: two 16-bit values, three 32-bit ones and two single bytes, 18 bytes in
    // all.
    if (mask & QuoteList::kDDE)
        body.i16(r.ddx).i16(r.ddy).i32(r.ddz).i32(r.ddx60).i32(r.ddy60).i8(r.redDays).i8(r.redRun);
}

// Only two mask bits add columns to a sector row. Other bits may be set in the header's mask but
// put nothing in the row.
inline void sectorRow(AnswerBody& body, const Row& r, uint16_t mask)
{
    head(body, r);
    if (mask & QuoteList::kVolume)
        body.i16(r.unit).i32(r.vol);
    if (mask & QuoteList::kBulletins)
        body.i8(r.bulletins);
}

// A list answer: list id, mask, total, row count, then the rows the list id calls for.
inline std::vector<uint8_t> list(
    int16_t id, uint16_t mask, int16_t total, const std::vector<Row>& rows)
{
    AnswerBody body;
    // The total is independent of the number of rows written, so a test can send part of a longer
    // list.
    body.i16(id).i16(int16_t(mask)).i16(total).i16(int16_t(rows.size()));
    for (const Row& r : rows) {
        if (id > QuoteList::kLastMarketList)
            sectorRow(body, r, mask);
        else
            marketRow(body, r, id, mask);
    }
    return body.bytes();
}

// Rows of the codes SH600001, SH600002 ... in order.
inline std::vector<Row> numbered(int count, int first = 1)
{
    // The count must not be negative, because the cast would turn it into a huge size.
    std::vector<Row> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // numbered(2, 5) gives SH600005 and SH600006, so successive pages can be made without
        // repeating a code.
        std::string digits = std::to_string(600000 + first + i);
        rows[size_t(i)].code = "SH" + digits;
        rows[size_t(i)].name = "股" + digits;
    }
    return rows;
}

inline std::vector<std::string> codesOf(const std::vector<Row>& rows)
{
    std::vector<std::string> codes;
    for (const Row& r : rows)
        codes.push_back(r.code);
    return codes;
}

}  // namespace ListAnswerFixtures
