// Map files bound to the machine: a ds_map as base64 JSON behind a signature made from the
// machine's identifier, written to and read from the save area.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/code/code_function.h"

// The two 8-bit keys the signature mixes into the identifier (by the odd or even position
// it picks). Settings, so a game can choose its own; both sides must use the same pair.
struct SDSSecureSettings {
    uint8_t oddKey = 0x5c;
    uint8_t evenKey = 0x36;
};
void DS_SetSecureSettings(const SDSSecureSettings& settings);
const SDSSecureSettings& DS_SecureSettings();

// Where the machine identifier comes from (default: the system's machine id, else
// "NOT SUPPORTED") and which folder the files live in (default: the save area). Tests
// replace them.
struct SDSSecureHooks {
    std::string (*machineId)() = nullptr;
    std::optional<std::string> (*saveFolder)() = nullptr;
};
void DS_SetSecureHooks(const SDSSecureHooks& hooks);

// The machine's identifier: /etc/machine-id, else /var/lib/dbus/machine-id, else
// "NOT SUPPORTED".
std::string DS_SystemMachineId();

// The 80 lower-case hexadecimal characters of this machine's signature.
std::string DS_MakeSecureHeader();
bool DS_CheckSecureHeader(const char* header80);

// Writes the file; false when the map is missing or the file cannot be written.
bool DS_MapSecureSave(int mapIndex, const char* name);
// The index of a new map read from the file, or -1.
int DS_MapSecureLoad(const char* name);

void F_DsMapSecureSave(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                       VMValue* args);
void F_DsMapSecureLoad(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                       VMValue* args);
