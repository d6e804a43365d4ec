// Storage of the current event context.
#include "engine/code/event_context.h"

int Event_CurrentObject = -1;
int Event_CurrentType = 0;
int Event_CurrentNumber = 0;
