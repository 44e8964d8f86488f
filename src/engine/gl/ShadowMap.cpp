/*
 * Fits an orthographic light projection around the shadow casters and owns the depth texture they
 * are drawn into. Fit only computes a matrix and touches no GL state; Begin must run before the
 * casters are drawn. Begin leaves its framebuffer, viewport, scissor and depth mask settings in
 * place, so the caller sets its own for the next pass. The destructor deletes nothing in GL, so
 * Release has to be called while the context is current.
 */
#include "engine/gl/ShadowMap.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

ShadowMap::~ShadowMap() = default;

Matrix4 ShadowMap::Fit(const Vector3& lightDirection, const Bounds& casters, const Bounds& scene) {
    // The direction must not be zero, or normalizing it gives no usable view.
    Vector3 d = glm::normalize(lightDirection);
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light uses z instead.
    Vector3 up = std::fabs(d.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    Matrix4 view = glm::lookAt(casters.center - d, casters.center, up);
    Vector3 lo(1e30f), hi(-1e30f);
    // The light looks along negative z, so the nearest corner has the largest z. The limits start
    // reversed so that the first corner replaces them.
    float nearZ = -1e30f, farZ = 1e30f;
    auto corners = [&](const Bounds& b, auto&& visit) {
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the signs: i = 5 gives (+, -, +).
            Vector3 c =
                b.center + b.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            visit(Vector3(view * Vector4(c, 1.0f)));
        }
    };
    corners(casters, [&](const Vector3& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    });
    corners(scene, [&](const Vector3& p) {
        nearZ = std::fmax(nearZ, p.z);
        farZ = std::fmin(farZ, p.z);
    });
    // Casters that reach outside the scene box still have to fit in the depth range.
    nearZ = std::fmax(nearZ, hi.z);
    farZ = std::fmin(farZ, lo.z);
    // A small margin so casters on the edge keep their whole shadow.
    float margin = 0.02f * std::fmax(hi.x - lo.x, hi.y - lo.y) + 0.05f;
    // ortho takes distances in front of the eye, hence the changed signs: nearZ 3 and farZ -7
    // become -3.5 and 7.5. A negative near distance is valid for an orthographic projection.
    return glm::ortho(lo.x - margin, hi.x + margin, lo.y - margin, hi.y + margin, -nearZ - 0.5f,
                      -farZ + 0.5f) *
           view;
}

void ShadowMap::Begin(int size) {
    if (!framebuffer_ || size != size_) {
        Release();
        size_ = size;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // 16 bits are plenty: the light's depth range is fitted to the scene's few metres, so a
        // step is well under a millimetre, and the map takes half the memory of 24 bits (which
        // drivers store in 32).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a sampler2DShadow lookup return the result of the depth comparison rather than the
        // depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        GLenum none = GL_NONE;
        // There is no colour attachment, so colour drawing and reading are turned off to keep the
        // framebuffer complete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear obeys both the scissor box and the depth mask; settings left by an earlier pass
    // could limit or block the clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    size_ = 0;
}
