/*
 * Feeds arbitrary bytes to the expansion decoder as a type 2942 answer's body.
 */
#include "CompressedAnswerFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    quietDecoderReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzCompressedAnswer(2942, data, size);
}
