// The path table seen as the instances' path source.
#include "engine/object/instance_paths.h"

#include "engine/object/instance_resources.h"
#include "engine/path/path_table.h"

namespace {
// Holds no state of its own: each call looks the path up in the table again, so no pointer to path
// data is kept between calls.
class CPathTableSource final : public IInstancePaths {
public:
    bool Length(int32_t path, float* length) override {
        const CMotionPath* data = Path_Data(path);
        if (!data) return false;
        *length = data->GetLength();
        return true;
    }
    SPathSample Position(int32_t path, float t) override {
        const CMotionPath* data = Path_Data(path);
        // An unknown path gives the default sample, the point (0, 0) at 100 percent speed.
        if (!data) return SPathSample{};
        const SPathPoint at = data->GetPosition(t);
        return SPathSample{at.x, at.y, at.speed};
    }
};
}  // namespace

void Instance_InstallPathTable() {
    // Static because Instance_SetPaths keeps only the pointer.
    static CPathTableSource source;
    Instance_SetPaths(&source);
}
