/*
 * Turns a JSON clip into keyframe tracks and writes their interpolated values onto a tree of
 * transforms. Parse reads the clip's own members and gives each track to ParseTrack, which looks
 * up the property in kProperties and reads each key through ReadValue; the first fault rejects the
 * whole clip with a reason in error. For playing, WrapTime folds a running time into the clip's
 * length and Apply evaluates the tracks at the time it is given. Apply does not wrap by itself, so
 * a looping clip needs its time passed through WrapTime first.
 */
#include "platform/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/core/JsonReader.h"
#include "engine/gl/animation/ContentJson.h"
#include "platform/Assets.h"
#include "platform/Colored.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"

namespace {
// Ties the property text of a track to its enum value and to how many numbers each of its keys
// holds.
struct PropertyName {
    const char* name;
    AnimationProperty property;
    int components;
};
constexpr PropertyName kProperties[] = {
    {"localPosition", AnimationProperty::LocalPosition, 3},
    {"localEulerAngles", AnimationProperty::LocalEulerAngles, 3},
    {"localScale", AnimationProperty::LocalScale, 3},
    {"color", AnimationProperty::Color, 4},
    {"material", AnimationProperty::MaterialFloat, 1},
};

// Every kind of value ends up in a Vector4, filled from x on; parts that are not written keep 0,
// 0, 0, 1. The colour [1, 0, 0] thus becomes (1, 0, 0, 1).
bool ReadValue(const nlohmann::json& v, int components, Vector4& out, std::string& error) {
    // A colour written with three channels is opaque.
    out = Vector4(0, 0, 0, 1);
    if (components == 1 && v.is_number()) {
        out.x = v.get<float>();
        return true;
    }
    const auto expected = static_cast<std::size_t>(components);
    // A single-number property may also be written as a list of one, such as [0.5]. Only a colour
    // may be one number short.
    if (!v.is_array() || (v.size() != expected && !(components == 4 && v.size() == 3))) {
        error =
            fmt::format("a key value must be {} number{}", components, components > 1 ? "s" : "");
        return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            error = "a key value holds something that is not a number";
            return false;
        }
        out[static_cast<int>(i)] = v[i].get<float>();
    }
    return true;
}

bool ParseTrack(const nlohmann::json& j, AnimationTrack& track, std::string& error) {
    if (!j.is_object()) {
        error = "a track must be an object";
        return false;
    }
    std::string property;
    if (!ReadJsonText(j, "path", track.path) || !ReadJsonText(j, "property", property)) {
        error = "a track's \"path\" and \"property\" are texts";
        return false;
    }
    const PropertyName* found = nullptr;
    for (auto& p : kProperties)
        if (property == p.name) found = &p;
    if (!found) {
        error = fmt::format(
            "unknown property \"{}\" (localPosition, localEulerAngles, localScale, "
            "color or material)",
            property);
        return false;
    }
    track.property = found->property;
    if (track.property == AnimationProperty::MaterialFloat) {
        if (!ReadJsonText(j, "name", track.materialProperty) || track.materialProperty.empty()) {
            error = "a material track needs the property's \"name\"";
            return false;
        }
    }
    const nlohmann::json* keys = JsonMember(j, "keys");
    if (!keys || !keys->is_array() || keys->empty()) {
        error = fmt::format("track \"{}\" {} has no keys", track.path, property);
        return false;
    }
    for (const auto& k : *keys) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            error = "a key must be [time, value]";
            return false;
        }
        AnimationKey key;
        key.time = k[0].get<float>();
        // A number too large for a float, such as 1e39, arrives as infinity and is refused here.
        if (!std::isfinite(key.time) || key.time < 0) {
            error = "a key time must be a number of seconds from 0";
            return false;
        }
        // Evaluate's binary search and length() both rely on sorted keys. Equal times are let
        // through and make the value jump at that moment.
        if (!track.keys.empty() && key.time < track.keys.back().time) {
            error =
                fmt::format("track \"{}\" {}: keys are not in time order", track.path, property);
            return false;
        }
        if (!ReadValue(k[1], found->components, key.value, error)) return false;
        track.keys.push_back(key);
    }
    return true;
}

// The first thing on the object whose colour the track may drive.
void SetColorOn(GameObject& object, const Color& color) {
    // A renderer takes precedence over other coloured components. An object with neither is left
    // as it is.
    if (auto* r = object.GetComponent<Renderer>()) {
        r->SetColor(color);
        return;
    }
    for (auto& c : object.components())
        if (auto* colored = dynamic_cast<Colored*>(c.get())) {
            colored->SetColor(color);
            return;
        }
}
}  // namespace

// Before the first key and after the last the value is held. Between two keys each component is
// mixed linearly: keys 0 at 0 s and 10 at 2 s give 2.5 at 0.5 s. Euler angles are mixed the same
// way, so going from 350 to 10 turns back through 180 rather than on through 360.
Vector4 AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return Vector4(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time. The two returns above rule out both ends of
    // the list, so next can be read and next - 1 exists. Of two inner keys at the same time, the
    // later one in the list counts from that moment on.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float t = span > 0 ? (time - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, t);
}

float AnimationClip::length() const {
    float len = 0;
    // Keys are in time order, so each track's last key is its end; the longest track sets the
    // clip's length and shorter ones hold their last value.
    for (auto& t : tracks)
        if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    return len;
}

float AnimationClip::WrapTime(float time) const {
    float len = length();
    // Also keeps a clip whose keys are all at 0 away from fmod with a zero divisor, which would
    // give NaN.
    if (len <= 0) return 0;
    switch (wrap) {
        case AnimationWrap::Loop: {
            // fmod keeps the sign of time, hence the correction: in a 2 s clip, 5 becomes 1 and
            // -0.5 becomes 1.5. Exactly 2 becomes 0, the start.
            float t = std::fmod(time, len);
            return t < 0 ? t + len : t;
        }
        case AnimationWrap::PingPong: {
            // One round is there and back, twice the length. In a 2 s clip, 3 is on the way back
            // and becomes 1, while 5 is in the next round and also becomes 1. Negative times
            // mirror positive ones.
            float t = std::fmod(std::fabs(time), 2 * len);
            return t > len ? 2 * len - t : t;
        }
        // Both hold the nearest end; this function makes no difference between them.
        case AnimationWrap::Once:
        case AnimationWrap::Clamp:
            break;
    }
    return std::clamp(time, 0.0f, len);
}

// Tracks are applied in list order, so of two that drive the same property of one object the later
// wins.
void AnimationClip::Apply(Transform& root, float time) const {
    for (const AnimationTrack& track : tracks) {
        Transform* target = track.path.empty() ? &root : root.Find(track.path);
        // A path that finds nothing is skipped, and the other tracks still play.
        if (!target) continue;
        Vector4 v = track.Evaluate(time);
        switch (track.property) {
            case AnimationProperty::LocalPosition:
                target->SetLocalPosition(Vector3(v));
                break;
            case AnimationProperty::LocalEulerAngles:
                target->SetLocalEulerAngles(Vector3(v));
                break;
            case AnimationProperty::LocalScale:
                target->SetLocalScale(Vector3(v));
                break;
            case AnimationProperty::Color:
                SetColorOn(target->gameObject(), Color(v.x, v.y, v.z, v.w));
                break;
            case AnimationProperty::MaterialFloat:
                if (auto* r = target->gameObject().GetComponent<Renderer>())
                    r->material().SetFloat(track.materialProperty, v.x);
                break;
        }
    }
}

std::shared_ptr<const AnimationClip> AnimationClip::Parse(std::string_view json, std::string name,
                                                          std::string& error) {
    std::optional<nlohmann::json> doc = ParseJson(json, error);
    if (!doc) return nullptr;
    const nlohmann::json& j = *doc;
    if (!j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    // The caller's name is the fallback; a "name" in the document replaces it.
    clip->name = std::move(name);
    std::string wrap = "once";
    if (!ReadJsonText(j, "name", clip->name) || !ReadJsonText(j, "wrap", wrap)) {
        error = "a clip's \"name\" and \"wrap\" are texts";
        return nullptr;
    }
    if (wrap == "once")
        clip->wrap = AnimationWrap::Once;
    else if (wrap == "loop")
        clip->wrap = AnimationWrap::Loop;
    else if (wrap == "pingpong")
        clip->wrap = AnimationWrap::PingPong;
    else if (wrap == "clamp")
        clip->wrap = AnimationWrap::Clamp;
    else {
        error = fmt::format("unknown wrap \"{}\" (once, loop, pingpong or clamp)", wrap);
        return nullptr;
    }
    const nlohmann::json* tracks = JsonMember(j, "tracks");
    if (!tracks || !tracks->is_array() || tracks->empty()) {
        error = "a clip needs a list of tracks";
        return nullptr;
    }
    for (const auto& t : *tracks) {
        AnimationTrack track;
        // One bad track drops the clip with all tracks read so far, so a caller gets a whole clip
        // or none.
        if (!ParseTrack(t, track, error)) return nullptr;
        clip->tracks.push_back(std::move(track));
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view name) {
    // Clips are read-only content: one copy per file serves every object that plays it.
    return LoadContentJson<AnimationClip>("animations", name, "animation", "clip",
                                          &AnimationClip::Parse);
}

bool FieldCodec<AnimationClipAsset>::Read(AnimationClipAsset& out, const FieldReader& in) {
    return ReadContentName(out, &AnimationClipAsset::clip, in, "animations", &AnimationClip::Load);
}
