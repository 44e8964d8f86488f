/*
 * Turns a Json tree into scene or prefab text with a fixed layout. WriteObject recurses through
 * "children" and gives each object its own line, while Write puts a whole value on a single line
 * and keeps keys in the order they were added. Both append to one string and leave the separators
 * between siblings to the loop that calls them.
 */
#include "SceneText.h"

#include <cmath>
#include <cstdio>

namespace {
std::string Number(double v) {
    double rounded = std::round(v * 10000.0) / 10000.0;
    if (rounded == 0) rounded = 0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", rounded);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    // The point stops the loop above, so 100.0000 becomes 100 and not 1, while 1.2500 ends as
    // 1.25.
    if (s.back() == '.') s.pop_back();
    return s;
}

void Write(const Json& v, std::string& out) {
    switch (v.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ", ";
                first = false;
                // Dumping the key as a value adds its quotes and escapes.
                out += Json(it.key()).dump();
                out += ": ";
                Write(it.value(), out);
            }
            out += '}';
            break;
        }
        case Json::value_t::array: {
            out += '[';
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i) out += ", ";
                Write(v[i], out);
            }
            out += ']';
            break;
        }
        case Json::value_t::number_float:
            out += Number(v.get<double>());
            break;
        default:
            out += v.dump();
            break;
    }
}

void WriteObject(const Json& object, int indent, std::string& out) {
    std::string pad(static_cast<std::size_t>(indent), ' ');
    auto children = object.find("children");
    if (children == object.end() || children->empty()) {
        out += pad + InlineText(object);
        return;
    }
    // The object's own keys on its first line, then one line per child.
    Json head = object;
    head.erase("children");
    std::string text = InlineText(head);
    // Drops the closing brace so that the list can follow. An object with nothing but children
    // leaves just "{", which takes no comma. Children therefore come last, wherever the key stood.
    text.pop_back();
    if (text.size() > 1) text += ", ";
    out += pad + text + "\"children\": [\n";
    for (std::size_t i = 0; i < children->size(); ++i) {
        WriteObject((*children)[i], indent + 2, out);
        out += i + 1 < children->size() ? ",\n" : "\n";
    }
    out += pad + "]}";
}
}  // namespace

std::string InlineText(const Json& value) {
    std::string out;
    Write(value, out);
    return out;
}

std::string PrefabText(const Json& root) {
    std::string out;
    WriteObject(root, 0, out);
    return out + "\n";
}

std::string SceneText(const Json& objects) {
    std::string out = "{\n  \"objects\": [\n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        WriteObject(objects[i], 4, out);
        out += i + 1 < objects.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}
