#pragma once

#include "Protocol/Frame.h"

// One request as the quote server cut it from the stream: the 7-byte header's fields and the body.
using QuoteRequest = Frame;
