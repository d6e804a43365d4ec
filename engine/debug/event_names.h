// The names of events and their subtypes, as error reports and code-object names show them.
#pragma once

#include <string>

// "Create Event", "Alarm Event for alarm 3", "Keyboard Event for A-key Key" ...
std::string Event_GetDisplayName(int type, int subtype);
// "Create", "BeginStep", "press F1" ...: the middle part of "Object.%s.%s.%d".
std::string Event_GetShortName(int type, int subtype);

// The parts the two names are made of.
std::string Event_KeyName(int key);
std::string Event_MouseName(int subtype);
std::string Event_OtherName(int subtype);
std::string Event_AsyncName(int subtype);
std::string Event_StepPrefix(int subtype);
