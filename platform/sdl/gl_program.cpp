/*
 * Compiles two shader stages, links them into one program and frees the GL objects made so far if
 * a step fails. Uniform locations are then looked up on first request and kept. A lookup doesn't
 * bind the program, so use() must come before the glUniform calls.
 */
#include "platform/sdl/gl_program.h"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <vector>

namespace vt {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so an empty log still reads as a terminated string.
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.data();
}

GLuint compile(GLenum stage, std::initializer_list<const char*> parts, const std::string& name) {
  const GLuint shader = glCreateShader(stage);
  // Null lengths: GL reads each part up to its terminating zero.
  glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.begin(), nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::initializer_list<const char*> vertexParts, std::initializer_list<const char*> fragmentParts,
                     const std::string& name) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexParts, name);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentParts, name);
  } catch (...) {
    // GL names are plain integers that unwinding won't free.
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Still attached, the shaders are only marked here and go with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(program_, true);
    // The destructor doesn't run when the constructor throws.
    glDeleteProgram(program_);
    throw std::runtime_error(name + " program: " + log);
  }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

void GlProgram::use() const { glUseProgram(program_); }

int GlProgram::uniform(const char* name) {
  auto it = uniforms_.find(name);
  // A -1 is kept too, so absent names are asked for once.
  if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(program_, name)).first;
  return it->second;
}

}  // namespace vt
