#pragma once
// The shared data of an animator: named parameters, states that play clips, and the
// transitions between them. Files: content/animators/<name>.json, for example
//   {"parameters": {"On": "bool", "Off": "trigger"},
//    "defaultState": "Hidden",
//    "states": {"Hidden": {"clip": "panel_hidden"},
//               "Shown": {"clip": "panel_show", "speed": 1.5},
//               "Gone": {}},
//    "transitions": [
//      {"from": "Hidden", "to": "Shown", "conditions": [{"param": "On", "is": true}]},
//      {"from": "any", "to": "Gone", "conditions": [{"param": "Off"}]},
//      {"from": "Shown", "to": "Hidden", "exitTime": 1.0,
//       "conditions": [{"param": "On", "is": false}]}]}
// A condition on a bool compares it ("is", true by default); one on a trigger needs it set and
// uses it up. "exitTime" (a fraction of the state's clip length) holds a transition back until
// the state has played that far. Transitions from "any" are tried first, then the current
// state's, in file order; a state with no clip just waits.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/FieldCodec.h"

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: the state holds the pose it finds
    float speed = 1;
};

struct AnimatorCondition {
    int parameter = 0;  // index into parameters
    bool is = true;     // for bools
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1;  // below 0: none
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    /// Index of a parameter or state by name, -1 when there is none.
    int ParameterIndex(std::string_view parameterName) const;
    int StateIndex(std::string_view stateName) const;

    /// From JSON text; nullptr and a reason when it does not fit the format (clips are loaded
    /// by name from content/animations).
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json, std::string name,
                                                           std::string& error);
    /// content/animators/<name>.json, read once; nullptr (logged) when missing or bad.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name);
};

/// A controller named in a scene file; the load fails when it cannot be read.
struct AnimatorControllerAsset {
    std::string name;
    std::shared_ptr<const AnimatorController> controller;
    bool empty() const { return name.empty(); }
    bool operator==(const AnimatorControllerAsset& o) const { return name == o.name; }
};

template <>
struct FieldCodec<AnimatorControllerAsset> {
    static constexpr const char* kTypeName = "animator controller";
    static constexpr bool kHasReferences = false;
    static bool Read(AnimatorControllerAsset& out, const FieldReader& in);
    static void Remap(AnimatorControllerAsset&, const RefRemap&) {}
};
