// The binding language's scripts on the dp controller, callable natively by the other
// scripts of the framework: evaluation with the controller's evaluation state.
#pragma once

#include <string>

#include "engine/code/vm_value.h"
#include "game/bindings/binding_language.h"

class CObjectInstance;
class CGameCodeTable;
namespace gm {
class Value;
}

// dp_input_exec: the value, 0 for an empty or failing expression (input_error set).
double Bindings_InputExec(CObjectInstance* dp, const gm::Value& expression, double current);
double Bindings_InputButton(CObjectInstance* dp, const gm::Value& expression);
// Whether the expression is text of one device term alone, whose whole read leaves every
// variable of the evaluation state written.
bool Bindings_IsLoneTerm(const gm::Value& expression);
// A lone device term's button reading as Bindings_InputButton gives it (with input_value 0),
// but with none of the evaluation state written; false, with nothing read, for any other
// expression.
bool Bindings_LoneButton(CObjectInstance* dp, const VMValue& expression, double* held);
double Bindings_InputAxis(CObjectInstance* dp, const gm::Value& expression);
double Bindings_InputPos(CObjectInstance* dp, const gm::Value& expression, double current,
                         double min, double max);

// dp_input_raw: the device term's reading now, or its error text.
SBindingValue Bindings_InputRaw(CObjectInstance* dp, const std::string& term);

void Bindings_RegisterLanguage(CGameCodeTable& table);
