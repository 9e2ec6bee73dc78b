/*
 * Checks the texts of two fund pages: the holder structure, which splits the units held between
 * institutions and individuals, and the share changes. Each share is one holder's part of the sum
 * of both, so a case sets the two counts together. The pages format dates differently, which is
 * why both items get the same day.
 */
#include "Market/DataProvider/OpenFundStructItem.h"
#include "Market/DataProvider/OpenFundSharesItem.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// With no units held at all there is no share to show, rather than a division by zero.
TEST(OpenFundStructItem, InstitutionsAndIndividualsShareTheUnitsHeld)
{
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t institutions, individuals;
        const char* institutionShare;
        const char* individualShare;
    };
    // 3000 of 4000 is 75.00. A count of 500 against -500 also sums to zero and shows dashes on
    // both sides. Twice kMost does not fit in 32 bits, so the sum has to be taken wider to give
    // 50.00.
    const Case cases[] = {
        {3000, 1000, "75.00", "25.00"},
        {0, 500, "--", "100.00"},
        {0, 0, "--", "--"},
        {500, -500, "--", "--"},
        {kMost, kMost, "50.00", "50.00"},
    };
    for (const Case& c : cases) {
        OpenFundStructItem item;
        item.fundstock = c.institutions;
        item.prvitestock = c.individuals;
        EXPECT_EQ(item.getStockPerString(), c.institutionShare)
            << c.institutions << " " << c.individuals;
        EXPECT_EQ(item.getPrivatePerString(), c.individualShare)
            << c.institutions << " " << c.individuals;
    }
}

// The share-change page shows the year without its century, the holder structure all of it.
TEST(OpenFundStructItem, DatesAndCountsAreWholeNumbers)
{
    OpenFundStructItem structure;
    structure.date = 20111231;
    structure.numstock = 0;
    structure.fundper = 18250;
    EXPECT_EQ(structure.getDateString(), "20111231");
    EXPECT_EQ(structure.getNumStockString(), "--");
    EXPECT_EQ(structure.getFundPerString(), "18250");

    OpenFundSharesItem shares;
    shares.date = 20111231;
    shares.numstock = 152340000;
    shares.fundper = 9999;
    EXPECT_EQ(shares.getDateString(), "111231");
    EXPECT_EQ(shares.getNumStockString(), "15234万");
    EXPECT_EQ(shares.getFundPerString(), "9999");
    // Never set above, so this reads the item's initial value.
    EXPECT_EQ(shares.getFundStockString(), "--");
    // Without a date this page shows an empty text, not the dashes used for a missing count.
    shares.date = 0;
    EXPECT_EQ(shares.getDateString(), "");
}

}  // namespace
