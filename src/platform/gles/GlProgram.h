// One linked OpenGL ES shader program, from GLSL ES 3.00 sources; the renderer's few programs are each one of these.
// Needs a current context for its whole life.
#pragma once

#include <memory>
#include <string>

namespace corvalen::platform {

class GlProgram {
public:
    // The program, or nullptr with error set to the compiler's or linker's complaint, named after the program.
    static std::unique_ptr<GlProgram> Build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource, std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // -1 when the program has no such uniform (a driver may drop unused ones).
    int Uniform(const char* name) const;

private:
    explicit GlProgram(unsigned id) : id_(id) {}
    unsigned id_;
};

}  // namespace corvalen::platform
