/*
 * Builds an animator's graph of states and transitions from JSON and checks it while reading.
 * Parse fills the parameters, then the states, then the default state, then the transitions, and
 * this order matters: ParseTransition turns names into positions in the lists filled before it.
 * Since transitions and conditions keep those positions instead of names, reordering the lists
 * later would make them point at the wrong entries. The first fault ends the parsing with nullptr
 * and a reason in error.
 */
#include "platform/AnimatorController.h"

#include <fmt/format.h>
#include <optional>

#include "engine/core/JsonReader.h"
#include "engine/gl/animation/ContentJson.h"

namespace {
using json = nlohmann::json;

// Needs c with its parameters and states complete, because names are looked up there. On false, t
// may be partly filled and must be discarded.
bool ParseTransition(const json& j, const AnimatorController& c, AnimatorTransition& t,
                     std::string& error) {
    // Each contains comes before its lookup: on a const json object, operator[] with a key that is
    // absent is undefined.
    if (!j.is_object() || !j.contains("from") || !j["from"].is_string() || !j.contains("to") ||
        !j["to"].is_string()) {
        error = "a transition needs \"from\" and \"to\" state names";
        return false;
    }
    std::string from = j["from"].get<std::string>(), to = j["to"].get<std::string>();
    // -1 means "any state" here but "not found" from StateIndex, so the check below looks at the
    // text as well. The word is reserved only for "from": a state that is itself called "any" can
    // be a target but not a single source.
    t.from = from == "any" ? -1 : c.StateIndex(from);
    t.to = c.StateIndex(to);
    if ((from != "any" && t.from < 0) || t.to < 0) {
        error = fmt::format("a transition from \"{}\" to \"{}\" names an unknown state", from, to);
        return false;
    }
    if (j.contains("exitTime")) {
        if (!j["exitTime"].is_number() || j["exitTime"].get<float>() < 0) {
            error = "\"exitTime\" must be a number >= 0";
            return false;
        }
        t.exitTime = j["exitTime"].get<float>();
    }
    // An absent list is read as this empty one, so the loop below needs no special case. Being
    // static, it outlives the pointer to it.
    static const json kNone = json::array();
    const json* conditions = JsonMember(j, "conditions");
    if (!conditions) conditions = &kNone;
    if (!conditions->is_array()) {
        error = "\"conditions\" must be a list";
        return false;
    }
    for (const json& cj : *conditions) {
        AnimatorCondition cond;
        std::string param;
        if (!ReadJsonText(cj, "param", param)) {
            error = "a condition's \"param\" is a parameter's name";
            return false;
        }
        cond.parameter = c.ParameterIndex(param);
        if (cond.parameter < 0) {
            error = fmt::format("a condition names an unknown parameter \"{}\"", param);
            return false;
        }
        // Without "is", the condition keeps the default of AnimatorCondition.
        if (cj.contains("is")) {
            if (!cj["is"].is_boolean()) {
                error = "a condition's \"is\" must be true or false";
                return false;
            }
            cond.is = cj["is"].get<bool>();
        }
        t.conditions.push_back(cond);
    }
    // Negative times were refused above, so a value below 0 here means that no exit time was
    // given. One of the two is enough: an "exitTime" of 0 with no conditions passes.
    if (t.conditions.empty() && t.exitTime < 0) {
        error = fmt::format(
            "the transition from \"{}\" to \"{}\" has neither conditions nor an "
            "exit time, so it would never let the state play",
            from, to);
        return false;
    }
    return true;
}
}  // namespace

// Returns the position in the list, or -1 when the name is unknown; callers must test for that
// before using it as an index.
int AnimatorController::ParameterIndex(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    std::string name,
                                                                    std::string& error) {
    std::optional<json> doc = ParseJson(text, error);
    if (!doc) return nullptr;
    const json& j = *doc;
    if (!j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    // The name comes from the caller alone; unlike a clip, a controller does not read a "name"
    // from its document.
    c->name = std::move(name);
    static const json kEmpty = json::object();
    const json* parameters = JsonMember(j, "parameters");
    if (!parameters) parameters = &kEmpty;
    if (!parameters->is_object()) {
        error = "\"parameters\" must map names to \"bool\" or \"trigger\"";
        return nullptr;
    }
    // nlohmann::json keeps object keys sorted, so positions follow the alphabet and not the file:
    // "walk" written before "idle" still gives idle 0 and walk 1.
    for (const auto& [key, type] : parameters->items()) {
        // A type that is not a text becomes "" and so fails with the same message as an unknown
        // word.
        std::string kind = type.is_string() ? type.get<std::string>() : "";
        if (kind != "bool" && kind != "trigger") {
            error = fmt::format("parameter \"{}\" must be \"bool\" or \"trigger\"", key);
            return nullptr;
        }
        c->parameters.push_back(
            {key, kind == "bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger});
    }
    const json* states = JsonMember(j, "states");
    if (!states || !states->is_object() || states->empty()) {
        error = "\"states\" must name at least one state";
        return nullptr;
    }
    for (const auto& [key, sj] : states->items()) {
        AnimatorState s;
        s.name = key;
        if (!sj.is_object()) {
            error = fmt::format("state \"{}\" must be an object", key);
            return nullptr;
        }
        // A state may leave "clip" out and then has none. Once the member is there it must name a
        // clip that loads, so "" or a number rejects the whole controller.
        if (sj.contains("clip")) {
            std::string clip = sj["clip"].is_string() ? sj["clip"].get<std::string>() : "";
            s.clip = clip.empty() ? nullptr : AnimationClip::Load(clip);
            if (!s.clip) {
                error = fmt::format("state \"{}\": clip \"{}\" cannot be read", key, clip);
                return nullptr;
            }
        }
        if (const json* speed = JsonMember(sj, "speed")) {
            if (!speed->is_number()) {
                error = fmt::format("state \"{}\": \"speed\" must be a number", key);
                return nullptr;
            }
            // Any number is taken, zero and negative ones too; without "speed" the state keeps its
            // default.
            s.speed = speed->get<float>();
        }
        c->states.push_back(std::move(s));
    }
    if (j.contains("defaultState")) {
        std::string d = j["defaultState"].is_string() ? j["defaultState"].get<std::string>() : "";
        c->defaultState = c->StateIndex(d);
        if (c->defaultState < 0) {
            error = fmt::format("\"defaultState\" \"{}\" is not a state", d);
            return nullptr;
        }
    } else if (c->states.size() > 1) {
        // The first state written cannot serve as the default, since the sorted keys have lost the
        // order of the file. With a single state, defaultState keeps its initial value.
        error = "\"defaultState\" is needed when there is more than one state";
        return nullptr;
    }
    static const json kNone = json::array();
    const json* transitions = JsonMember(j, "transitions");
    if (!transitions) transitions = &kNone;
    if (!transitions->is_array()) {
        error = "\"transitions\" must be a list";
        return nullptr;
    }
    for (const json& tj : *transitions) {
        AnimatorTransition t;
        if (!ParseTransition(tj, *c, t, error)) return nullptr;
        c->transitions.push_back(std::move(t));
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name) {
    // When a state's clip cannot be loaded, the log shows the clip's own reason first and then the
    // controller that needed it.
    return LoadContentJson<AnimatorController>("animators", name, "animator", "controller",
                                               &AnimatorController::Parse);
}

bool FieldCodec<AnimatorControllerAsset>::Read(AnimatorControllerAsset& out,
                                               const FieldReader& in) {
    return ReadContentName(out, &AnimatorControllerAsset::controller, in, "animators",
                           &AnimatorController::Load);
}
