// Registrar of the 49 date_ builtins, called by the misc group at the place of its dates.
#pragma once

void Date_RegisterFunctions();
