// The two passes share the frame; the interface always lands on top, with depth testing off. It is listed first, so
// its opaque images can keep the scene from shading what they will cover.
// The clear uses the horizon colour, so a frame is never black even before the sky is drawn.
#include "platform/gles/GlRenderer.h"

#include <GLES3/gl3.h>

namespace corvalen::platform {

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    renderer->scene_ = SceneRenderer::Create(error);
    if (!renderer->scene_) {
        return nullptr;
    }
    renderer->ui_ = UiRenderer::Create(error);
    if (!renderer->ui_) {
        return nullptr;
    }
    return renderer;
}

void GlRenderer::Draw(Engine& engine, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(SceneRenderer::Horizon.r, SceneRenderer::Horizon.g, SceneRenderer::Horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ui_->Prepare(engine);
    ui_->DrawOccluders(width, height);
    scene_->Draw(engine, width, height);
    ui_->Draw(width, height);
}

}  // namespace corvalen::platform
