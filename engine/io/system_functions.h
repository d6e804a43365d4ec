// The misc group's platform builtins: the window and device handles, program priority and
// window title, and the clipboard.
#pragma once

// window_handle, window_device.
void IO_RegisterWindowHandleFunctions();

// set_program_priority, set_application_title.
void IO_RegisterPriorityFunctions();
// clipboard_has_text, clipboard_set_text, clipboard_get_text.
void IO_RegisterClipboardFunctions();
