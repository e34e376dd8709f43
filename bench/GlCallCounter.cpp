// The counting stand-ins for the renderer's OpenGL ES entry points. The renderer's libraries are linked into this
// executable, so their calls bind to these; each counts, then calls the driver's own, found once with RTLD_NEXT.
#include "GlCallCounter.h"

#include <GLES3/gl3.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace corvalen::bench {

namespace {

// The one running tally behind the counters and the forwarding functions below. It starts at zero
// before any code runs and is not reset, so a span is measured by subtracting an earlier copy. The
// additions take no lock and are not atomic, so the counted calls and the reads of the tally
// belong on one thread.
GlCalls totals;

// RTLD_NEXT searches the libraries loaded after the object that makes the call, which skips this
// executable's own function of the same name. An ordinary lookup could return the forwarder
// itself, which would then call itself without end. Fn must be the exact pointer type of the
// function named, since nothing checks it at run time.
template <class Fn>
Fn Next(const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    // Each forwarder looks up its name on its own first call, so an absent function stops the run
    // at that moment and not at startup. There is nothing to forward to, and going on would call a
    // null pointer.
    if (found == nullptr) {
        std::fprintf(stderr, "the OpenGL ES driver has no %s; install Mesa's (libgles2, libegl-mesa0)\n", name);
        std::abort();
    }
    // dlsym hands back an object pointer, which needs this cast before it can be called. The
    // macros build Fn from the same parameter list as the forwarder, so the two signatures agree.
    return reinterpret_cast<Fn>(found);
}

// Bytes of one texel row set for the formats the renderer uploads; enough for a count.
std::uint64_t TexelBytes(GLenum format, GLenum type) {
    // A format other than red, red-green or RGB counts as four channels.
    const std::uint64_t channels = format == GL_RED ? 1 : format == GL_RG ? 2 : format == GL_RGB ? 3 : 4;
    // Floats take four bytes a channel and any other type counts as one: GL_RGBA is 16 bytes a
    // texel with GL_FLOAT and 4 with GL_UNSIGNED_BYTE.
    return type == GL_FLOAT ? channels * 4 : channels;
}

// Bytes of a block of texels of those formats.
std::uint64_t TexelsBytes(GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLenum type) {
    // Each size is widened before multiplying, so a large texture cannot overflow 32 bits. A 256
    // by 256 RGBA byte image of depth 1 gives 65536 * 4 = 262144 bytes; row padding is not
    // included.
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * static_cast<std::uint64_t>(depth) *
           TexelBytes(format, type);
}

}  // namespace

// Returned by value, so the copy a counter keeps as its start stays fixed while the tally moves
// on.
GlCalls GlCallCounter::Totals() { return totals; }

GlCalls GlCallCounter::Since() const {
    // The values fill GlCalls by position and all have the same type, so this order must follow
    // the struct's field order; a swap would still compile.
    return GlCalls{totals.draws - start_.draws, totals.vertices - start_.vertices,
                   totals.stateChanges - start_.stateChanges, totals.uniforms - start_.uniforms,
                   totals.uploadedBytes - start_.uploadedBytes};
}

}  // namespace corvalen::bench

using corvalen::bench::Next;
using corvalen::bench::totals;

// The name is used twice: as the C symbol the renderer's calls bind to, which extern "C" keeps
// unmangled, and as the text that is looked up. The static pointer makes that lookup happen once
// per function. Params and args arrive with their own parentheses, and the wrapped function must
// return nothing.
#define CORVALEN_FORWARD(name, counter, params, args)                    \
    extern "C" void GL_APIENTRY name params {                            \
        static const auto next = Next<void(GL_APIENTRY*) params>(#name); \
        ++totals.counter;                                                \
        next args;                                                       \
    }

// A draw counts itself and the vertices it sends.
#define CORVALEN_DRAW(name, params, args, sent)                          \
    extern "C" void GL_APIENTRY name params {                            \
        static const auto next = Next<void(GL_APIENTRY*) params>(#name); \
        ++totals.draws;                                                  \
        totals.vertices += static_cast<std::uint64_t>(sent);             \
        next args;                                                       \
    }

// Indexed draws add their index count, so a quad drawn with six indices adds 6 although it has
// four corners. Instanced draws multiply in 64 bits: 6 vertices in 100 instances add one draw and
// 600 vertices.
CORVALEN_DRAW(glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count), count)
CORVALEN_DRAW(glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),
              (mode, count, type, indices), count)
CORVALEN_DRAW(glDrawArraysInstanced, (GLenum mode, GLint first, GLsizei count, GLsizei instances),
              (mode, first, count, instances), static_cast<std::int64_t>(count) * instances)
CORVALEN_DRAW(glDrawElementsInstanced,
              (GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances),
              (mode, count, type, indices, instances), static_cast<std::int64_t>(count) * instances)
CORVALEN_DRAW(glDrawRangeElements,
              (GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type, const void* indices),
              (mode, start, end, count, type, indices), count)

#undef CORVALEN_DRAW

CORVALEN_FORWARD(glUseProgram, stateChanges, (GLuint program), (program))
CORVALEN_FORWARD(glBindVertexArray, stateChanges, (GLuint array), (array))
CORVALEN_FORWARD(glBindBuffer, stateChanges, (GLenum target, GLuint buffer), (target, buffer))
CORVALEN_FORWARD(glBindTexture, stateChanges, (GLenum target, GLuint texture), (target, texture))
CORVALEN_FORWARD(glActiveTexture, stateChanges, (GLenum texture), (texture))
CORVALEN_FORWARD(glBindSampler, stateChanges, (GLuint unit, GLuint sampler), (unit, sampler))
CORVALEN_FORWARD(glEnable, stateChanges, (GLenum capability), (capability))
CORVALEN_FORWARD(glDisable, stateChanges, (GLenum capability), (capability))
CORVALEN_FORWARD(glBlendFunc, stateChanges, (GLenum source, GLenum destination), (source, destination))
CORVALEN_FORWARD(glBlendFuncSeparate, stateChanges, (GLenum sRgb, GLenum dRgb, GLenum sAlpha, GLenum dAlpha),
                 (sRgb, dRgb, sAlpha, dAlpha))
CORVALEN_FORWARD(glDepthMask, stateChanges, (GLboolean flag), (flag))
CORVALEN_FORWARD(glDepthFunc, stateChanges, (GLenum func), (func))
CORVALEN_FORWARD(glViewport, stateChanges, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

CORVALEN_FORWARD(glUniform1i, uniforms, (GLint location, GLint v0), (location, v0))
CORVALEN_FORWARD(glUniform1f, uniforms, (GLint location, GLfloat v0), (location, v0))
CORVALEN_FORWARD(glUniform2f, uniforms, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))
CORVALEN_FORWARD(glUniform3f, uniforms, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2))
CORVALEN_FORWARD(glUniform4f, uniforms, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3),
                 (location, v0, v1, v2, v3))
CORVALEN_FORWARD(glUniform4fv, uniforms, (GLint location, GLsizei count, const GLfloat* value),
                 (location, count, value))
CORVALEN_FORWARD(glUniformMatrix3fv, uniforms,
                 (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
                 (location, count, transpose, value))
CORVALEN_FORWARD(glUniformMatrix4fv, uniforms,
                 (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
                 (location, count, transpose, value))

#undef CORVALEN_FORWARD

// An upload counts the bytes it sends.
#define CORVALEN_UPLOAD(name, params, args, bytes)                       \
    extern "C" void GL_APIENTRY name params {                            \
        static const auto next = Next<void(GL_APIENTRY*) params>(#name); \
        totals.uploadedBytes += bytes;                                   \
        next args;                                                       \
    }

CORVALEN_UPLOAD(glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
                (target, size, data, usage), static_cast<std::uint64_t>(size))
CORVALEN_UPLOAD(glBufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),
                (target, offset, size, data), static_cast<std::uint64_t>(size))
CORVALEN_UPLOAD(glTexImage2D,
                (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                 GLenum format, GLenum type, const void* pixels),
                (target, level, internalFormat, width, height, border, format, type, pixels),
                corvalen::bench::TexelsBytes(width, height, 1, format, type))
CORVALEN_UPLOAD(glTexSubImage2D,
                (GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                 GLenum type, const void* pixels),
                (target, level, x, y, width, height, format, type, pixels),
                corvalen::bench::TexelsBytes(width, height, 1, format, type))
CORVALEN_UPLOAD(glTexSubImage3D,
                (GLenum target, GLint level, GLint x, GLint y, GLint z, GLsizei width, GLsizei height, GLsizei depth,
                 GLenum format, GLenum type, const void* pixels),
                (target, level, x, y, z, width, height, depth, format, type, pixels),
                corvalen::bench::TexelsBytes(width, height, depth, format, type))

#undef CORVALEN_UPLOAD
