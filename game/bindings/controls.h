// The controls of the dp controller natively: set-up, the controls file and schemes.
#pragma once

class CObjectInstance;
class CGameCodeTable;
namespace gm {
class Value;
}

// dp_onsetup_controls on the controller.
void Bindings_SetupControls(CObjectInstance* dp);
// dp_input_ini_load on the controller: false (the script's 0) when the file holds no schemes.
bool Bindings_IniLoad(CObjectInstance* dp, const gm::Value& file);
void Bindings_IniSave(CObjectInstance* dp, const gm::Value& file);

void Bindings_RegisterSetup(CGameCodeTable& table);
void Bindings_RegisterControlsFile(CGameCodeTable& table);
void Bindings_RegisterSchemes(CGameCodeTable& table);
