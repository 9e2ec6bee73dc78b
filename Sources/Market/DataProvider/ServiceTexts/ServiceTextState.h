#pragma once

#include "Foundation/FixedText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PromptTextItem;
class ScrollTextItem;

// The texts the server publishes for the user: commentary, pop-ups, prompts, scrolling texts, the
// home-page and interface texts, and the image advertisement.
struct ServiceTextState {
    std::string stk_scontent;
    int32_t stk_sid = 0;
    std::vector<std::string> realInfoList;
    int32_t realInfoTotalNum = 0, curRealInfoPos = 0, curRealInfoId = -1;
    bool bCurRealInfoStatus = false;
    int32_t popnewsid = 0;
    std::string popnews_content;
    int32_t bultn_newid = 0;
    std::string bultn_data;
    int32_t prmpt_infonum = 0;
    std::vector<std::shared_ptr<PromptTextItem>> prompttextlist;
    std::vector<std::shared_ptr<ScrollTextItem>> scrolltext;
    FixedText<10240> homepagetext{};
    std::vector<uint8_t> scrolldata;
    std::string uiTextString, alertTipContents;
    // The advertisement's PNG bytes, empty when none is held; the advertisement view decodes
    // them. login_image_data holds the bytes received until they are stored.
    std::vector<uint8_t> login_image;
    std::vector<uint8_t> login_image_data;
};
