#include "quote-server/RequestCutter.h"

#include <gtest/gtest.h>

namespace {

// tag 0x41, type 2201, attributes 2, body "abc"; then tag 0x7B, type 2963, empty body.
const std::vector<uint8_t> kTwoRequests = {0x41, 0x99, 0x08, 0x02, 0x00, 0x03, 0x00, 'a', 'b', 'c',
    0x7B, 0x93, 0x0B, 0x00, 0x00, 0x00, 0x00};

std::vector<QuoteRequest> cutAll(RequestCutter& cutter)
{
    std::vector<QuoteRequest> requests;
    while (auto request = cutter.next())
        requests.push_back(std::move(*request));
    return requests;
}

}  // namespace

// Wherever the stream is split, header or body, the same two requests come out, and none early.
TEST(RequestCutter, CutsTheSameRequestsWhereverTheBytesAreSplit)
{
    for (size_t split = 0; split <= kTwoRequests.size(); ++split) {
        SCOPED_TRACE(split);
        RequestCutter cutter;
        cutter.append(kTwoRequests.data(), split);
        std::vector<QuoteRequest> requests = cutAll(cutter);
        EXPECT_EQ(requests.size(), split < 10 ? 0u : split < 17 ? 1u : 2u);
        cutter.append(kTwoRequests.data() + split, kTwoRequests.size() - split);
        for (QuoteRequest& request : cutAll(cutter))
            requests.push_back(std::move(request));

        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].tag, 0x41);
        EXPECT_EQ(requests[0].type, 2201);
        EXPECT_EQ(requests[0].attributes, 2);
        EXPECT_EQ(requests[0].body, (std::vector<uint8_t>{'a', 'b', 'c'}));
        EXPECT_EQ(requests[1].tag, 0x7B);
        EXPECT_EQ(requests[1].type, 2963);
        EXPECT_TRUE(requests[1].body.empty());
    }
}
