/*
 * Keeps the enabled listeners in the order they were enabled and hands out the first as the one
 * heard from; when that one goes, the next takes over.
 */
#include "platform/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
void Forget(AudioListener* l) {
    std::erase(Enabled(), l);
}
}  // namespace

AudioListener* AudioListener::Current() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void AudioListener::OnEnable() {
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) != all.end()) return;
    all.push_back(this);
    if (all.size() > 1)
        Log::Warning("AudioListener: more than one is enabled; '{}' is the one heard from",
                     all.front()->gameObject().path());
}

void AudioListener::OnDisable() {
    Forget(this);
}
// Erasing again after OnDisable changes nothing; without that call, this keeps a dangling pointer
// out of the list.
AudioListener::~AudioListener() {
    Forget(this);
}
