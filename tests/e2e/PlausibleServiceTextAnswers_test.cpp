/*
 * Drives a real engine against the local quote server and checks what the service texts look like
 * once their answers are in. Each test sends a request, lets exchange() carry it to the server and
 * back, and then reads the engine's state or the files it stored. Texts with a markup of their own
 * are read the way the app reads them, through XmlEventReader or MainBGView, so that both the
 * transport and the content are tested.
 */
#include "App/MainBGView.h"
#include "Foundation/XmlEventReader.h"
#include "Market/DataProvider/PromptTextItem.h"
#include "Market/DataProvider/ScrollTextItem.h"
#include "Graphics/Surface.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "e2e/EngineOverQuoteServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PlausibleServiceTexts = EngineOverQuoteServer;

// The ticker's reading of the scrolling-message document: each "tlt" with its attributes and
// its text.
class Messages : public XmlEventReader::Delegate {
public:
    // Runs parallel to attributes: didStartElement appends one entry to both for each "tlt", so
    // the same index means the same message in either.
    std::vector<std::string> texts;
    std::vector<std::vector<XmlEventReader::Attribute>> attributes;

    void didStartElement(
        const std::string& name, const std::vector<XmlEventReader::Attribute>& list) override
    {
        if (name != "tlt")
            return;
        attributes.push_back(list);
        // The empty entry gives foundCharacters something to append to, and keeps the place of a
        // message that has no text.
        texts.emplace_back();
        inMessage_ = true;
    }
    void foundCharacters(std::string_view text) override
    {
        // Outside a message there may be no entry yet, and back() on an empty vector is undefined.
        // Appending joins text that arrives in several pieces.
        if (inMessage_)
            texts.back() += text;
    }
    // Without this, line breaks between two messages would be added to the text of the earlier
    // one.
    void didEndElement(const std::string&) override { inMessage_ = false; }

private:
    bool inMessage_ = false;
};

TEST_F(PlausibleServiceTexts, CommentaryComesAsTheNewestItemAndInPages)
{
    e->requestStockRelInfo("SH000001", 0, 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_GT(e->serviceTexts().stk_sid, 100);
    EXPECT_FALSE(e->serviceTexts().stk_scontent.empty());

    // The number of items held is also the position where the next page starts. Ten are asked for
    // and the position becomes 10, so the second call starts at 10 and reaches the total.
    e->requestStockRelInfoList("SH000001", 0, int16_t(e->serviceTexts().curRealInfoPos), 10);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->serviceTexts().curRealInfoPos, 10);
    EXPECT_EQ(
        e->serviceTexts().realInfoList.front(), e->serviceTexts().stk_scontent);  // newest first
    e->requestStockRelInfoList("SH000001", 0, int16_t(e->serviceTexts().curRealInfoPos), 10);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->serviceTexts().curRealInfoPos, e->serviceTexts().realInfoTotalNum);
    EXPECT_NE(e->serviceTexts().realInfoList.back().find("开于"),
        std::string::npos);  // the opening, oldest
}

TEST_F(PlausibleServiceTexts, ScrollingMessagesAreAWmlDocumentOfMessages)
{
    e->requestScrollWml();
    ASSERT_NO_FATAL_FAILURE(exchange());
    Messages messages;
    XmlEventReader reader(messages);
    ASSERT_TRUE(reader.parse(e->serviceTexts().scrolldata)) << reader.error();
    ASSERT_EQ(messages.texts.size(), 3u);
    // XML cannot hold a bare ampersand in text, so the plain one here shows that the reader has
    // decoded its escaped form.
    EXPECT_EQ(messages.texts[1], "期市有风险 & 投资需谨慎");
    EXPECT_EQ(messages.attributes[0],
        (std::vector<XmlEventReader::Attribute>{{"t", "0"}, {"s", "1"}, {"c", "FF0000"}}));
    EXPECT_EQ(messages.attributes[2], (std::vector<XmlEventReader::Attribute>{{"c", "FFFF00"}}));
}

TEST_F(PlausibleServiceTexts, TheInterfaceTextIsARiskNoticeCardAndItsChecksumIsStored)
{
    e->requestUITextInfo(0, 0, 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    const std::vector<std::string> card = MainBGView::parseWMLData(e->serviceTexts().uiTextString);
    EXPECT_EQ(card[0], "期货交易风险提示");
    EXPECT_NE(card[1].find("保证金"), std::string::npos);
    EXPECT_EQ(stored("user.plist")["UI_CRC"].intValue(), e->settings().nCrcText);
}

TEST_F(PlausibleServiceTexts, TheOtherTextsAreAnswered)
{
    e->requestScrollText();
    ASSERT_NO_FATAL_FAILURE(exchange());
    e->requestHomePage(1);
    ASSERT_NO_FATAL_FAILURE(exchange());
    e->requestPopBulletin(0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    e->requestPromptText();
    ASSERT_NO_FATAL_FAILURE(exchange());
    // The size is asserted, not just expected, because the next line indexes element 2 and must
    // not run on a shorter list.
    ASSERT_EQ(e->serviceTexts().scrolltext.size(), 3u);
    EXPECT_FALSE(e->serviceTexts().scrolltext[2]->text.empty());
    EXPECT_FALSE(fixedTextView(e->serviceTexts().homepagetext).empty());
    EXPECT_GT(e->serviceTexts().bultn_newid, 0);
    EXPECT_FALSE(e->serviceTexts().bultn_data.empty());
    ASSERT_EQ(e->serviceTexts().prmpt_infonum, 2);
    EXPECT_FALSE(e->serviceTexts().prompttextlist[1]->prmpt_data.empty());

    // The pop-up message is answered, though the engine's dispatch does not read it.
    e->requestPopMsg(0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->serviceTexts().popnewsid, 0);
}

TEST_F(PlausibleServiceTexts, TheAdvertisementIsAPictureForTheLaunchScreenAndStored)
{
    e->requestImageAd();
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->settings().imageid, 3);
    const std::unique_ptr<Surface> picture = Surface::decodePng(e->serviceTexts().login_image);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 280);
    EXPECT_EQ(picture->height(), 360);
    const PlistValue file = stored("ad.ad");
    ASSERT_NE(file.array(), nullptr);
    EXPECT_EQ(file.array()->size(), 2u);

    e->requestImageAd();  // the server hands out the same picture: nothing changes
    // This is a copy, taken before exchange() brings the second answer, so the check below
    // compares the bytes of the first answer with whatever is held afterwards.
    const std::vector<uint8_t> held = e->serviceTexts().login_image;
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->serviceTexts().login_image, held);
}

}  // namespace
