#pragma once
// libcurl, opened when the first request is carried out rather than at start-up. Most runs make
// no web request at all, and linked at start the library and everything it brings (TLS,
// Kerberos, LDAP, SSH, IDN) were mapped and relocated in every run: about 6 MB of resident pages.
// A library that cannot be opened is said once in the log; every request then fails as a
// network error that names it.
//
// Implements: the entry points CurlHttpClient calls, loaded once per instance on any thread,
// with curl_global_init run once after loading. Not implemented: unloading (libcurl's TLS
// libraries keep handlers of their own until the process ends, so the library stays).
#include <curl/curl.h>

#include <mutex>
#include <string>

struct CurlApi {
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    const char* (*easyStrerror)(CURLcode);
    void (*easyCleanup)(CURL*);
    curl_slist* (*slistAppend)(curl_slist*, const char*);
    void (*slistFreeAll)(curl_slist*);
};

class CurlLibrary {
public:
    /// The library of that file name, not opened until Load.
    explicit CurlLibrary(std::string fileName);
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    /// The game's: libcurl by its shared-object name.
    static CurlLibrary& Default();
    /// The entry points, the library opened on the first call; nullptr when it cannot be, with
    /// the reason in why (the same reason on every later call).
    const CurlApi* Load(std::string& why);

private:
    void Open();

    std::string fileName_;
    std::once_flag once_;
    CurlApi api_{};
    bool ok_ = false;
    std::string error_;
};
