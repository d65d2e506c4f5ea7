/*
 * Builds a GL program from two shader sources and caches its uniform locations. The constructor
 * compiles both stages, links them and stores the program id only after a successful link, so a
 * zero id marks each kind of failure. A GL context must be current for construction, use and
 * destruction.
 */
#include "platform/front/gl_program.h"

#include <vector>

#include <epoxy/gl.h>

#include "platform/log/log.h"

namespace ember::front {

GlProgram::GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource, bool isGlEs)
    : name_(std::move(name)) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, isGlEs, "vertex");
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, isGlEs, "fragment");
    if (vertex == 0 || fragment == 0) {
        // Either id may be 0 here, which glDeleteShader ignores.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; GL frees them once the program lets go of
    // them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (isLinked != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so the log prints as an empty string when the driver reports
        // length 0.
        std::vector<char> message(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, message.data());
        log::Linef("shader {}: link failed: {}", name_, message.data());
        glDeleteProgram(program);
        return;
    }
    program_ = program;
}

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

unsigned GlProgram::Compile(unsigned stage, std::string_view source, bool isGlEs, const char* stageName) {
    // The version line must come first, so sources carry none of their own. The joined copy also
    // supplies the terminator that glShaderSource needs when given no lengths.
    const std::string full = std::string(isGlEs ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n") + std::string(source);
    const GLuint shader = glCreateShader(stage);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint isCompiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (isCompiled == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> message(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, message.data());
    log::Linef("shader {}: {} stage failed to compile: {}", name_, stageName, message.data());
    glDeleteShader(shader);
    return 0;
}

void GlProgram::Use() const { glUseProgram(program_); }

// Each name is looked up once, misses included; the program is never relinked, so a cached
// location stays right. GL ignores uniform writes to location -1.
int GlProgram::Uniform(const char* name) {
    const auto found = uniforms_.find(name);
    if (found != uniforms_.end()) return found->second;
    const int location = program_ != 0 ? glGetUniformLocation(program_, name) : -1;
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace ember::front
