/*
 * Converts values from a FieldReader into the C++ types of fields, checking shape and range before
 * narrowing doubles. Each Read returns true on success; otherwise it reports what was expected
 * through Fail and returns false. Vectors, colour lists and rotations go through ReadFloats, while
 * colours also accept hex text. A separate helper finds a component on a referenced object.
 */
#include "platform/FieldCodec.h"

#include <cmath>
#include <limits>

#include "platform/GameObject.h"

namespace {
// A double beyond float range has no float value (the cast is undefined), so it is refused.
bool FitsFloat(double d) {
    // NaN is refused too, because it compares false with everything.
    return std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// The caller must supply room for count consecutive floats at out. They are written one by one, so
// if the third element is bad the first two have already been replaced.
bool ReadFloats(const FieldReader& in, float* out, long count, const char* what) {
    long n = in.ListSize();
    if (n != count) {
        in.Fail(std::string("expected ") + what + " as a list of " + std::to_string(count) +
                " numbers");
        return false;
    }
    for (long i = 0; i < n; ++i) {
        double d = 0;
        if (!in.Element(static_cast<std::size_t>(i))->ReadNumber(d) || !FitsFloat(d)) {
            in.Fail(std::string("expected ") + what + " as a list of numbers");
            return false;
        }
        out[i] = static_cast<float>(d);
    }
    return true;
}

// Returns -1 for a character that is not a hex digit, which the colour reader uses to stop.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool FieldCodec<bool>::Read(bool& out, const FieldReader& in) {
    if (in.ReadBool(out)) return true;
    in.Fail("expected true or false");
    return false;
}

bool FieldCodec<int>::Read(int& out, const FieldReader& in) {
    double d = 0;
    // The floor test refuses fractions and NaN, and the range test keeps the cast to int defined.
    // So 3.0 is accepted, while 2.5 and 3000000000 are not.
    if (!in.ReadNumber(d) || std::floor(d) != d || std::fabs(d) > 2147483647.0) {
        in.Fail("expected a whole number");
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

bool FieldCodec<float>::Read(float& out, const FieldReader& in) {
    double d = 0;
    if (!in.ReadNumber(d) || !FitsFloat(d)) {
        in.Fail("expected a number within float range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool FieldCodec<std::string>::Read(std::string& out, const FieldReader& in) {
    if (in.ReadString(out)) return true;
    in.Fail("expected a string");
    return false;
}

bool FieldCodec<Vector2>::Read(Vector2& out, const FieldReader& in) {
    return ReadFloats(in, &out.x, 2, "a 2-vector");
}
bool FieldCodec<Vector3>::Read(Vector3& out, const FieldReader& in) {
    return ReadFloats(in, &out.x, 3, "a 3-vector");
}
bool FieldCodec<Vector4>::Read(Vector4& out, const FieldReader& in) {
    return ReadFloats(in, &out.x, 4, "a 4-vector");
}

// Colours are [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
bool FieldCodec<Color>::Read(Color& out, const FieldReader& in) {
    // Text is tried first. Once the value reads as a string, the list form is not tried, even if
    // the text is malformed.
    std::string s;
    if (in.ReadString(s)) {
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            // Takes one pair of digits per round: three rounds for 7 characters, four for 9.
            for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
                // Leaves the loop for the Fail below it, with out still unchanged.
                if (hi < 0 || lo < 0) break;
                // Scales a byte to 0..1: "80" is 128, about 0.502.
                ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
                // The last channel depends on the length. With the short form blue ends the work,
                // and alpha keeps its initial 1.
                if (i == 3 || (i == 2 && s.size() == 7)) {
                    out = Color(ch[0], ch[1], ch[2], ch[3]);
                    return true;
                }
            }
        }
        in.Fail("expected a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        return false;
    }
    float c[4] = {1, 1, 1, 1};
    long n = in.ListSize();
    if (n == 3 || n == 4) {
        // Passing n as the expected count lets one call serve both lengths; three numbers leave
        // alpha at 1. The local array keeps out unchanged if an element is bad.
        if (!ReadFloats(in, c, n, "a colour")) return false;
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    in.Fail("expected a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    return false;
}

// Rotations are written as Euler angles in degrees.
bool FieldCodec<Quaternion>::Read(Quaternion& out, const FieldReader& in) {
    // Read into a local first, so a bad list leaves the old rotation in place.
    Vector3 e;
    if (!ReadFloats(in, &e.x, 3, "a rotation (Euler angles in degrees)")) return false;
    out = math::FromEuler(e);
    return true;
}

// Returns the first match in the object's component order, skipping destroyed ones. The result is
// null when the reference yields no object or nothing matches.
Component* FindComponentWhere(const ObjectRef& object, bool (*matches)(Component*)) {
    GameObject* o = object.Get();
    if (!o) return nullptr;
    for (auto& c : o->components())
        if (!c->destroyed() && matches(c.get())) return c.get();
    return nullptr;
}
