/*
 * Opens libcurl with dlopen and collects the functions it needs in a table of pointers, so callers
 * reach the library through that table alone. Load runs Open once per instance, and Open ends with
 * either ok_ set or a reason in error_. Neither changes afterwards, so a failed attempt is not
 * retried and later calls get the same reason.
 */
#include "engine/curl/CurlLibrary.h"

#include <dlfcn.h>

#include "platform/Log.h"

namespace {
// The soname the build links against on Linux (Debian's libcurl4).
constexpr const char* kDefaultFileName = "libcurl.so.4";

template <typename Function>
bool Find(void* handle, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(dlsym(handle, name));
    // Keeps the first absent name: with curl_easy_init and curl_slist_append both absent, the
    // error names curl_easy_init.
    if (!out && missing.empty()) missing = name;
    return out != nullptr;
}
}  // namespace

CurlLibrary::CurlLibrary(std::string fileName) : fileName_(std::move(fileName)) {}

CurlLibrary& CurlLibrary::Default() {
    static CurlLibrary library(kDefaultFileName);
    return library;
}

const CurlApi* CurlLibrary::Load(std::string& why) {
    // A second thread arriving here waits until Open has returned, so the results can be read
    // below without a lock.
    std::call_once(once_, [this] { Open(); });
    if (!ok_) why = error_;
    return ok_ ? &api_ : nullptr;
}

void CurlLibrary::Open() {
    // RTLD_NOW resolves the library's own symbols here, so an unresolved one fails the load
    // instead of a later request.
    void* handle = dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error_ = "the HTTP library " + fileName_ + " cannot be loaded (" +
                 (reason ? reason : "no reason given") + ")";
        Log::Error("HTTP: {}; web requests fail as network errors", error_);
        return;
    }
    std::string missing;
    CURLcode (*globalInit)(long) = nullptr;
    const char* (*version)() = nullptr;
    Find(handle, "curl_global_init", globalInit, missing);
    Find(handle, "curl_version", version, missing);
    Find(handle, "curl_easy_init", api_.easyInit, missing);
    Find(handle, "curl_easy_setopt", api_.easySetopt, missing);
    Find(handle, "curl_easy_perform", api_.easyPerform, missing);
    Find(handle, "curl_easy_getinfo", api_.easyGetinfo, missing);
    Find(handle, "curl_easy_strerror", api_.easyStrerror, missing);
    Find(handle, "curl_easy_cleanup", api_.easyCleanup, missing);
    Find(handle, "curl_slist_append", api_.slistAppend, missing);
    Find(handle, "curl_slist_free_all", api_.slistFreeAll, missing);
    if (!missing.empty()) {
        error_ = "the HTTP library " + fileName_ + " has no " + missing;
        Log::Error("HTTP: {}; web requests fail as network errors", error_);
        // api_ may still hold addresses from the closed library; ok_ stays false, so Load never
        // hands them out.
        dlclose(handle);
        return;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error_ = "the HTTP library " + fileName_ + " cannot start";
        Log::Error("HTTP: {}; web requests fail as network errors", error_);
        return;
    }
    ok_ = true;
    // "libcurl/7.88.1 OpenSSL/3.0.19 ...": the library's own name and version come first.
    const std::string name = version();
    Log::Info("HTTP: {} loaded for the first request", name.substr(0, name.find(' ')));
}
