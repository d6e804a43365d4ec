// The network builtin group: sockets and servers named by their slot ids.
#pragma once

// Empties the 64 socket slots and registers the 15 network_* builtins.
void InitNetworkingFunctions();
