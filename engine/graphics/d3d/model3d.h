// 3D models: script-built lists of drawing commands, their text file (version 100), and
// drawing through one recording per texture the model is drawn with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/d3d/graphics_recorder.h"

// Command kinds: 0 begin, 1 end, 2-9 the vertex forms, 10 block, 11 cylinder, 12 cone,
// 13 ellipsoid, 14 wall, 15 floor.
inline constexpr int kModelCommandKinds = 16;

struct SModel3DCommand {
    int kind = 0;
    // Values 1 to 10: single-precision floats, except the 32-bit integers of a colour, a
    // closed flag or steps, which a float would round above 2^24; a double holds both exactly.
    double value[10] = {};
};

class CModel3D {
public:
    void AddCommand(int kind, const double values[10]);
    void Clear();
    bool Save(const std::string& path) const;
    // False when the file is missing, empty or not a version-100 model; the model is then
    // left empty. A line's missing fields are 0; a file short of its count keeps what it holds.
    bool Load(const std::string& path);
    void Draw(float x, float y, float z, int64_t texture);

    const std::vector<SModel3DCommand>& Commands() const { return commands_; }
    int RecordingCount() const { return static_cast<int>(recordings_.size()); }

private:
    // Replays the commands through the 3D primitives; true when one used the drawing colour.
    bool Replay(int64_t texture) const;
    std::vector<SModel3DCommand> commands_;
    std::vector<std::unique_ptr<GraphicsRecorder>> recordings_;
};

int Model3D_Create();
CModel3D* Model3D_Get(int index);  // null for an index outside the table or an empty slot
void Model3D_Destroy(int index);
// Destroys every model (tests, shut-down).
void Model3D_FreeAll();
