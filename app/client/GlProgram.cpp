/*
 * Builds a GL program from a vertex and a fragment source, logging compile and link errors under
 * the caller's name, and deletes it on destruction; both need a current GL context.
 */
#include "app/client/GlProgram.h"

#include <string>

#include "app/client/ShaderSource.h"
#include "engine/core/Log.h"

namespace {

GLuint Compile(const char* name, GLenum type, const char* source) {
  const std::string text = ShaderSource::For(ShaderSource::kBuildApi, source);
  const char* lines = text.c_str();
  const GLuint shader = glCreateShader(type);
  // A null length array tells GL the string ends at its zero byte; GL copies it, so the local text
  // may go.
  glShaderSource(shader, 1, &lines, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_FALSE) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    engine::Log::Error(std::string("shader ") + name + " does not compile: " + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_ != 0) {
    glDeleteProgram(program_);
  }
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vs == 0 || fs == 0) {
    // One of the two may be 0, which glDeleteShader ignores.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_FALSE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    engine::Log::Error(std::string("shader ") + name + " does not link: " + log);
    glDeleteProgram(program);
    return false;
  }
  // Stored only after a successful link, so a failed build leaves the member untouched.
  program_ = program;
  return true;
}
