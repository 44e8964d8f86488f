/*
 * Parses JSON text with a callback that follows the parser through the document, so a failure can
 * be reported with its place. The callback keeps one frame for each open object or array and stops
 * the parse by throwing when nesting passes the cap. ParseJson turns what is thrown into an error
 * string and nullopt, and ReadJsonFile puts a size-capped file read in front of it. The member
 * helpers then look into the parsed document.
 */
#include "engine/core/JsonReader.h"

#include <vector>

using nlohmann::json;

namespace {
struct TooDeep {};

// Where the parser is in the document ("objects[2].children[0].position[1]"), so an error the
// library throws half-way can name the place.
class ParsePosition {
public:
    bool Event(int depth, json::parse_event_t event, const json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // The root container arrives with depth 0, so depths 0 to 99 pass and the 101st
                // nested container throws. Its frame is not pushed yet, so the error names the
                // spot where it would have gone.
                if (depth >= kMaxJsonNesting) throw TooDeep{};
                frames_.push_back({event == json::parse_event_t::array_start, 0, {}});
                break;
            case json::parse_event_t::key:
                if (!frames_.empty()) frames_.back().key = parsed.get<std::string>();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // Pop first, so that ElementDone counts the closed container in its parent: in
                // [[1,2],3] the inner close moves the outer index from 0 to 1.
                if (!frames_.empty()) frames_.pop_back();
                ElementDone();
                break;
            case json::parse_event_t::value:
                ElementDone();
                break;
        }
        // True tells the library to keep the value; false would drop it from the result.
        return true;
    }
    std::string Describe() const {
        std::string out;
        for (auto& f : frames_) {
            // An object frame holding "objects", an array frame at 2 and an object frame holding
            // "children" give "objects[2].children".
            if (f.isArray)
                out += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty())
                out += (out.empty() ? "" : ".") + f.key;
        }
        return out.empty() ? "(file)" : out;
    }

private:
    void ElementDone() {
        // The index moves on only after an element is complete, so an error thrown inside an
        // element still carries that element's own index.
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
    }
    struct Frame {
        bool isArray;
        std::size_t index;
        std::string key;
    };
    std::vector<Frame> frames_;
};

}  // namespace

std::optional<json> ParseJson(std::string_view text, std::string& error) {
    ParsePosition position;
    auto callback = [&position](int depth, json::parse_event_t event, json& parsed) {
        return position.Event(depth, event, parsed);
    };
    try {
        return json::parse(text.begin(), text.end(), callback, true, true);
    } catch (const TooDeep&) {
        error = position.Describe() + ": nested more than " + std::to_string(kMaxJsonNesting) +
                " levels deep";
    } catch (const json::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
    } catch (const json::exception& e) {
        // Valid syntax the library still refuses, such as a number beyond double range.
        error = position.Describe() + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<json> ReadJsonFile(const std::string& path, std::string& error) {
    auto text = ReadFileCapped(path, kMaxJsonFileBytes, error);
    if (!text) return std::nullopt;
    return ParseJson(*text, error);
}

const json* JsonMember(const json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // The pointer refers into the caller's document, so it must not outlive it.
    return it == object.end() ? nullptr : &*it;
}

bool ReadJsonText(const json& object, std::string_view key, std::string& out) {
    const json* member = JsonMember(object, key);
    if (!member) return true;
    if (!member->is_string()) return false;
    out = member->get<std::string>();
    return true;
}
