// The open and save dialogs. A path the player chose is remembered, so that the file rules
// let the game read (open) or write (save) exactly that file wherever it lies.
#pragma once

#include <string>

// The save dialog's default extension: the filter text after the first '.' that follows the
// first '|', up to the next '|'; empty when there is none. "Text files|*.txt|All|*.*" gives
// "txt".
std::string Interaction_DefaultExtension(const std::string& filter);

// The chosen path, or empty for Cancel. A save name without an extension takes the default
// extension, as the dialog adds it.
std::string Interaction_GetFileName(bool save, const std::string& filter,
                                    const std::string& defaultName, const std::string& folder,
                                    const std::string& title);
