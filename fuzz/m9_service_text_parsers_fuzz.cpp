// Any bytes handed to the readers of the service texts and the image advertisement, and to the
// XML reader the scrolling-message document is read with: the first byte picks the reader, the
// rest is the body. No reader may read outside the body or overrun a text field.
#include "FuzzEngine.h"
#include "Foundation/XmlEventReader.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextFamily.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "Util/Util.h"
#include "support/EngineInternals.h"

#include <filesystem>

namespace {

using Parse = bool (ServiceTextFamily::*)(const uint8_t*, int);

constexpr Parse kParsers[] = {
    &ServiceTextFamily::parseStockRelInfo,
    &ServiceTextFamily::parseStockRelInfoList,
    &ServiceTextFamily::parsePopMsg,
    &ServiceTextFamily::parseScrollText,
    &ServiceTextFamily::parseHomePage,
    &ServiceTextFamily::parseScrollWml,
    &ServiceTextFamily::parsePopBulletin,
    &ServiceTextFamily::parsePromptText,
    &ServiceTextFamily::parseUITextInfo,
};

// Two more choices read the advertisement with either header, one more the XML reader.
constexpr size_t kChoices = std::size(kParsers) + 3;

class Ignore : public XmlEventReader::Delegate {
public:
    void didStartElement(const std::string&, const std::vector<XmlEventReader::Attribute>&) override
    {
    }
    void foundCharacters(std::string_view) override {}
    void didEndElement(const std::string&) override {}
};

// Lists that only ever grow are emptied now and then, so a long run stays small.
void keepSmall(DataEngine& e)
{
    constexpr size_t kLimit = 4096;
    if (e.serviceTexts().realInfoList.size() > kLimit) {
        EngineInternals::serviceTexts(e).realInfoList.clear();
        EngineInternals::serviceTexts(e).curRealInfoPos = 0;
    }
    if (e.serviceTexts().scrolltext.size() > kLimit)
        EngineInternals::serviceTexts(e).scrolltext.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    DataEngine& e = fuzzEngine("m9-service-text-parsers-fuzz");
    // Without a settings file the checksum is not written, so no run waits on the disk.
    std::filesystem::remove(Util::getFilePath(UserSettingsFile::fileName));
    const size_t choice = data[0] % kChoices;
    const uint8_t* body = data + 1;
    const int length = int(size - 1);
    if (choice < std::size(kParsers)) {
        (ServiceTextFamily::of(e).*kParsers[choice])(body, length);
    } else if (choice < std::size(kParsers) + 2) {
        EngineInternals::settings(e).imageid = -1;
        ServiceTextFamily::of(e).parseImageAd(body, length, int(choice - std::size(kParsers)));
    } else {
        Ignore ignore;
        XmlEventReader(ignore).parse(std::span<const uint8_t>(body, size - 1));
    }
    keepSmall(e);
    return 0;
}
