/*
 * Turns the text of the --ads option into an AdSimOptions. Parse cuts the text at commas, rejects
 * empty and repeated entries, and hands each KEY=VALUE pair to SetEntry, which checks the range
 * and writes the field. The first error stops the parse with a message, and the caller's options
 * change only when the whole text is good.
 */
#include "engine/ads_sim/AdSimOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {
bool ParseNumber(std::string_view text, double& out) {
    // std::from_chars for double is not in every standard library we build with yet.
    std::string s(text);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // An empty string needs its own test, because strtod then stops at the start, which is also
    // the end. The end test refuses trailing text such as "0.5x", and isfinite refuses "inf" and
    // "nan", which strtod accepts.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool SetEntry(std::string_view key, std::string_view value, AdSimOptions& o, std::string& error) {
    struct Chance {
        std::string_view name;
        double AdSimOptions::*field;
    };
    static const Chance kChances[] = {
        {"fill", &AdSimOptions::fill},          {"fail-load", &AdSimOptions::failLoad},
        {"fail-show", &AdSimOptions::failShow}, {"doubled", &AdSimOptions::doubled},
        {"late", &AdSimOptions::late},          {"after-destroy", &AdSimOptions::afterDestroy},
    };
    double v = 0;
    // Every chance shares one range check and is stored through its member pointer, so a new
    // chance needs only a table row, plus its name in the unknown-key message below.
    for (const auto& c : kChances) {
        if (key != c.name) continue;
        if (!ParseNumber(value, v) || v < 0 || v > 1) {
            error = "--ads " + std::string(key) + " wants a chance from 0 to 1, not '" +
                    std::string(value) + "'";
            return false;
        }
        o.*c.field = v;
        return true;
    }
    if (key == "latency" || key == "dwell") {
        if (!ParseNumber(value, v) || v < 0 || v > 600) {
            error = "--ads " + std::string(key) + " wants seconds from 0 to 600, not '" +
                    std::string(value) + "'";
            return false;
        }
        (key == "latency" ? o.latency : o.dwell) = v;
        return true;
    }
    if (key == "seed") {
        std::uint64_t seed = 0;
        auto r = std::from_chars(value.data(), value.data() + value.size(), seed);
        // Both tests are needed: ec catches no digits, a minus sign or a value too big for 64
        // bits, while ptr catches leftovers, as in "12abc".
        if (r.ec != std::errc() || r.ptr != value.data() + value.size()) {
            error = "--ads seed wants a whole number, not '" + std::string(value) + "'";
            return false;
        }
        o.seed = seed;
        return true;
    }
    error = "--ads: unknown key '" + std::string(key) +
            "' (known: off, fill, latency, fail-load, fail-show, doubled, late, after-destroy, "
            "dwell, seed)";
    return false;
}
}  // namespace

bool AdSimOptions::Parse(std::string_view text, AdSimOptions& options, std::string& error) {
    // Entries are applied to a copy, so an error in the third entry does not leave the first two
    // in the caller's options.
    AdSimOptions o = options;
    text = Trim(text);
    // Nothing at all is the network's defaults; within a list, every entry says something, and
    // says it once (a key given twice would leave the reader guessing which one holds).
    std::vector<std::string_view> seen;
    while (!text.empty()) {
        auto comma = text.find(',');
        std::string_view entry = Trim(text.substr(0, comma));
        const bool more = comma != std::string_view::npos;
        text = more ? text.substr(comma + 1) : std::string_view{};
        // The second test catches a trailing comma: after "off," the remaining text is empty and
        // the loop would end without noticing the missing entry.
        if (entry.empty() || (more && Trim(text).empty())) {
            error = "--ads: an empty entry between commas";
            return false;
        }
        // Without an '=' find gives npos and the whole entry becomes the key, so the repeat check
        // covers a plain "off" too.
        std::string_view key = Trim(entry.substr(0, entry.find('=')));
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            error = "--ads: '" + std::string(key) + "' is given twice";
            return false;
        }
        seen.push_back(key);
        if (entry == "off") {
            o.off = true;
            continue;
        }
        auto eq = entry.find('=');
        if (eq == std::string_view::npos) {
            error = "--ads: '" + std::string(entry) + "' is not KEY=VALUE";
            return false;
        }
        if (!SetEntry(Trim(entry.substr(0, eq)), Trim(entry.substr(eq + 1)), o, error))
            return false;
    }
    options = o;
    return true;
}
