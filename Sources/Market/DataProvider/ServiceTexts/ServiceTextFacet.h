#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ServiceTextState;

// The service texts' part of the engine's face: their requests, the reader of the texts held,
// the commands that change them and the image advertisement. DataEngine derives from it, so
// screens ask the engine itself; the bodies are with the family's parsers in
// DataEngine+ServiceTexts.cpp and DataEngine+ImageAd.cpp.
class ServiceTextFacet {
public:
    // ---- Service texts (DataEngine+ServiceTexts.cpp) ----
    void requestStockRelInfo(std::string_view code, int16_t type, int32_t idd);
    void requestStockRelInfoList(std::string_view code, int16_t type, int16_t wPos, int16_t wNum);
    void requestPopMsg(int32_t id);
    void requestPopBulletin(int32_t id);
    void requestPromptText();
    void requestScrollText();
    void requestHomePage(int value);
    void requestScrollWml();
    void requestUITextInfo(int16_t first, int16_t crcText, int kind);
    const ServiceTextState& serviceTexts() const;
    bool renewCommentaryList(bool trading);
    void noteCommentaryShown();
    void keepRiskNotice(std::string notice);

    // ---- The image advertisement (DataEngine+ImageAd.cpp) ----
    void requestImageAd();
    std::vector<uint8_t> takeAdvertisement();

protected:
    ServiceTextFacet() = default;
    ~ServiceTextFacet() = default;
};
