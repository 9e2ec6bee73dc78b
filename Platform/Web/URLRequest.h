#pragma once

#include <string>
#include <string_view>

// What a page view is asked to load: an absolute address and how long its answer may take.
struct URLRequest {
    static constexpr double kDefaultTimeout = 60;

    std::string url;
    double timeoutInterval = kDefaultTimeout;

    // The request of an address typed or built as text: escaped as UTF-8 first.
    static URLRequest withAddress(
        std::string_view address, double timeoutInterval = kDefaultTimeout);

    bool operator==(const URLRequest&) const = default;
};
