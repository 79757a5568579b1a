/*
 * Keeps two off-screen framebuffers for the world: a multisampled one with depth that is drawn
 * into, and a single-sampled one that receives the resolved colour. Bind rebuilds both when the
 * size changes and leaves the first bound; Present, called after it, resolves into the second and
 * then stretches that over the canvas. A nonzero `_multisampled` marks that the GL objects exist.
 */
#include "backends/web/world_target.h"

#include <algorithm>
#include <cstdio>

#include "backends/gl/gl_api.h"

namespace soiree::web {

namespace {

// Samples per pixel where the browser allows as many: what a WebGL canvas asks for antialias.
constexpr GLint kWantedSamples = 4;

// Prints a GL code the way the GL headers write it: 36054 becomes "0x8CD6".
std::string Hex(GLenum value) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%04X", value);
    return text;
}

}  // namespace

WorldTarget::~WorldTarget() {
    Free();
}

void WorldTarget::Free() {
    // GL never hands out 0 as a generated name, so 0 here means there is nothing to free and a
    // second call does no harm.
    if (_multisampled == 0)
        return;
    const GLuint framebuffers[2] = {_multisampled, _resolved};
    glDeleteFramebuffers(2, framebuffers);
    const GLuint renderbuffers[3] = {_samples, _depth, _colour};
    glDeleteRenderbuffers(3, renderbuffers);
    _multisampled = _resolved = _samples = _depth = _colour = 0;
    // Forgetting the size makes the next Bind of a real size build the target again.
    _size = {};
}

bool WorldTarget::Make(const PixelSize& size, std::string& error) {
    Free();
    // Asked once per size: a query waits for the GPU process, so never each frame.
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A browser limit of 16 gives 4 samples, a limit of 2 gives 2, and a query that leaves 0 still
    // gives 1.
    const GLint samples = std::clamp(most, 1, kWantedSamples);
    GLuint framebuffers[2];
    glGenFramebuffers(2, framebuffers);
    _multisampled = framebuffers[0];
    _resolved = framebuffers[1];
    GLuint renderbuffers[3];
    glGenRenderbuffers(3, renderbuffers);
    _samples = renderbuffers[0];
    _depth = renderbuffers[1];
    _colour = renderbuffers[2];

    glBindRenderbuffer(GL_RENDERBUFFER, _samples);
    // Colour and depth need the same sample count for a complete framebuffer, and the resolve
    // needs this colour format to equal that of `_colour`.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width, size.height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.width, size.height);
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, _resolved);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    const GLenum resolvedStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Checked second so that the multisampled framebuffer is the one left bound on success.
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampled);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE || resolvedStatus != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        error = "the browser cannot make the " + std::to_string(size.width) + " x " +
                std::to_string(size.height) + " target the world is drawn into (framebuffer status " +
                Hex(status != GL_FRAMEBUFFER_COMPLETE ? status : resolvedStatus) + ")";
        // Takes back the partly made objects. `_size` stays cleared, so a later Bind tries again
        // instead of binding a broken target.
        Free();
        return false;
    }
    _size = size;
    return true;
}

bool WorldTarget::Bind(const PixelSize& size, std::string& error) {
    if ((size.width != _size.width || size.height != _size.height) && !Make(size, error))
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampled);
    return true;
}

void WorldTarget::Present(int canvasWidth, int canvasHeight) {
    const int width = _size.width, height = _size.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolved);
    // OpenGL ES 3.0 cannot scale while resolving samples, so this copy keeps the size and the
    // stretch is a second blit.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The samples are done with: a tiled phone GPU need not write them back to memory.
    const GLenum spent[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    // Invalidation acts on the draw framebuffer, which is still `_resolved` here; without this
    // bind the picture just resolved would be thrown away.
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampled);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, spent);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // With equal sizes pixels map one to one and nearest copies them exactly; a 600 x 400 world on
    // a 1200 x 800 canvas is smoothed by linear filtering.
    glBlitFramebuffer(0, 0, width, height, 0, 0, canvasWidth, canvasHeight, GL_COLOR_BUFFER_BIT,
                      width == canvasWidth && height == canvasHeight ? GL_NEAREST : GL_LINEAR);
    // Sets the read side as well, which still pointed at `_resolved`.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace soiree::web
