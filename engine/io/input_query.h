// The input, question, message and login dialogs: modal ones answer at once, asynchronous
// ones queue a request whose answer reaches scripts as a Dialog event (Other 63) in the Async
// stage. One asynchronous dialog is up at a time; the others wait in call order.
#pragma once

#include <cstdint>
#include <string>

// The number a typed text begins with: leading spaces, a sign, digits, a fraction and an
// exponent; 0 when it begins with no number.
double InputQuery_LeadingNumber(const std::string& text);

// Modal: true for OK with the typed text in *answer; false for Cancel.
bool InputQuery_GetString(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText, std::string* answer);
// Modal: true for Yes.
bool InputQuery_ShowQuestion(const std::string& caption, const std::string& question);
// Modal: the message until OK. A box the system cannot show (some desktops have no way to)
// is drawn in the game window instead, as the question is, so the player is still told.
void InputQuery_ShowMessage(const std::string& caption, const std::string& message);
// The message box of fatal start-up errors: titled with the window caption.
void Dialog_ShowMessage(const std::string& text);

// Asynchronous: each answers the request id of its Dialog event.
int32_t InputQuery_GetStringAsync(const std::string& caption, const std::string& prompt,
                                  const std::string& defaultText);
int32_t InputQuery_ShowQuestionAsync(const std::string& caption, const std::string& question);
int32_t InputQuery_ShowMessageAsync(const std::string& caption, const std::string& message);
int32_t InputQuery_GetLoginAsync(const std::string& userName, const std::string& password);

// Closing the open asynchronous dialog: its request completes with this status and text.
void InputQuery_SetResult(int32_t id, int status, const std::string& text);
// A login's text is the user name, '#', the password; the status counts the name's bytes.
void InputQuery_SetLoginResult(int32_t id, int userNameLength, const std::string& text);

// The requests still queued, the one on screen included.
int InputQuery_QueuedCount();
