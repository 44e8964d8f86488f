#pragma once
// A named, keyframed animation of an object and its children. Clips are files:
// content/animations/<name>.json, for example
//   {"wrap": "once",
//    "tracks": [{"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.1, [1.2, 0.8,
//    1]]]},
//               {"path": "Label", "property": "color", "keys": [[0, [1, 1, 1, 1]], [1, [1, 1, 1,
//               0]]]},
//               {"path": "Bg", "property": "material", "name": "_Blend", "keys": [[0, 0], [1,
//               1]]}]}
// "path" names a descendant ("" the animated object itself); properties are localPosition,
// localEulerAngles, localScale, color (the renderer's main colour) and material (a named float);
// keys are [time, value] sorted by time and interpolated linearly; wrap is once, loop, pingpong
// or clamp (holds the last pose and keeps playing).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldCodec.h"
#include "platform/Math.h"

class Transform;

/// What a track drives.
enum class AnimationProperty { LocalPosition, LocalEulerAngles, LocalScale, Color, MaterialFloat };
/// What happens past the last key: stop there, start over, run back, or hold and keep playing.
enum class AnimationWrap { Once, Loop, PingPong, Clamp };

/// One key: a time in seconds and up to four numbers (x, y, z, w or r, g, b, a).
struct AnimationKey {
    float time = 0;
    Vector4 value{0};
};

/// The keys of one property of one object of the animated tree.
struct AnimationTrack {
    /// Descendant path from the animated object ("" for the object itself).
    std::string path;
    AnimationProperty property = AnimationProperty::LocalPosition;
    /// The material float a MaterialFloat track drives.
    std::string materialProperty;
    /// Sorted by time.
    std::vector<AnimationKey> keys;
    /// The value at a time (clamped to the first and last key).
    Vector4 Evaluate(float time) const;
};

/// A named set of tracks played together.
class AnimationClip {
public:
    std::string name;
    AnimationWrap wrap = AnimationWrap::Once;
    std::vector<AnimationTrack> tracks;

    /// Time of the last key of any track.
    float length() const;
    /// Maps a playing time onto the clip by its wrap mode.
    float WrapTime(float time) const;
    /// Poses root and its descendants at a clip time (not wrapped); missing paths are skipped.
    void Apply(Transform& root, float time) const;

    /// A clip from JSON text; nullptr and a reason in error when it does not fit the format.
    static std::shared_ptr<const AnimationClip> Parse(std::string_view json, std::string name,
                                                      std::string& error);
    /// The clip content/animations/<name>.json, read once; nullptr (logged) when missing or bad.
    static std::shared_ptr<const AnimationClip> Load(std::string_view name);
};

/// A clip named in a scene file; the load fails when the clip cannot be read.
struct AnimationClipAsset {
    std::string name;
    /// The loaded clip (read on first use when only the name is set).
    std::shared_ptr<const AnimationClip> clip;
    /// True when no clip is named.
    bool empty() const { return name.empty(); }
    bool operator==(const AnimationClipAsset& o) const { return name == o.name; }
};

/// Scene files write a clip as its name, or null for none.
template <>
struct FieldCodec<AnimationClipAsset> {
    static constexpr const char* kTypeName = "animation clip";
    static constexpr bool kHasReferences = false;
    static bool Read(AnimationClipAsset& out, const FieldReader& in);
    static void Remap(AnimationClipAsset&, const RefRemap&) {}
};
