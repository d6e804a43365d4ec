// Models: commands, the model file, the model table and drawing through recordings.
#include "engine/graphics/d3d/model3d.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/code/value_rules.h"
#include "engine/graphics/d3d/d3d_primitive.h"
#include "engine/support/load_save_files.h"

namespace {

// Stores models as lists of numbered commands and draws them by replaying the commands through the
// Draw3D functions. The first Draw with a texture value replays into a new GraphicsRecorder; later
// ones with that value reuse the recording and at most recolour it. Adding a command does not redo
// a recording, so a model is filled before it is drawn. Clear, which Load calls first, drops
// commands and recordings together. A model's index is its slot in this table, and a destroyed
// model leaves a null slot for the next one.
std::vector<std::unique_ptr<CModel3D>> g_models;

// Kinds whose values hold integers: colours (3, 5, 7, 9), closed and steps (11, 12), steps (13).
bool IsIntegerValue(int kind, int slot) {
    // Slots count from 0. Kind 7 holds a position in 0 to 2, a normal in 3 to 5, its colour in 6
    // and its alpha in 7, so only slot 6 is an integer.
    switch (kind) {
        case 3:
            return slot == 3;
        case 5:
            return slot == 5;
        case 7:
            return slot == 6;
        case 9:
            return slot == 8;
        case 11:
        case 12:
            return slot == 8 || slot == 9;
        case 13:
            return slot == 8;
        default:
            return false;
    }
}

// Lines end at NUL, CR or LF or the end of the data; runs of breaks and blank lines are
// skipped. False when no line is left.
bool ReadLine(const std::vector<uint8_t>& data, size_t& at, std::string& line) {
    // CR and LF both count as breaks, so a CR LF pair is one run and gives no empty line between
    // them.
    auto isBreak = [](uint8_t c) { return c == 0 || c == '\r' || c == '\n'; };
    while (at < data.size() && isBreak(data[at]))
        ++at;
    size_t start = at;
    while (at < data.size() && !isBreak(data[at]))
        ++at;
    line.assign(reinterpret_cast<const char*>(data.data()) + start, at - start);
    return !line.empty();
}

// The fields the line holds; those it lacks stay 0. A kind no command has replays nothing.
void ParseCommand(const std::string& line, SModel3DCommand& c) {
    float v[10] = {};
    // sscanf stops at the first field it can't read, and the zeros set above remain for the rest.
    std::sscanf(line.c_str(), "%d %f %f %f %f %f %f %f %f %f %f", &c.kind, &v[0], &v[1], &v[2],
                &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9]);
    for (int k = 0; k < 10; ++k)
        c.value[k] = IsIntegerValue(c.kind, k) ? Real_ToInt32(double(v[k])) : double(v[k]);
}

int Round(double value) {
    return Real_RoundToInt32(value);
}

}  // namespace

// values must point to ten doubles whatever the kind, since all ten are copied. Capacity runs 32,
// 64, 128 and so on.
void CModel3D::AddCommand(int kind, const double values[10]) {
    SModel3DCommand c;
    c.kind = kind;
    std::memcpy(c.value, values, sizeof c.value);
    if (commands_.size() == commands_.capacity())
        commands_.reserve(commands_.empty() ? 32 : commands_.size() * 2);
    commands_.push_back(c);
}

void CModel3D::Clear() {
    commands_.clear();
    commands_.shrink_to_fit();
    // Free comes before the recorders are destroyed, because their destructor does not release
    // device buffers.
    for (auto& r : recordings_)
        r->Free();
    recordings_.clear();
}

bool CModel3D::Save(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // The file keeps its CR LF line breaks, so it reads the same wherever it was written.
    std::fprintf(f, "100\r\n%d\r\n", static_cast<int>(commands_.size()));
    for (const SModel3DCommand& c : commands_) {
        // One line per command: the kind, then all ten values with four decimals, used or not. 1.5
        // is written as 1.5000, and 0.00004 comes back as 0.
        std::fprintf(f, "%d", c.kind);
        for (double v : c.value)
            std::fprintf(f, " %10.4f", v);
        std::fprintf(f, "\r\n");
    }
    // fclose writes out what is still buffered, so its failure counts as a failed save.
    return std::fclose(f) == 0;
}

bool CModel3D::Load(const std::string& path) {
    // Clearing first means that a failed load leaves an empty model, not the old one.
    Clear();
    std::optional<std::vector<uint8_t>> data = LoadSave_ReadWholeFile(path);
    if (!data || data->empty()) return false;
    size_t at = 0;
    std::string line;
    if (!ReadLine(*data, at, line) || line != "100") return false;
    // A missing, zero or negative count gives an empty model and still returns true.
    const int count = ReadLine(*data, at, line) ? std::atoi(line.c_str()) : 0;
    // Exactly the count, unless the file is too short to hold that many lines.
    if (count > 0) commands_.reserve(std::min(size_t(count), data->size()));
    for (int i = 0; i < count; ++i) {
        // A file shorter than its count keeps the commands it holds.
        if (!ReadLine(*data, at, line)) break;
        SModel3DCommand c;
        ParseCommand(line, c);
        commands_.push_back(c);
    }
    return true;
}

// The return value tells Draw whether the recording depends on the drawing colour and so has to
// follow it later.
bool CModel3D::Replay(int64_t texture) const {
    bool usedColour = false;
    for (const SModel3DCommand& c : commands_) {
        // The float values as the command holds them, the integers as they are.
        float v[10];
        for (int k = 0; k < 10; ++k)
            v[k] = static_cast<float>(c.value[k]);
        // Taken from the double, not from v: as a float, 16777217 would become 16777216.
        const auto colour = [&c](int k) { return static_cast<uint32_t>(Real_ToInt32(c.value[k])); };
        switch (c.kind) {
            case 0:
                Draw3D_PrimitiveBegin(Round(c.value[0]), texture);
                break;
            case 1:
                Draw3D_PrimitiveEnd();
                break;
            case 2:
                Draw3D_Vertex(v[0], v[1], v[2]);
                break;
            case 3:
                Draw3D_VertexColour(v[0], v[1], v[2], colour(3), v[4]);
                break;
            case 4:
                Draw3D_VertexTexture(v[0], v[1], v[2], v[3], v[4]);
                break;
            case 5:
                Draw3D_VertexTextureColour(v[0], v[1], v[2], v[3], v[4], colour(5), v[6]);
                break;
            case 6:
                Draw3D_VertexNormal(v[0], v[1], v[2], v[3], v[4], v[5]);
                break;
            case 7:
                Draw3D_VertexNormalColour(v[0], v[1], v[2], v[3], v[4], v[5], colour(6), v[7]);
                break;
            case 8:
                Draw3D_VertexNormalTexture(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
                break;
            case 9:
                Draw3D_VertexNormalTextureColour(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                                                 colour(8), v[9]);
                break;
            case 10:
                Draw3D_Block(v[0], v[1], v[2], v[3], v[4], v[5], texture, v[6], v[7]);
                break;
            case 11:
                Draw3D_Cylinder(v[0], v[1], v[2], v[3], v[4], v[5], texture, v[6], v[7],
                                c.value[8] >= 0.5, Round(c.value[9]));
                break;
            case 12:
                Draw3D_Cone(v[0], v[1], v[2], v[3], v[4], v[5], texture, v[6], v[7],
                            c.value[8] >= 0.5, Round(c.value[9]));
                break;
            case 13:
                Draw3D_Ellipsoid(v[0], v[1], v[2], v[3], v[4], v[5], texture, v[6], v[7],
                                 Round(c.value[8]));
                break;
            case 14:
                Draw3D_Wall(v[0], v[1], v[2], v[3], v[4], v[5], texture, v[6], v[7]);
                break;
            case 15:
                Draw3D_Floor(v[0], v[1], v[2], v[3], v[4], v[5], texture, v[6], v[7]);
                break;
            default:
                break;
        }
        // Begin and end make no vertices, and kinds 3, 5, 7 and 9 carry their own colour.
        // Everything else, the ready-made shapes included, takes the drawing colour.
        if (c.kind != 0 && c.kind != 1 && c.kind != 3 && c.kind != 5 && c.kind != 7 && c.kind != 9)
            usedColour = true;
    }
    return usedColour;
}

void CModel3D::Draw(float x, float y, float z, int64_t texture) {
    const uint32_t current = Draw3D_CurrentColour();
    for (auto& r : recordings_) {
        if (r->TextureValue() != texture) continue;
        // Key 1 marks a recording without drawing-colour vertices, which needs no recolouring. For
        // others a changed colour rewrites the vertices and rebuilds the buffers, so it costs more
        // than a plain redraw.
        if (r->ColourKey() != 1 && r->ColourKey() != current) r->Recolour(current);
        r->Draw(x, y, z);
        return;
    }
    SDeviceTexture* device = texture < 0 ? nullptr : Draw3D_DeviceTextureOf(texture);
    recordings_.push_back(std::make_unique<GraphicsRecorder>(current, texture, device));
    GraphicsRecorder* r = recordings_.back().get();
    // While r is active, finished pieces go to it and not to the batcher. The previous recorder is
    // put back after the replay, so a recording already under way carries on.
    GraphicsRecorder* previous = Draw3D_ActiveRecorder();
    Draw3D_SetActiveRecorder(r);
    // Set only after the replay, which is what finds out whether the drawing colour was used.
    if (!Replay(texture)) r->SetColourKey(1);
    Draw3D_SetActiveRecorder(previous);
    r->Draw(x, y, z);
}

// The first empty slot is used again: with models 0, 1 and 2, destroying 1 makes the next create
// return 1. An old index kept by a caller then names the new model.
int Model3D_Create() {
    for (size_t i = 0; i < g_models.size(); ++i)
        if (!g_models[i]) {
            g_models[i] = std::make_unique<CModel3D>();
            return static_cast<int>(i);
        }
    g_models.push_back(std::make_unique<CModel3D>());
    return static_cast<int>(g_models.size()) - 1;
}

// The table owns the model; the pointer holds until Model3D_Destroy or Model3D_FreeAll. Growth of
// the table does not move models, since it holds only pointers to them.
CModel3D* Model3D_Get(int index) {
    if (index < 0 || static_cast<size_t>(index) >= g_models.size()) return nullptr;
    return g_models[static_cast<size_t>(index)].get();
}

// Clear releases the device buffers before the model goes. The slot stays as null, so the indices
// of other models don't shift; an unknown index does nothing.
void Model3D_Destroy(int index) {
    if (CModel3D* m = Model3D_Get(index)) {
        m->Clear();
        g_models[static_cast<size_t>(index)].reset();
    }
}

// Has to run while the device still exists, so that Clear can release the buffers. Indices start
// again from 0 afterwards.
void Model3D_FreeAll() {
    for (auto& m : g_models)
        if (m) m->Clear();
    g_models.clear();
}
