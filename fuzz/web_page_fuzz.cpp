// Pages as they come from the network: any bytes, read in the character set the first byte
// picks, parsed, laid out, drawn and clicked, must neither crash nor read out of bounds.
#include "Foundation/Log.h"
#include "Graphics/RecordingContext.h"
#include "Web/PageText.h"
#include "Web/WebDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Log::setSinkForTesting([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const kContentTypes[] = {"text/html", "text/html; charset=gbk",
        "text/html; charset=utf-8", "text/html; charset=big5"};
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string html = PageText::decode(bytes, kContentTypes[data[0] % 4]);
    WebDocument document(html, "http://127.0.0.1:12380/fuzz/page.html", {320, 349});
    const Size laidOut = document.layout({320, 349});
    RecordingContext recording;
    document.draw(recording, {0, 0, 320, laidOut.height < 2000 ? laidOut.height : 2000});
    document.linkAt({float(data[0] % 32) * 10.0, 20});
    document.refresh();
    return 0;
}
