// Shaders of the game data: the shader table read from the SHDR chunk, compilation on the
// device (which, without a shader language, refuses every shader with the compiler's
// failure text), the pending and current shader, and the uniform lookups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CShader {
    int32_t index = -1;
    std::string name;
    int32_t type = 1;  // type 1: matrices uploaded transposed
    std::string sources[8];
    std::vector<std::string> attributes;
    bool hasError = false;
    std::string errorText;
    int32_t errorStage = 0;  // 0 vertex, 1 fragment
};

// Reads the SHDR chunk body at bodyAt (bodySize bytes) of the FORM image; every offset is
// bounds-checked. False, with a console line, for a record that lies outside the image.
bool Shader_LoadChunk(const uint8_t* form, size_t formSize, uint32_t bodyAt, uint32_t bodySize);
// Appends a shader read from its record to the table, its index its position there.
CShader& Shader_Add(std::unique_ptr<CShader> shader);
int Shader_Count();
CShader* Shader_Get(int64_t handle);  // null outside 0..count - 1
// Compiles for the device; false with the error text set when it cannot.
bool GR_Shader_Compile(CShader& shader);
// The uniform's index or sampler register; -1 when the shader has none (no program).
int GR_Shader_FindUniform(const CShader& shader, const char* name);
int GR_Shader_FindSampler(const CShader& shader, const char* name);

// Binds a shader (null: none) as the current one; a shader that failed to compile reports
// its error text as a fatal error instead.
void GR_Shader_Set(CShader* shader);

// Selection: what scripts chose and what is bound.
void Shader_SetPending(CShader* shader);
bool Shader_Dirty();
void Shader_Apply();
CShader* Shader_Current();
// Empties the table and the selection (tests, restart).
void Shader_FreeAll();
