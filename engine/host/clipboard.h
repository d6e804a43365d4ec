// The clipboard's text: SDL's clipboard while the video system runs, else (headless, before
// the window exists) a text kept in this process. Texts pass as bytes, unconverted.
#pragma once

#include <string>

namespace host {

bool ClipboardHasText();
// Empty when there is none.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

}  // namespace host
