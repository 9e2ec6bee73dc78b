#pragma once

#include <string>

// A failed load as the page view's delegate hears it: a domain, a code within it and a text
// for the log. Transport failures use the URL loading domain with its usual negative codes; a
// load stopped by the page machinery itself uses the frame-load domain; an HTTP error answer
// carries its status code in the HTTP domain.
struct WebError {
    static constexpr const char* kURLDomain = "NSURLErrorDomain";
    static constexpr const char* kFrameLoadDomain = "WebKitErrorDomain";
    static constexpr const char* kHTTPDomain = "HTTPErrorDomain";

    enum URLCode {
        Unknown = -1,
        Cancelled = -999,
        BadURL = -1000,
        TimedOut = -1001,
        UnsupportedURL = -1002,
        CannotFindHost = -1003,
        CannotConnectToHost = -1004,
        NetworkConnectionLost = -1005,
        HTTPTooManyRedirects = -1007,
        BadServerResponse = -1011,
        DataLengthExceedsMaximum = -1103,
        SecureConnectionFailed = -1200,
    };
    enum FrameLoadCode {
        // The load was given up because the delegate or the answer's kind stopped it midway.
        FrameLoadInterrupted = 102,
    };

    std::string domain;
    int code = 0;
    std::string description;

    static WebError url(URLCode code, std::string description);
    static WebError frameLoadInterrupted(std::string description);
    static WebError http(long status);
};
