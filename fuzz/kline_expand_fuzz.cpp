/*
 * Feeds arbitrary bytes to the expansion decoder as a K-line answer's body, with its reports
 * silenced.
 */
#include "CompressedAnswerFuzz.h"
#include "Protocol/MessageType.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    quietDecoderReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzCompressedAnswer(MessageType::kKLine, data, size);
}
