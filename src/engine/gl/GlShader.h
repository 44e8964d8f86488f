#pragma once
// A linked GL program from vertex and fragment bodies written for GLSL 3.30 and GLSL ES 3.00
// alike (no #version line: the right header goes in front). Uniform locations are looked up
// once and cached by name; a drawing loop keeps the locations it sets per batch and sets them
// by location, which skips even the name's hash.
#include <cstdint>
#include <string>

#include "engine/gl/NameMap.h"
#include "platform/Math.h"

class GlShader {
public:
    GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    ~GlShader();

    /// Compiles and links; false, with the compiler's message in the log, when it fails.
    bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody);
    /// Programs built so far in the process: the driver's compiler has been used since a count.
    static long long buildCount();
    bool ok() const { return program_ != 0; }
    void Use() const;
    std::uint32_t program() const { return program_; }
    /// Location of a uniform (-1 when the program has none of that name).
    int Uniform(const char* name);
    /// The same as a location to set by (valid until the program is built again).
    struct Location {
        int value = -1;
    };
    Location Locate(const char* name) { return Location{Uniform(name)}; }

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const Vector2& value);
    void Set(const char* name, const Vector3& value);
    void Set(const char* name, const Vector4& value);
    void Set(const char* name, const Matrix4& value);
    void Set(Location at, int value);
    void Set(Location at, float value);
    void Set(Location at, const Vector2& value);
    void Set(Location at, const Vector3& value);
    void Set(Location at, const Matrix4& value);
    /// Deletes the program (the GL context must still be current).
    void Release();

private:
    std::uint32_t program_ = 0;
    NameMap<int> uniforms_;
};
