#pragma once
// The variants of the mesh program (Shaders.cpp), each built the first time a surface needs it,
// so a scene builds only the programs it draws with, with their uniforms located once.
#include <array>

#include "engine/gl/GlShader.h"

/// What a surface needs of the mesh program.
struct MeshVariant {
    bool unlit = false;
    bool blend = false;  // a cross-fade to a second texture
    int shadowTaps = 0;  // 0: no shadow lookup; 1 or 4 taps (lit surfaces only)
    /// A small number naming the variant, 0 .. MeshPrograms::kCount - 1, and back.
    int Index() const;
    static MeshVariant FromIndex(int index);
};

class MeshPrograms {
public:
    static constexpr int kCount = 12;

    struct Program {
        GlShader shader;
        bool tried = false;  // a build that failed is not tried again
        GlShader::Location viewProj, lightViewProj, lightDir, lightColor, ambient, cameraPos;
        GlShader::Location mainTex, blendTex, shadowMap, shadowTexel, blend, specular;
    };

    /// The variant's program, built now if it was not; nullptr (logged once) when it does not
    /// build.
    Program* Get(const MeshVariant& variant);
    /// Deletes every program (the GL context must still be current).
    void Release();

private:
    std::array<Program, kCount> programs_;
};
