#pragma once

#include "app/client/Gl.h"

// A linked vertex + fragment shader program. A shader that does not compile or link writes its
// log to the engine log once and leaves the program invalid (nothing is drawn with it).
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
  bool Valid() const { return program_ != 0; }
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};
