#pragma once

#include "Web/WebError.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// One HTTP(S) GET. Redirects are not followed here: the answer carries the next address, so
// the page view can ask its delegate about every hop.
struct HttpRequest {
    static constexpr size_t kDefaultMaxBytes = 8 * 1024 * 1024;

    std::string url;
    double timeout = 60;
    // A longer answer fails with DataLengthExceedsMaximum instead of growing without end.
    size_t maxBytes = kDefaultMaxBytes;
};

struct HttpResponse {
    std::optional<WebError> error;  // transport failure; then the rest is empty
    long status = 0;
    std::string url;               // the address answered
    std::string contentType;       // the header's value as sent
    std::string redirectLocation;  // absolute, for a 3xx with a Location
    std::string body;              // decoded from gzip or deflate
};

// A transfer under way; cancel() from the main thread means its completion is never called.
class HttpTransfer {
public:
    void cancel();
    bool isCancelled() const { return cancelled_.load(); }

private:
    friend class HttpSession;
    std::atomic<bool> cancelled_ = false;
    std::function<void()> wake_;
};

// The page views' transfers, all run by one thread over a libcurl multi handle: cookies are
// shared by every page for the life of the program, the proxy is the one the quote connection
// uses (http_proxy), and only http and https are spoken, redirects included. Completions are
// posted to the main run loop.
class HttpSession {
public:
    using Completion = std::function<void(HttpResponse)>;

    static HttpSession& shared();
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // The completion runs on the main run loop, unless the target has died or the transfer was
    // cancelled by then.
    std::shared_ptr<HttpTransfer> start(
        HttpRequest request, std::weak_ptr<const void> target, Completion completion);

private:
    struct Job;

    HttpSession();
    void run();
    // Hands over what start() queued; false once the session is stopping.
    bool takeQueued(std::vector<std::unique_ptr<Job>>& jobs);
    // False when no transfer could be made (libcurl could not be loaded).
    bool begin(Job& job);
    void finish(Job& job, CURLcode result);
    static size_t appendBody(char* data, size_t size, size_t count, void* job);

    std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> queued_;
    bool stopping_ = false;
    CURLM* multi_ = nullptr;
    CURLSH* share_ = nullptr;  // the cookies
    std::thread thread_;
};
