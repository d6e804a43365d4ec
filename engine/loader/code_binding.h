// Binding compiled code to the runner: the descriptor's variable and function references, and
// the VARI and FUNC occurrence chains of bytecode games.
#pragma once

#include <cstddef>
#include <cstdint>

struct CompiledGameDescriptor;

// Walks the VARI records (12 bytes each) and writes each variable's id into its occurrences.
// False when a record or occurrence lies outside the data; an unknown name ends the process.
bool VARI_Load(uint8_t* form, size_t formSize, uint32_t chunk, uint32_t chunkSize);
// The same for FUNC records, whose occurrence words hold the whole distance.
bool FUNC_Load(uint8_t* form, size_t formSize, uint32_t chunk, uint32_t chunkSize);

// Writes the ids of the descriptor's variable and function reference tables.
void Code_BindReferences(CompiledGameDescriptor& descriptor);
// Puts the code module in compiled mode with the descriptor's code table. Data that carries
// bytecode (a CODE chunk) stays compiled too, its record count bounding the valid code
// indices. A compiled game whose table is still empty stays compiled: its code indices then
// name no entry, and never text.
void Code_AttachCompiledTable(const CompiledGameDescriptor& descriptor, bool dataHasBytecode,
                              int bytecodeRecords);
