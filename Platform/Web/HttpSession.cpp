/*
 * Carries a request from the caller's thread to one libcurl thread and its answer back to the main
 * run loop. start() wraps the request in a Job and queues it; run() takes the queue, begin() gives
 * the Job an easy handle on multi_, appendBody() gathers the body and finish() posts the response.
 * The queue and stopping_ are shared under mutex_, while cancelling goes through the transfer's
 * atomic flag. New work, a cancel and the session's end each call curl_multi_wakeup() to cut the
 * thread's poll short.
 */
#include "Web/HttpSession.h"

#include "Foundation/Device.h"
#include "Foundation/Log.h"
#include "Foundation/RunLoop.h"
#include "Web/URL.h"

#include <algorithm>

// Must stay at one address while its handle lives, because libcurl keeps raw pointers to the Job
// and its errorText. Holding it by unique_ptr lets the vectors move their elements freely.
struct HttpSession::Job {
    HttpRequest request;
    std::shared_ptr<HttpTransfer> transfer;
    std::weak_ptr<const void> target;
    Completion completion;
    std::optional<HttpProxySettings>
        proxy;  // read on the main thread, where the environment changes
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Job()
    {
        // Members are destroyed after this body, so the handle goes before the buffers it points
        // to.
        if (easy != nullptr)
            curl_easy_cleanup(easy);
    }
};

namespace {

// The longest wait between rounds of run(); sockets, libcurl's timers and wakeups end it sooner.
// Without the library the poll sleeps this long, so the loop does not spin.
constexpr int kPollMilliseconds = 500;
constexpr const char* kUserAgent = "Mozilla/5.0 (Linux; Mobile) hongyue/" HONGYUE_BUNDLE_VERSION;

WebError transportError(CURLcode result, bool tooLarge, const char* detail)
{
    const std::string text = *detail != '\0' ? detail : curl_easy_strerror(result);
    // Tested before the switch because a stop by appendBody() arrives as a write error, which
    // would otherwise come out as Unknown.
    if (tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return WebError::url(
            WebError::DataLengthExceedsMaximum, "the answer is larger than allowed");
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT: return WebError::url(WebError::TimedOut, text);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return WebError::url(WebError::CannotFindHost, text);
    case CURLE_COULDNT_CONNECT: return WebError::url(WebError::CannotConnectToHost, text);
    case CURLE_UNSUPPORTED_PROTOCOL: return WebError::url(WebError::UnsupportedURL, text);
    case CURLE_URL_MALFORMAT: return WebError::url(WebError::BadURL, text);
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE: return WebError::url(WebError::NetworkConnectionLost, text);
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WEIRD_SERVER_REPLY: return WebError::url(WebError::BadServerResponse, text);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return WebError::url(WebError::SecureConnectionFailed, text);
    default: return WebError::url(WebError::Unknown, text);
    }
}

std::string infoText(CURL* easy, CURLINFO info)
{
    char* value = nullptr;
    // The text belongs to the handle, so it is copied; a null value, as for an answer without a
    // Content-Type, becomes an empty string.
    return curl_easy_getinfo(easy, info, &value) == CURLE_OK && value != nullptr
        ? std::string(value)
        : std::string();
}

void setProxy(CURL* easy, const std::optional<HttpProxySettings>& proxy)
{
    // The proxy the quote connection tunnels through, tunnelled the same way (CONNECT) for every
    // address; none means none, whatever else the environment says.
    if (!proxy) {
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_PROXY, proxy->host.c_str());
    curl_easy_setopt(easy, CURLOPT_PROXYPORT, long(proxy->port));
    curl_easy_setopt(easy, CURLOPT_HTTPPROXYTUNNEL, 1L);
    if (!proxy->user.empty()) {
        curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, proxy->user.c_str());
        curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, proxy->password.c_str());
    }
}

}  // namespace

size_t HttpSession::appendBody(char* data, size_t size, size_t count, void* user)
{
    auto* job = static_cast<Job*>(user);
    const size_t length = size * count;
    // Counts bytes after decoding, so a small compressed answer that unpacks beyond the limit is
    // stopped too. With maxBytes 1000 and 900 bytes held, a chunk of 100 fits and one of 101 ends
    // the transfer.
    if (job->body.size() + length > job->request.maxBytes) {
        job->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    job->body.append(data, length);
    return length;
}

void HttpTransfer::cancel()
{
    // The flag is set before the wakeup, so the round of run() that it triggers finds the transfer
    // cancelled and drops it.
    cancelled_ = true;
    if (wake_)
        wake_();
}

HttpSession& HttpSession::shared()
{
    static HttpSession session;
    return session;
}

HttpSession::HttpSession()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    share_ = curl_share_init();
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    // Started last, since run() uses multi_ and share_ at once.
    thread_ = std::thread([this] { run(); });
}

HttpSession::~HttpSession()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    // run() has released every active handle by the time it returns; only then may the multi
    // handle and the cookie share they used be cleaned up.
    thread_.join();
    curl_multi_cleanup(multi_);
    curl_share_cleanup(share_);
}

std::shared_ptr<HttpTransfer> HttpSession::start(
    HttpRequest request, std::weak_ptr<const void> target, Completion completion)
{
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->transfer = std::make_shared<HttpTransfer>();
    job->transfer->wake_ = [multi = multi_] { curl_multi_wakeup(multi); };
    job->target = std::move(target);
    job->completion = std::move(completion);
    job->proxy = Device::systemHttpProxy();
    std::shared_ptr<HttpTransfer> transfer = job->transfer;
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
    }
    // A wakeup sent while the thread is not polling makes its next poll return at once, so a job
    // queued just after takeQueued() does not wait out the interval.
    curl_multi_wakeup(multi_);
    return transfer;
}

bool HttpSession::takeQueued(std::vector<std::unique_ptr<Job>>& jobs)
{
    std::lock_guard lock(mutex_);
    for (auto& job : queued_)
        jobs.push_back(std::move(job));
    queued_.clear();
    return !stopping_;
}

bool HttpSession::begin(Job& job)
{
    CURL* easy = job.easy = curl_easy_init();
    if (easy == nullptr)
        return false;
    curl_easy_setopt(easy, CURLOPT_URL, job.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &job);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job.errorText);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    // libcurl takes 0 as no timeout at all, so a timeout under a millisecond is raised to 1:
    // 0.0004 s gives 0, then 1, while 60 s gives 60000.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, long(job.request.timeout * 1000)));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.request.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(easy, CURLOPT_SHARE, share_);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    setProxy(easy, job.proxy);
    curl_multi_add_handle(multi_, easy);
    return true;
}

void HttpSession::finish(Job& job, CURLcode result)
{
    HttpResponse response;
    response.url = infoText(job.easy, CURLINFO_EFFECTIVE_URL);
    if (result != CURLE_OK) {
        response.error = transportError(result, job.tooLarge, job.errorText);
        hylog("web: %s failed: %s", URL::forLog(job.request.url).c_str(),
            response.error->description.c_str());
    } else {
        // Any HTTP status counts as an answer here: a 404 reaches the completion with its body and
        // no error.
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.contentType = infoText(job.easy, CURLINFO_CONTENT_TYPE);
        response.redirectLocation = infoText(job.easy, CURLINFO_REDIRECT_URL);
        response.body = std::move(job.body);
    }
    RunLoop::main().post(job.target,
        [transfer = job.transfer, completion = std::move(job.completion),
            response = std::move(response)]() mutable {
            // Asked again on the main loop, because cancel() may come after the response was
            // posted but before this runs.
            if (!transfer->isCancelled())
                completion(std::move(response));
        });
}

void HttpSession::run()
{
    std::vector<std::unique_ptr<Job>> active;
    std::vector<std::unique_ptr<Job>> arrived;
    const auto drop = [this, &active](auto predicate) {
        // stable_partition keeps the dropped jobs intact at the end of the vector, where remove_if
        // would leave moved-from pointers. Their handles must leave multi_ before erase() destroys
        // the jobs and cleans the handles up.
        auto gone = std::stable_partition(
            active.begin(), active.end(), [&](const auto& job) { return !predicate(*job); });
        for (auto it = gone; it != active.end(); ++it)
            curl_multi_remove_handle(multi_, (*it)->easy);
        active.erase(gone, active.end());
    };
    while (takeQueued(arrived)) {
        for (auto& job : arrived) {
            if (begin(*job))
                active.push_back(std::move(job));
            else
                finish(*job, CURLE_FAILED_INIT);
        }
        // Destroys the jobs that could not begin; the others have moved to active and left null
        // pointers here.
        arrived.clear();
        drop([](const Job& job) { return job.transfer->isCancelled(); });

        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Job* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // Copied before drop(), as removing the handle from multi_ invalidates the message.
            const CURLcode result = message->data.result;
            finish(*done, result);
            drop([done](const Job& job) { return &job == done; });
        }
        curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // Transfers still under way when the session stops end without a completion.
    drop([](const Job&) { return true; });
}
