// A linked GLSL ES 3.00 program and its uniforms by name, looked up once and cached.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace window {

// A shader that does not compile or link; the message has the driver's log.
class ShaderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class GlProgram {
  public:
    // Compiles and links; `name` goes into error messages. Throws ShaderError.
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;

    // ---- Uniforms (of the program in use; unknown names are ignored) ----
    void Set(const char* name, float value);
    void Set(const char* name, int value);
    void Set(const char* name, glm::vec2 value);
    void Set(const char* name, glm::vec3 value);
    void Set(const char* name, glm::vec4 value);
    void Set(const char* name, const glm::mat4& value);

  private:
    int Location(const char* name);

    unsigned _program = 0;
    std::map<std::string, int, std::less<>> _locations;
};

}  // namespace window
