// The image advertisement (2902): the newest image the server hands out, kept for the launch
// screen and stored with its id in "ad.ad" so that the next start can show it at once.
#include "Market/DataProvider/ServiceTexts/ServiceTextFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Foundation/Log.h"
#include "Foundation/PngOutline.h"
#include "Market/DataProvider/DocumentPlist.h"
#include "Market/DataProvider/RequestPacket.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextFamily.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"

#include <utility>

namespace {

constexpr std::size_t kRequestRoom = 256;
constexpr const char* kAdvertFile = "ad.ad";
// The launch screen shows the advertisement 280 points wide and 360 high.
constexpr uint16_t kAdHeight = 360;
constexpr uint16_t kAdWidth = 280;

}  // namespace

void ServiceTextFacet::requestImageAd()
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kImageAd, kRequestRoom)
        .i32(e.settings().imageid == -1 ? 0 : e.settings().imageid)
        .u8(1)
        .u16(kAdHeight)
        .u16(kAdWidth)
        .send(e, 0);
}

// An id of 0 or below, or the id held, changes nothing. The id is taken only with a whole
// picture: bytes that are not leave the advertisement held, and the server's picture is asked
// for again next time. The view that shows the picture decodes it.
bool ServiceTextFamily::parseImageAd(const uint8_t* data, int length, int longHeader)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int32_t id = reader.readI32();
    if (!reader.accept(MessageType::kImageAd))
        return false;
    if (id < 1 || id == engine_.settings().imageid)
        return true;
    reader.readU8();
    const std::size_t count = longHeader ? reader.readU32() : reader.readU16();
    const std::span<const uint8_t> bytes = reader.readBytes(count);
    if (!reader.accept(MessageType::kImageAd))
        return false;
    if (!PngOutline::isWhole(bytes)) {
        hylog("image advertisement %d dropped: its %zu bytes are no whole picture", id, count);
        return false;
    }
    SettingsFamily::of(engine_).noteAdvertId(id);
    state_.login_image.assign(bytes.begin(), bytes.end());
    state_.login_image_data = state_.login_image;
    const PlistValue stored(PlistValue::Array{id, PlistValue::Data(state_.login_image_data)});
    if (!DocumentPlist::write(kAdvertFile, stored, nullptr))
        return true;
    state_.login_image_data.clear();
    hylog("ad save ok");
    return true;
}

// Hands the advertisement's picture to the view that shows it; the engine keeps no copy.
// Moved out, so the bytes go with the view's picture rather than staying held twice.
std::vector<uint8_t> ServiceTextFacet::takeAdvertisement()
{
    return std::exchange(EngineSteps::engine(*this).serviceTexts_->state_.login_image, {});
}
