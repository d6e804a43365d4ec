// Device terms, key-name scripts and mouse tracking on the dp controller.
#pragma once

class CObjectInstance;
class CGameCodeTable;

// dp_input_onframe: the last position kept, the mouse measured anew, the distance moved.
void Bindings_InputOnFrame(CObjectInstance* dp);

void Bindings_RegisterTerms(CGameCodeTable& table);
