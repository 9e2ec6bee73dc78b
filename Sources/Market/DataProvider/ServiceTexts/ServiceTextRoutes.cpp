// The rows of the dispatch table for the answers this family reads: the service texts: scrolling
// texts, bulletins, prompts, related information and the image advertisement.
#include "Market/DataProvider/Dispatch/AnswerRoute.h"

#include "Protocol/MessageType.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextFamily.h"

using namespace AnswerRouting;

namespace {

// The related-information answers tell their receivers which request they answer.
const char* relatedInfoMarker(const Answer& a)
{
    static const char kFirst = '#';
    static const char kOther = '$';
    return a.tagType == 0 ? &kFirst : &kOther;
}

// clang-format off
const AnswerRoute kRoutes[] = {
    {MessageType::kStockRelInfo, Plain, 0, body<&ServiceTextFamily::parseStockRelInfo>,
     [](DataEngine& e, const Answer& a) { e.observer->fireStockRelInfo(relatedInfoMarker(a)); }, "--解析个股相关信息--"},
    {MessageType::kStockRelInfoList, NoDataWhenEmpty, 0, body<&ServiceTextFamily::parseStockRelInfoList>,
     [](DataEngine& e, const Answer& a) { e.observer->fireStockRelInfoList(relatedInfoMarker(a)); }, "--解析个股相关信息集合--"},
    // Image advertisement: parseImageAd with 1 for a long header, else 0.
    {MessageType::kImageAd, Plain, 0,
     [](DataEngine& e, const Answer& a) { return ServiceTextFamily::of(e).parseImageAd(a.data(), a.length(), a.longHeader() ? 1 : 0); },
     with0<&O::fireImageAd>, "--解析图片广告--"},
    {MessageType::kScrollText, Plain, 0, body<&ServiceTextFamily::parseScrollText>, with0<&O::fireScrollText>, "--取滚动文本--"},
    {MessageType::kHomePage, Plain, 0, body<&ServiceTextFamily::parseHomePage>, with0<&O::fireHomePage>, "--请求首页资讯--"},
    {MessageType::kScrollWml, Plain, 0, body<&ServiceTextFamily::parseScrollWml>, with0<&O::fireScrollWML>, "--解析滚动wml数据--"},
    {MessageType::kBulletin, Plain, 0, body<&ServiceTextFamily::parsePopBulletin>, with0<&O::fireBulletin>, "--解析弹出公告数据--"},
    {MessageType::kPromptText, Plain, 0, body<&ServiceTextFamily::parsePromptText>, with0<&O::firePrompt>, "--解析提示文字信息--"},
    {MessageType::kUITextInfo, Plain, 0, body<&ServiceTextFamily::parseUITextInfo>, withKind<&O::fireUITextInfo>, "--请求UI界面文字信息--"},
};
// clang-format on

}  // namespace

std::span<const AnswerRoute> AnswerRouting::serviceTextRoutes()
{
    return kRoutes;
}
