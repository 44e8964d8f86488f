/*
 * Turns a pair of GLSL bodies into a linked GL program and sets its uniforms. Build puts the
 * platform's header before each body, compiles both, links them, and stores the program id once
 * everything has succeeded. Setting by name goes through the location cache in uniforms_, which
 * belongs to the current program and is emptied along with it by Release. The glUniform calls act
 * on whichever program is bound, so Use has to come before Set.
 */
#include "engine/gl/GlShader.h"

#include <atomic>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/StartupTimeline.h"
#include "platform/Log.h"

namespace {
// GLSL wants #version ahead of all other code, so this text goes first. ES fragment shaders have
// no default precision for float or sampler2DShadow, hence the two extra lines.
std::string Header(bool fragment) {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    return fragment ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                    : "#version 300 es\n";
}

GLuint Compile(const std::string& name, GLenum kind, const char* body) {
    std::string source = Header(kind == GL_FRAGMENT_SHADER) + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("Shader {} ({}) does not compile: {}", name,
                   kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

namespace {
std::atomic<long long> gBuilds{0};
}  // namespace

// Deletes no GL object: the owner calls Release while the context is current.
GlShader::~GlShader() = default;

long long GlShader::buildCount() {
    return gBuilds.load();
}

bool GlShader::Build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
    StartupTimeline::Span span("shader build");
    // Counted before compiling, so a failed build counts too.
    gBuilds.fetch_add(1);
    // The old program goes first: after a failed build ok() is false and no stale location stays
    // cached.
    Release();
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    // Both stages are compiled before this check, so one failed build logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("Shader {} does not link: {}", name, log);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

void GlShader::Use() const {
    glUseProgram(program_);
}

int GlShader::Uniform(const char* name) {
    auto it = uniforms_.find(std::string_view(name));
    if (it != uniforms_.end()) return it->second;
    int location = glGetUniformLocation(program_, name);
    // A missing uniform is cached as -1 too, so it is not looked up again; glUniform calls
    // silently ignore -1.
    uniforms_.emplace(name, location);
    return location;
}

void GlShader::Set(const char* name, int value) {
    Set(Locate(name), value);
}
void GlShader::Set(const char* name, float value) {
    Set(Locate(name), value);
}
void GlShader::Set(const char* name, const Vector2& v) {
    Set(Locate(name), v);
}
void GlShader::Set(const char* name, const Vector3& v) {
    Set(Locate(name), v);
}
void GlShader::Set(const char* name, const Vector4& v) {
    glUniform4fv(Uniform(name), 1, &v.x);
}
void GlShader::Set(const char* name, const Matrix4& m) {
    Set(Locate(name), m);
}
void GlShader::Set(Location at, int value) {
    glUniform1i(at.value, value);
}
void GlShader::Set(Location at, float value) {
    glUniform1f(at.value, value);
}
void GlShader::Set(Location at, const Vector2& v) {
    glUniform2fv(at.value, 1, &v.x);
}
void GlShader::Set(Location at, const Vector3& v) {
    glUniform3fv(at.value, 1, &v.x);
}
void GlShader::Set(Location at, const Matrix4& m) {
    // GL_FALSE because glm already stores matrices by column, as GL expects.
    glUniformMatrix4fv(at.value, 1, GL_FALSE, glm::value_ptr(m));
}

void GlShader::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    uniforms_.clear();
}
