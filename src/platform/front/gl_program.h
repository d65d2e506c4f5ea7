#pragma once
// One linked GL shader program. Compile and link failures are logged with the program's name and
// the driver's message, and leave an invalid program that draws nothing.
#include <string>
#include <string_view>
#include <unordered_map>

namespace ember::front {

class GlProgram {
public:
    /// `isGlEs` picks the version header ("#version 300 es" or "#version 330 core").
    GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource, bool isGlEs);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    [[nodiscard]] bool IsValid() const { return program_ != 0; }
    void Use() const;
    /// −1 when the program has no such uniform (the driver may drop unused ones).
    int Uniform(const char* name);

private:
    unsigned Compile(unsigned stage, std::string_view source, bool isGlEs, const char* stageName);

    std::string name_;
    unsigned program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace ember::front
