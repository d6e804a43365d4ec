// Path following over the path table: the path source instances use in the game.
#pragma once

// Installs the path table as the instances' path source.
void Instance_InstallPathTable();
