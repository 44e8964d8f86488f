#include "consent/ConsentTextFetch.h"

#include "platform/Log.h"

void ConsentTextFetch::Start(const std::string& url, Done done) {
    Stop();
    done_ = std::move(done);
    const HttpHeaders headers = {{"Accept", "*/*"}, {"User-Agent", "TinCanAlley/0.1"}};
    request_ = HttpClient::Current().Get(url, headers, kTimeoutSeconds,
                                         [this](const HttpResponse& r) { Finish(r); });
}

void ConsentTextFetch::Stop() {
    if (request_) HttpClient::Current().Cancel(request_);
    request_ = 0;
}

void ConsentTextFetch::Finish(const HttpResponse& response) {
    request_ = 0;
    ConsentTexts texts;
    Outcome outcome = Outcome::Failed;
    std::string why;
    if (response.result != HttpResponse::Result::Ok) {
        why = response.error;
    } else if (ReadConsentTexts(response.body, texts, why)) {
        outcome = texts.DialogEnabled() ? Outcome::Remote : Outcome::Disabled;
    }
    if (outcome == Outcome::Failed)
        Log::Warning(
            "GDPRDialogController: consent texts not used ({}); keeping the built-in texts", why);
    else if (outcome == Outcome::Disabled)
        Log::Info("GDPRDialogController: the consent texts disable the dialog (enableCheck \"{}\")",
                  *texts.enableCheck);
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(outcome, outcome == Outcome::Failed ? ConsentTexts{} : texts);
}
