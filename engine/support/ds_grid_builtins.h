// The ds_grid region, disk, statistics and search builtins, registered in their place by
// DS_RegisterGridFunctions.
#pragma once

#include "engine/code/code_function.h"

// Declares the grid builtins that work on areas, so the registrar in one source file can name
// functions defined in another. Each of them turns its first argument into a grid through
// DSGrid_Arg and does nothing more when that gives null. The grid class is only named here, since
// nothing but pointers to it are used.
class CDS_ValueGrid;

// The grid named by the first argument, reporting a missing one.
CDS_ValueGrid* DSGrid_Arg(const VMValue* args, int i = 0);

// The parameter list has to match what CODE_BUILTIN produces in the defining file; another list
// would declare a different overload and the link would fail. Arguments are the grid, four cell
// indexes and the value.
void F_DsGridSetRegion(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridAddRegion(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridMultiplyRegion(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
// The disk is given by three reals, with the value in argument 4.
void F_DsGridSetDisk(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridAddDisk(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridMultiplyDisk(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
// Two grids, target first and source second, then six cell indexes.
void F_DsGridSetGridRegion(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridAddGridRegion(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridMultiplyGridRegion(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
// The statistics take an area but no value.
void F_DsGridGetSum(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridGetMax(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridGetMin(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridGetMean(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridGetDiskSum(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridGetDiskMax(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridGetDiskMin(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridGetDiskMean(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
// The searches take the value last, after the area.
void F_DsGridValueExists(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridValueX(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridValueY(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridValueDiskExists(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridValueDiskX(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
void F_DsGridValueDiskY(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*);
