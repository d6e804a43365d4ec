// A ds_grid behind the motion planner's grid-target interface.
#include "engine/motion/ds_grid_target.h"

#include "engine/motion/motion_grid.h"
#include "engine/support/ds_tables.h"
#include "engine/support/ds_value_grid.h"

namespace {

// Forwards the planner's size queries and cell writes to a ds_grid, through one shared adapter
// that DSGrid_FindTarget points at the requested grid on each call.
class CDSGridTarget : public IGridTarget {
public:
    CDS_ValueGrid* grid = nullptr;
    int Width() const override { return grid->Width(); }
    int Height() const override { return grid->Height(); }
    void Set(int column, int row, double value) override {
        // Writes outside the ds_grid are dropped, so the planner's grid may be the larger one.
        if (!grid->Inside(column, row)) return;
        VMValue real;
        VMValue_SetReal(&real, value);
        grid->SetCell(column, row, &real);
    }
};

}  // namespace

IGridTarget* DSGrid_FindTarget(int index) {
    static CDSGridTarget target;
    target.grid = DS_GridTable().Get(index);
    return target.grid ? &target : nullptr;
}
