// Texts that come from a peer, cut at the receiver to what the sender's own typing allows: a
// peer that skips its typing limit cannot hand this machine a text too long to hold or draw.
#pragma once

#include "game/shared/runtime.h"

// A lobby chat line, an address or a password is typed into the engine's typed-text buffer,
// which keeps 1024 characters. A chat line of a frame is typed to the controller's
// `chat_charlimit`.
inline constexpr double kPeerTypedLimit = 1024;

// The text cut to its first `limit` characters (a text that is no string as it came); a cut
// leaves one console line naming `what` and the characters dropped.
gm::Value PeerText_Bound(const gm::Value& text, double limit, const char* what);
