// Compile and link with the driver's log kept for the error message, since shader faults differ between drivers.
// Shaders are deleted once linked: the program keeps what it needs.
#include "platform/gles/GlProgram.h"

#include <GLES3/gl3.h>

#include <vector>

namespace corvalen::platform {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL counts the closing zero in the length and reports 0 when there is no log; the one zeroed
    // byte kept even then makes text.data() a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

// Gives 0 on failure, which is never a shader's name, so Build can test for it. The log is read
// before the shader is deleted, as it goes with it.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource, std::string& error) {
    // Holds the bare log, so that error is written only on failure and with the program's name in
    // front.
    std::string problem;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, problem);
    if (vertex == 0) {
        error = "the " + name + " vertex shader does not compile: " + problem;
        return nullptr;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, problem);
    if (fragment == 0) {
        // Nothing owns the vertex shader yet, so returning without this would leak it.
        glDeleteShader(vertex);
        error = "the " + name + " fragment shader does not compile: " + problem;
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Both are still attached, so GL only marks them now and frees them along with the program, on
    // the failed link below too.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "the " + name + " shaders do not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, out of std::make_unique's reach. From here the destructor
    // deletes the program.
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::Use() const { glUseProgram(id_); }

// Asks by name on each call. The location belongs to this program alone, which need not be in use
// for the question.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace corvalen::platform
