// The shader table, the SHDR chunk reader, compiling, binding and the selection state.
#include "engine/shader/shader.h"

#include <memory>

#include "engine/code/code_error.h"
#include "engine/code/event_context.h"
#include "engine/form/form_reader.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/platform/console_log.h"

namespace {

// Reads shader records into an owning table and tracks which shader is selected. Shader_LoadChunk
// parses a record, adds it and tries to compile it, but no shader compiles on this device, so each
// one ends up carrying an error text. Selection takes two steps: Shader_SetPending notes the wish,
// and Shader_Apply makes it current and reports the shader's error. The table holds its shaders
// through unique pointers, so the plain pending and current pointers stay good while it grows.
struct SShaderState {
    std::vector<std::unique_ptr<CShader>> table;
    CShader* pending = nullptr;
    CShader* current = nullptr;
    bool dirty = false;
};
SShaderState g_shaders;

// Reference 0 stands for an absent string and reads as empty, which is not a failure; a shader may
// therefore lack some of its sources.
bool ReadString(const CFormReader& form, uint32_t reference, std::string& out) {
    if (reference == 0) {
        out.clear();
        return true;
    }
    return form.String(reference, out);
}

// One record; false when any of its words or strings lies outside the image.
bool ReadRecord(const CFormReader& form, uint32_t at, CShader& s) {
    uint32_t nameRef = 0, type = 0, count = 0;
    if (!form.U32(at, nameRef) || !ReadString(form, nameRef, s.name) || !form.U32(at + 4, type))
        return false;
    uint64_t p = at + 8;
    for (std::string& source : s.sources) {
        uint32_t ref = 0;
        if (!form.U32(p, ref) || !ReadString(form, ref, source)) return false;
        p += 4;
    }
    // The whole attribute list is checked before the loop, so a huge count fails at once. The
    // product is taken in 64 bits because a count of 0x40000000 would give 0 in 32.
    if (!form.U32(p, count) || !form.Has(p + 4, uint64_t{count} * 4)) return false;
    p += 4;
    for (uint32_t i = 0; i < count; ++i, p += 4) {
        uint32_t ref = 0;
        std::string attribute;
        if (!form.U32(p, ref) || !ReadString(form, ref, attribute)) return false;
        s.attributes.push_back(attribute);
    }
    // The extension (type bit 31): its version, blobs and further data stay unread here, as
    // this device never uses them; only their presence is checked.
    if (type & 0x80000000u) {
        uint32_t version = 0;
        if (!form.U32(p, version)) return false;
        // The sizes add up by version: none for version 0, 32 bytes for version 1 and 44 from
        // version 2 on.
        uint64_t extra = (version >= 1 ? 32 : 0) + (version >= 2 ? 12 : 0);
        if (!form.Has(p + 4, extra)) return false;
    }
    // The top bit only flags the extension and is stripped: 0x80000001 is stored as type 1.
    s.type = static_cast<int32_t>(type & 0x7FFFFFFFu);
    return true;
}

// The event type is switched to the shader one just for the report and put back afterwards, so the
// event that was running goes on under its own type.
void ReportShaderError(const CShader& s) {
    const int previous = Event_CurrentType;
    Event_CurrentType = kEventTypeShader;
    Code_Error_SetShaderContext(s.name, s.errorStage == 1);
    Code_Error_Report(s.errorText, true);
    Event_CurrentType = previous;
}

}  // namespace

bool Shader_LoadChunk(const uint8_t* data, size_t formSize, uint32_t bodyAt, uint32_t bodySize) {
    const CFormReader form(data, formSize);
    if (!form.Has(bodyAt, bodySize)) return false;
    std::vector<uint32_t> records;
    if (bodySize < 4 || !form.List(bodyAt, records)) {
        RunnerConsole().Output("Shader chunk: its record list lies outside the data\n");
        return false;
    }
    for (uint32_t at : records) {
        if (at == 0) continue;
        auto s = std::make_unique<CShader>();
        if (!ReadRecord(form, at, *s)) {
            RunnerConsole().Output("Shader chunk: record at %u lies outside the data\n", at);
            return false;
        }
        // Added before compiling, so a shader that fails still has its index and can be looked up
        // by handle.
        CShader& shader = Shader_Add(std::move(s));
        // Compiling returns false in two ways. With a needed source empty it sets no error, and
        // the generic text is filled in here; otherwise it has set its own text, which is kept.
        if (!GR_Shader_Compile(shader) && !shader.hasError) {
            RunnerConsole().Output(
                "Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n",
                shader.name.c_str());
            shader.hasError = true;
            shader.errorText = "Invalid shader";
        }
    }
    return true;
}

CShader& Shader_Add(std::unique_ptr<CShader> shader) {
    // The size before the push is the new position, so the first shader gets index 0.
    shader->index = static_cast<int32_t>(g_shaders.table.size());
    g_shaders.table.push_back(std::move(shader));
    return *g_shaders.table.back();
}

int Shader_Count() {
    return static_cast<int>(g_shaders.table.size());
}

CShader* Shader_Get(int64_t handle) {
    // The range is checked on the full 64-bit handle; narrowed first, 0x100000000 would turn into
    // 0 and find the first shader.
    if (handle < 0 || handle >= Shader_Count()) return nullptr;
    return g_shaders.table[static_cast<size_t>(handle)].get();
}

bool GR_Shader_Compile(CShader& shader) {
    // These two sources are the ones a shader cannot do without here; the error fields are left
    // alone so the caller can tell this case apart.
    if (shader.sources[4].empty() || shader.sources[5].empty()) return false;
    // The device has no shader language: the vertex stage fails without a compiler message.
    shader.hasError = true;
    shader.errorText = "D3DXCompile failed - result\n";
    shader.errorStage = 0;
    return false;
}

// Without a program there are no uniforms or samplers to find.
int GR_Shader_FindUniform(const CShader&, const char*) {
    return -1;
}
int GR_Shader_FindSampler(const CShader&, const char*) {
    return -1;
}

// Without a shader language no shader is ever usable: binding one reports its error.
void GR_Shader_Set(CShader* shader) {
    // The shader becomes current even when it has an error, and the error is reported on each
    // binding, not just the first. Null clears the selection without a report.
    g_shaders.current = shader;
    if (shader && shader->hasError) ReportShaderError(*shader);
}

void Shader_SetPending(CShader* shader) {
    if (g_shaders.pending == shader) return;
    g_shaders.pending = shader;
    // Compared with the current shader, not the last wish: with A current, choosing B and then A
    // again before an apply leaves nothing to do.
    g_shaders.dirty = g_shaders.pending != g_shaders.current;
}
bool Shader_Dirty() {
    return g_shaders.dirty;
}
void Shader_Apply() {
    // The flush has to come before the switch, so that what is already batched goes out under the
    // earlier selection.
    GR_D3D_FlushBatch();
    g_shaders.dirty = false;
    GR_Shader_Set(g_shaders.pending);
}
CShader* Shader_Current() {
    return g_shaders.current;
}

void Shader_FreeAll() {
    // Replacing the whole state deletes the shaders and clears pending and current together, so
    // neither is left pointing at a deleted shader.
    g_shaders = SShaderState{};
}
