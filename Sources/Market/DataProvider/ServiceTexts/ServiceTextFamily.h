#pragma once

#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"

#include <cstdint>

class DataEngine;

// The service-text family as the engine holds it: the texts the server publishes and the image
// advertisement, written by the family's parsers and the engine's service-text commands. Screens
// read it through DataEngine::serviceTexts(); tests set it through EngineInternals. A text longer
// than its field is cut after the last whole UTF-8 character that fits (the reading goes on after
// the whole string); a text that is not UTF-8 is kept as empty.
class ServiceTextFamily {
public:
    // The engine: the advertisement's id and the interface text's checksum are settings.
    explicit ServiceTextFamily(DataEngine& engine)
        : engine_(engine)
    {
    }
    ServiceTextFamily(const ServiceTextFamily&) = delete;
    ServiceTextFamily& operator=(const ServiceTextFamily&) = delete;

    // The engine's family, for the dispatch's rows.
    static ServiceTextFamily& of(DataEngine& e);

    const ServiceTextState& state() const { return state_; }

    // The commentary item's text is kept in up to 24639 bytes; a body of 4 bytes or less leaves
    // the item held as it is.
    bool parseStockRelInfo(const uint8_t* data, int length);
    // Only a page that starts at curRealInfoPos is appended to realInfoList (at most 1023 bytes
    // an item), as far as the body goes.
    bool parseStockRelInfoList(const uint8_t* data, int length);
    // The pop-up message, the pop-up bulletin and the prompt texts, each text at most 2047 bytes.
    bool parsePopMsg(const uint8_t* data, int length);
    bool parsePopBulletin(const uint8_t* data, int length);
    bool parsePromptText(const uint8_t* data, int length);
    // Scrolling texts (at most 999 bytes each) are appended to scrolltext.
    bool parseScrollText(const uint8_t* data, int length);
    // The home-page text: the body up to its first zero byte, cut to fit homepagetext.
    bool parseHomePage(const uint8_t* data, int length);
    // The scrolling-message document, kept as received in scrolldata.
    bool parseScrollWml(const uint8_t* data, int length);
    // The interface text (at most 2047 bytes) with its checksum, which is also stored as UI_CRC
    // in user.plist when that file can be read; a failed write is logged and the texts are kept.
    bool parseUITextInfo(const uint8_t* data, int length);
    // The image advertisement of a new id: the answer's image count is 32 bits wide when it came
    // with the long header (longHeader 1). A whole PNG becomes login_image and is stored with
    // its id in "ad.ad"; anything else is dropped with its id, so it is asked for again, and the
    // advertisement held stays.
    bool parseImageAd(const uint8_t* data, int length, int longHeader);

private:
    DataEngine& engine_;
    ServiceTextState state_;
    friend struct EngineInternals;
    // The engine's service-text commands and the stored advertisement it loads.
    friend class DataEngine;
    friend class ServiceTextFacet;
};
