// libcurl, loaded when the first page, picture or address needs it rather than at launch: it
// brings two dozen libraries of its own (TLS, Kerberos, LDAP, SSH), which a launch would map and
// relocate before main() for nothing. The program links these functions of the same names
// instead of the library; each resolves its namesake once. When the library cannot be loaded
// (logged once) they answer as failing calls do: no handle, an error code, a poll that waits.
#include "Foundation/Log.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdarg>
#include <thread>

namespace {

constexpr const char* kLibrary = "libcurl.so.4";

void* library()
{
    static void* const handle = [] {
        void* loaded = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (loaded == nullptr)
            hylog("web: cannot load %s: %s", kLibrary, dlerror());
        return loaded;
    }();
    return handle;
}

template <typename Function> Function* resolve(const char* name)
{
    void* const handle = library();
    return handle == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(handle, name));
}

}  // namespace

// The library's function of this name, resolved on the first call; `failed` is the answer
// without it.
#define HY_CURL_FORWARD(name, failed, ...)                                                         \
    static auto* const function = resolve<decltype(name)>(#name);                                  \
    return function != nullptr ? function(__VA_ARGS__) : failed

extern "C" {

CURLcode curl_global_init(long flags)
{
    HY_CURL_FORWARD(curl_global_init, CURLE_FAILED_INIT, flags);
}

void curl_free(void* text)
{
    HY_CURL_FORWARD(curl_free, void(), text);
}

CURL* curl_easy_init()
{
    HY_CURL_FORWARD(curl_easy_init, nullptr);
}

void curl_easy_cleanup(CURL* easy)
{
    HY_CURL_FORWARD(curl_easy_cleanup, void(), easy);
}

const char* curl_easy_strerror(CURLcode code)
{
    HY_CURL_FORWARD(curl_easy_strerror, "libcurl is not loaded", code);
}

// libcurl declares its variadic calls with an enum just before the variable part. The enums'
// values fit an int, which is how the platform's calling convention passes them, so the
// compiler's warning about va_start after a promoted type is silenced for these three alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wvarargs"

// The value's type follows from the option's number, as libcurl itself reads it.
CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...)
{
    static auto* const function = resolve<decltype(curl_easy_setopt)>("curl_easy_setopt");
    if (function == nullptr)
        return CURLE_FAILED_INIT;
    va_list values;
    va_start(values, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = function(easy, option, va_arg(values, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = function(easy, option, va_arg(values, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = function(easy, option, va_arg(values, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = function(easy, option, va_arg(values, curl_off_t));
    else
        result = function(easy, option, va_arg(values, void*));
    va_end(values);
    return result;
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...)
{
    static auto* const function = resolve<decltype(curl_easy_getinfo)>("curl_easy_getinfo");
    if (function == nullptr)
        return CURLE_FAILED_INIT;
    va_list values;
    va_start(values, info);
    const CURLcode result = function(easy, info, va_arg(values, void*));
    va_end(values);
    return result;
}

CURLSH* curl_share_init()
{
    HY_CURL_FORWARD(curl_share_init, nullptr);
}

// What to share is an int; the lock functions and their data are pointers.
CURLSHcode curl_share_setopt(CURLSH* share, CURLSHoption option, ...)
{
    static auto* const function = resolve<decltype(curl_share_setopt)>("curl_share_setopt");
    if (function == nullptr)
        return CURLSHE_NOT_BUILT_IN;
    va_list values;
    va_start(values, option);
    const CURLSHcode result = option == CURLSHOPT_SHARE || option == CURLSHOPT_UNSHARE
        ? function(share, option, va_arg(values, int))
        : function(share, option, va_arg(values, void*));
    va_end(values);
    return result;
}

#pragma GCC diagnostic pop

CURLSHcode curl_share_cleanup(CURLSH* share)
{
    HY_CURL_FORWARD(curl_share_cleanup, CURLSHE_INVALID, share);
}

CURLM* curl_multi_init()
{
    HY_CURL_FORWARD(curl_multi_init, nullptr);
}

CURLMcode curl_multi_cleanup(CURLM* multi)
{
    HY_CURL_FORWARD(curl_multi_cleanup, CURLM_BAD_HANDLE, multi);
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy)
{
    HY_CURL_FORWARD(curl_multi_add_handle, CURLM_BAD_HANDLE, multi, easy);
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy)
{
    HY_CURL_FORWARD(curl_multi_remove_handle, CURLM_BAD_HANDLE, multi, easy);
}

CURLMcode curl_multi_perform(CURLM* multi, int* running)
{
    HY_CURL_FORWARD(curl_multi_perform, CURLM_BAD_HANDLE, multi, running);
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left)
{
    HY_CURL_FORWARD(curl_multi_info_read, nullptr, multi, left);
}

// Without the library nothing ever becomes ready: the poll waits out its time.
CURLMcode curl_multi_poll(
    CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int milliseconds, int* ready)
{
    static auto* const function = resolve<decltype(curl_multi_poll)>("curl_multi_poll");
    if (function != nullptr)
        return function(multi, extra, extraCount, milliseconds, ready);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi)
{
    HY_CURL_FORWARD(curl_multi_wakeup, CURLM_BAD_HANDLE, multi);
}

CURLU* curl_url()
{
    HY_CURL_FORWARD(curl_url, nullptr);
}

void curl_url_cleanup(CURLU* address)
{
    HY_CURL_FORWARD(curl_url_cleanup, void(), address);
}

CURLUcode curl_url_set(CURLU* address, CURLUPart part, const char* text, unsigned int flags)
{
    HY_CURL_FORWARD(curl_url_set, CURLUE_OUT_OF_MEMORY, address, part, text, flags);
}

CURLUcode curl_url_get(CURLU* address, CURLUPart part, char** text, unsigned int flags)
{
    HY_CURL_FORWARD(curl_url_get, CURLUE_OUT_OF_MEMORY, address, part, text, flags);
}

}  // extern "C"
