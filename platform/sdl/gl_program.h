#pragma once
// A linked GLSL ES program and its uniform locations. Needs a current context.

#include <initializer_list>
#include <string>
#include <unordered_map>

namespace vt {

class GlProgram {
 public:
  // Each stage's source is its parts joined in order, so passes can share
  // pieces. Throws std::runtime_error with the compiler's log when a stage fails.
  GlProgram(std::initializer_list<const char*> vertexParts, std::initializer_list<const char*> fragmentParts,
            const std::string& name);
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
