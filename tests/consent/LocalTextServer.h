#pragma once
// A web server on 127.0.0.1 for the consent tests: good, broken and hostile answers on fixed
// paths, a port where nothing listens, and one that accepts connections and never answers.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/curl/CurlHttpClient.h"

// The padded first title and the second one at the end let a test see trimming and which title
// wins. Several broken documents are made from this text by byte offset, so a change near its
// start moves what they break.
inline const char* kGoodConsentXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<gdpr><titleText>  Remote title \n</titleText><text1>Remote one</text1>"
    "<text2>Remote two</text2><yesText>Remote yes</yesText><noText>Remote no</noText>"
    "<enableCheck>yes</enableCheck><titleText>second title</titleText></gdpr>";

inline const char* kGoodTrackingXml =
    "<att><titleText> Remote tracking title </titleText><messageText>Remote message</messageText>"
    "<nextButtonText>Remote next</nextButtonText><secondaryText>Remote note</secondaryText></att>";

class LocalTextServer {
public:
    LocalTextServer() {
        Xml("/gdpr/cst.xml", kGoodConsentXml);
        // 120 bytes end inside text2, after "Remo"; titleText and text1 are complete by then.
        Xml("/truncated.xml", std::string(kGoodConsentXml).substr(0, 120));
        Xml("/two-roots.xml", std::string(kGoodConsentXml) + "<gdpr/>");
        // The entities nest: b is eight times a, and a is ten letters, so the title would expand
        // to 80 characters.
        Xml("/doctype.xml",
            "<?xml version=\"1.0\"?><!DOCTYPE gdpr [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
            "\"&a;&a;&a;&a;&a;&a;&a;&a;\">]><gdpr><titleText>&b;</titleText><text1>x</text1>"
            "<text2>x</text2><yesText>x</yesText><noText>x</noText></gdpr>");
        // Byte 60 is the "m" of "Remote" in the first title. 0xC3 opens a two-byte sequence, but
        // 0x28 cannot continue one.
        Xml("/bad-utf8.xml", std::string(kGoodConsentXml).replace(60, 1, "\xC3\x28"));
        Xml("/missing.xml",
            "<gdpr><titleText>t</titleText><text1>a</text1><yesText>y</yesText>"
            "<noText>n</noText></gdpr>");
        // With its angle brackets the pattern matches the enableCheck value alone, not the yesText
        // tags or "Remote yes".
        Xml("/disabled.xml", std::string(kGoodConsentXml)
                                 .replace(std::string(kGoodConsentXml).find(">yes<"), 5, ">no<"));
        Xml("/empty.xml", "");
        Xml("/gdpr/att.xml", kGoodTrackingXml);
        // The same kind of document as the tracking texts above, without the secondaryText
        // element.
        Xml("/no-secondary/gdpr/att.xml",
            "<att><titleText>t</titleText><messageText>m</messageText>"
            "<nextButtonText>n</nextButtonText></att>");
        // A whole site whose texts keep the dialog hidden.
        Xml("/off/gdpr/cst.xml",
            std::string(kGoodConsentXml)
                .replace(std::string(kGoodConsentXml).find(">yes<"), 5, ">no<"));
        Xml("/big.xml", std::string(5 * 1024 * 1024, 'x'));
        server_.Get("/error.xml", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<gdpr/>", "text/xml");
        });
        // The address is built when a request comes in, as the port is not known while the routes
        // are registered. It leads to the good document, so a client that followed the redirect
        // would succeed.
        server_.Get("/to-http.xml", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(Url("/gdpr/cst.xml"));
        });
        server_.Get("/endless.xml", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/xml", [](size_t, httplib::DataSink& sink) {
                // Far past any cap, but not for ever, should a client keep reading.
                static const std::string chunk(16 * 1024, 'x');
                // 2048 chunks of 16 KiB make 32 MiB. A chunked answer announces no length, so a
                // client can apply its limit only to the bytes it has received; once it hangs up,
                // the write fails and the loop ends.
                for (int i = 0; i < 2048; ++i)
                    if (!sink.write(chunk.data(), chunk.size())) return false;
                sink.done();
                return true;
            });
        });
        // Bound before the thread starts, so the port is already known when Url is first called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        // The kernel completes connections to a listening socket that never accepts.
        silent_ = ::socket(AF_INET, SOCK_STREAM, 0);
        silentPort_ = ListenOnLoopback(silent_);
        // A port that was free a moment ago: connections are refused.
        const int dead = ::socket(AF_INET, SOCK_STREAM, 0);
        deadPort_ = ListenOnLoopback(dead);
        ::close(dead);
    }
    ~LocalTextServer() {
        // Stopping makes the listen call return; without it the join would wait for ever.
        server_.stop();
        thread_.join();
        ::close(silent_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string DeadBase() const { return "http://127.0.0.1:" + std::to_string(deadPort_); }
    std::string SilentUrl() const {
        return "http://127.0.0.1:" + std::to_string(silentPort_) + "/gdpr/cst.xml";
    }
    std::string DeadUrl() const {
        return "http://127.0.0.1:" + std::to_string(deadPort_) + "/gdpr/cst.xml";
    }
    /// A transport that answers a request to the silent server at once with the time-out's
    /// error (what libcurl says once the time-out has passed) and sends every other one: no test
    /// waits the time-out out on the wall clock.
    CurlHttpClient::Transport SilenceTimesOutAtOnce() const {
        const std::string silent = "http://127.0.0.1:" + std::to_string(silentPort_) + "/";
        return [silent](const CurlHttpClient::Request& r) {
            if (r.url.rfind(silent, 0) != 0) return CurlHttpClient::Fetch(r);
            HttpResponse timedOut;
            timedOut.error = CurlHttpClient::TimedOutText(r.timeoutSeconds);
            return timedOut;
        };
    }

private:
    // The body is copied into the handler, which outlives the temporary strings built in the
    // constructor.
    void Xml(const std::string& path, std::string body) {
        server_.Get(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "text/xml");
        });
    }
    static int ListenOnLoopback(int fd) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port; getsockname below reads back which one, in
        // network byte order.
        addr.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 4);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        return ntohs(addr.sin_port);
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    int silent_ = -1;
    int silentPort_ = 0;
    int deadPort_ = 0;
};
