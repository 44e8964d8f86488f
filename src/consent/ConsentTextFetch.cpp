/*
 * Turns one web answer into an outcome and a set of texts. Start hands the request to the shared
 * fetcher, whose callback runs Finish, and Finish classifies, logs and reports to the caller.
 */
#include "consent/ConsentTextFetch.h"

#include "platform/Log.h"

void ConsentTextFetch::Start(const std::string& url, Done done) {
    fetch_.Start(url, kTimeoutSeconds,
                 [this, done = std::move(done)](const HttpResponse& r) { Finish(r, done); });
}

void ConsentTextFetch::Finish(const HttpResponse& response, const Done& done) {
    ConsentTexts texts;
    // Failed stands unless the document is read completely; Disabled needs an enableCheck that is
    // present and not "yes", so the log line below has a value to print.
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
    if (done) done(outcome, outcome == Outcome::Failed ? ConsentTexts{} : texts);
}
