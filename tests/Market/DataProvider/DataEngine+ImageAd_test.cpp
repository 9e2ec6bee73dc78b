/*
 * Sends advertisement answers to ServiceTextFamily::parseImageAd and follows the picture into
 * memory, into the file ad.ad and into the next engine instance. The id ties these together: it
 * decides whether an answer is newer, is stored next to the picture and is sent with the next
 * request. The parser's result tells whether the body was well formed, not whether anything
 * changed, so an old id still gives true.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Foundation/FileIO.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextFamily.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/ServiceTextAnswers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Bytes = std::vector<uint8_t>;

class ImageAd : public OfflineEngineTest {
protected:
    bool parse(const Bytes& body, int longHeader = 0)
    {
        return ServiceTextFamily::of(*e).parseImageAd(body.data(), int(body.size()), longHeader);
    }
    std::string storedFile() const
    {
        // A missing file reads as an empty string, so comparisons against this need a file stored
        // beforehand.
        const std::optional<std::string> bytes = FileIO::read(path("ad.ad"));
        return bytes.value_or("");
    }
};

const Bytes kPng = advertisementPng(6, 4);

// An answer with the image count 16 bits wide (short header) or 32 bits (long header).
Bytes answer(int32_t id, const Bytes& image, bool longHeader = false, int64_t count = -1)
{
    AnswerBody body;
    body.i32(id).i8(0x55);
    // A negative count means the real image size; the tests pass another value to make the stated
    // count disagree with the bytes that follow.
    const int64_t n = count < 0 ? int64_t(image.size()) : count;
    if (longHeader)
        body.i32(int32_t(n));
    else
        body.i16(int16_t(uint16_t(n)));
    Bytes bytes = body.bytes();
    bytes.insert(bytes.end(), image.begin(), image.end());
    return bytes;
}

TEST_F(ImageAd, ANewImageIsKeptAndStoredWithItsId)
{
    for (const bool longHeader : {false, true}) {
        // The second round needs a higher id than the first, or its answer would be ignored as
        // already held.
        const int32_t id = longHeader ? 8 : 7;
        ASSERT_TRUE(parse(answer(id, kPng, longHeader), longHeader)) << longHeader;
        EXPECT_EQ(e->settings().imageid, id);
        EXPECT_EQ(e->serviceTexts().login_image, kPng);
        EXPECT_TRUE(e->serviceTexts().login_image_data.empty());  // saved
        const PlistValue file = stored("ad.ad");
        ASSERT_NE(file.array(), nullptr);
        // The file is a list of two: the id first, then the raw image bytes.
        ASSERT_EQ(file.array()->size(), 2u);
        EXPECT_EQ(file.array()->at(0).intValue(), id);
        EXPECT_EQ(*file.array()->at(1).data(), kPng);
    }
}

TEST_F(ImageAd, OldOrInvalidIdsChangeNothing)
{
    ASSERT_TRUE(parse(answer(7, kPng)));
    const std::string file = storedFile();
    const Bytes image = e->serviceTexts().login_image;
    // The id already held, zero and a negative one. The image sent along is a different one, so
    // taking it by mistake would show.
    for (const int32_t id : {7, 0, -3}) {
        EXPECT_TRUE(parse(answer(id, advertisementPng(2, 2)))) << id;
        EXPECT_EQ(e->settings().imageid, 7);
        EXPECT_EQ(e->serviceTexts().login_image, image);
        EXPECT_EQ(storedFile(), file);
    }
}

// The picture and its id are taken only when the bytes are a whole PNG, so the server's picture
// is asked for again and the one held stays on show.
TEST_F(ImageAd, BytesThatAreNoWholePictureKeepTheAdvertisementHeld)
{
    ASSERT_TRUE(parse(answer(7, kPng)));
    const std::string file = storedFile();
    const Bytes image = e->serviceTexts().login_image;
    Bytes broken = kPng;
    broken.resize(broken.size() / 2);
    EXPECT_FALSE(parse(answer(9, broken)));
    EXPECT_FALSE(parse(answer(9, {1, 2, 3})));
    Bytes garbled = kPng;
    // One flipped bit in the middle keeps both length and signature intact, so only a check of the
    // PNG's content can notice it.
    garbled[garbled.size() / 2] ^= 0x10;
    EXPECT_FALSE(parse(answer(9, garbled)));
    EXPECT_EQ(e->settings().imageid, 7);
    EXPECT_EQ(e->serviceTexts().login_image, image);
    EXPECT_EQ(storedFile(), file);

    e->requestImageAd();
    const std::vector<Bytes> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    // Type 0x0B56 (2902) with 9 bytes of body, which start with the id as 32 bits. It is the 7
    // still held, not the 9 of the refused answers.
    EXPECT_EQ(Bytes(sent[0].begin() + 1, sent[0].end()),
        (Bytes{0x56, 0x0B, 0, 0, 9, 0, 7, 0, 0, 0, 1, 0x68, 0x01, 0x18, 0x01}));
}

TEST_F(ImageAd, CutAnswersAndCountsPastTheBodyAreRefused)
{
    for (const bool longHeader : {false, true}) {
        const Bytes whole = answer(5, kPng, longHeader);
        // Covers cuts inside the fields as well as inside the image, including an answer that ends
        // right after the count.
        for (size_t cut = 0; cut < whole.size(); ++cut)
            EXPECT_FALSE(
                parse(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut)), longHeader))
                << cut;
        EXPECT_FALSE(parse(answer(5, kPng, longHeader, int64_t(kPng.size()) + 1), longHeader));
        // As a signed 32-bit number this count is -1, so it must be refused as negative or as far
        // too large.
        EXPECT_FALSE(parse(answer(5, kPng, true, 0xFFFFFFFFll), 1));
    }
    EXPECT_EQ(e->settings().imageid, -1);
    EXPECT_TRUE(e->serviceTexts().login_image.empty());
    EXPECT_FALSE(std::filesystem::exists(path("ad.ad")));
}

TEST_F(ImageAd, WithoutAStoredAdvertisementTheRequestAsksFromIdZero)
{
    EXPECT_EQ(e->settings().imageid, -1);
    EXPECT_TRUE(e->serviceTexts().login_image.empty());
    e->requestImageAd();
    const std::vector<Bytes> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    // The unset id -1 is sent as 0, not as FF FF FF FF.
    EXPECT_EQ(Bytes(sent[0].begin() + 1, sent[0].end()),
        (Bytes{0x56, 0x0B, 0, 0, 9, 0, 0, 0, 0, 0, 1, 0x68, 0x01, 0x18, 0x01}));
}

TEST_F(ImageAd, TheNextStartShowsTheStoredAdvertisement)
{
    ASSERT_TRUE(parse(answer(7, kPng)));
    // Nothing in memory survives this, so the id and picture checked below can only come from the
    // stored file.
    DataEngine::destroyInstance();
    DataEngine& next = DataEngine::Instance();
    EXPECT_EQ(next.settings().imageid, 7);
    EXPECT_EQ(next.serviceTexts().login_image, kPng);
    // The fixture's pointer still refers to the destroyed engine and has to follow the new one
    // before anything uses it again.
    e = &next;
}

}  // namespace
