#pragma once
// A linked GLSL ES program and its uniform locations. Needs a current context.

#include <string>
#include <unordered_map>

namespace vt {

class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage fails.
  GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const;
  // -1 for a uniform the compiler optimised away, which GL then ignores.
  int uniform(const char* name);

 private:
  unsigned program_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace vt
