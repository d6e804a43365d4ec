// What the netplay controller's scripts share: reading and writing the controller's variables
// and array cells, flags, the fatal misuse report, and composing packets in its buffer.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/code/value_rules.h"
#include "game/bindings/dp_access.h"
#include "game/bindings/peer_text.h"
#include "game/shared/runtime.h"

namespace np {

using gm::Value;

inline constexpr int kRing = 128;  // entries of the frame ring

// Buffer value types of the wire.
inline constexpr int kU8 = 1, kU32 = 5, kS32 = 6, kString = 11;

// Packet kinds.
enum EKind : int {
    kSlotRequest = 10,
    kSlotGranted = 11,
    kSlotRefused = 12,
    kSlotCount = 17,
    kSlotReleased = 19,
    kLobbyNoop = 20,
    kRefusePassword = 239,
    kRefuseGame = 240,
    kRefuseVersion = 241,
    kPing = 242,
    kLeave = 244,
    kRefusePhysicallyFull = 246,
    kRefuseFull = 247,
    kStart = 250,
    kStartGo = 251,
    kInputDelay = 252,
    kLobbyChat = 253,
};

inline bool Flag(double x) {
    return Value_TruthCompiled(x);
}
inline double R(CObjectInstance* dp, gm::Name name) {
    return gm::GetReal(dp, name);
}
inline int I(CObjectInstance* dp, gm::Name name) {
    return Real_ToInt32(gm::GetReal(dp, name));
}
inline bool F(CObjectInstance* dp, gm::Name name) {
    return Flag(gm::GetReal(dp, name));
}

// An element of a one- or two-dimensional array variable; 0 when the variable is no array or
// the cell was never written (reads here never raise the runtime's index errors).
Value Cell(CObjectInstance* dp, gm::Name name, int row, int column);
// A one-dimensional index past a row's width names the next row, as a script's index does.
inline Value At(CObjectInstance* dp, gm::Name name, int k) {
    return Cell(dp, name, k / ARRAY_ROW_STRIDE, k % ARRAY_ROW_STRIDE);
}
inline double AtR(CObjectInstance* dp, gm::Name name, int k) {
    return At(dp, name, k).Real();
}
inline double CellR(CObjectInstance* dp, gm::Name name, int row, int column) {
    return Cell(dp, name, row, column).Real();
}
inline void Put(CObjectInstance* dp, gm::Name name, const Value& v, int k) {
    gm::Set(dp, name, v, k);
}
inline void Put2(CObjectInstance* dp, gm::Name name, const Value& v, int row, int column) {
    gm::Set(dp, name, v, Bindings_Cell(row, column));
}

// The fatal misuse report: the error shows and the run ends once control is back.
void Fatal(CObjectInstance* dp, const char* message);

// A framework script on the controller, through the code table.
Value Run(CObjectInstance* dp, int script, std::initializer_list<Value> args = {});
// dp_follow_next of the controller: the first slot after `slot` that the local view follows,
// or -1.
double FollowedAfter(CObjectInstance* dp, double slot);

// Packets in the controller's shared buffer: rewind, fields, send to one socket or to every
// admitted connection.
void Begin(CObjectInstance* dp, int kind);
void Write(CObjectInstance* dp, int type, const Value& v);
void SendTo(CObjectInstance* dp, double socket);
void SendToClients(CObjectInstance* dp);
// A one-byte packet to one socket.
void SendKind(CObjectInstance* dp, int kind, double socket);

// Reads one field of the received packet (past its end: the buffer's out-of-range value).
Value Read(CObjectInstance* dp, int type);

// The lobby chat line of the received packet, cut to what the peer could have typed.
Value PeerLobbyLine(CObjectInstance* dp);

// A slot number read from the wire is used only when it names a slot of this session.
bool SlotInRange(CObjectInstance* dp, double slot);

// Removes entry k of parallel arrays holding `count` entries; later entries move down.
void RemoveEntry(CObjectInstance* dp, const char* count, std::initializer_list<const char*> arrays,
                 int k);
// Removes entry k of the server's connection queue.
void RemoveQueued(CObjectInstance* dp, int k);

// The current event came through the connection at entry k of this socket array. Peers are
// told apart by their connection: two connections from one address (and every client of a
// server reports the server's port) would otherwise speak for each other.
bool IsSender(CObjectInstance* dp, const char* sockets, int k);

// A ping: every slot seated behind the sender's connection measures its round trip, and the
// ping goes back; answers the time it was taken.
double AnswerPing(CObjectInstance* dp);

// Whole milliseconds from a microsecond difference, as the wire's timings count them.
inline double Millis(double micros) {
    return double(Real_ToInt64(micros) / 1000);
}

}  // namespace np
