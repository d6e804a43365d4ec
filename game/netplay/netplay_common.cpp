// The netplay scripts' shared helpers: safe array cells, the fatal report, script calls on the
// controller and packet composition in its shared buffer.
#include "engine/code/vm_array.h"
#include "game/netplay/netplay.h"
#include "game/resource_index.h"

namespace np {

// The helpers work on variables of the controller instance. Outgoing packets share the one buffer
// in data: Begin rewinds it and writes the kind byte, Write appends, and a send call passes it on,
// so a packet must be sent before the next Begin. Read takes values from e_buffer instead. Cell
// yields 0 for a variable that is no array or an index outside it.
Value Cell(CObjectInstance* dp, gm::Name name, int row, int column) {
    // The array is read where it lies; only a built-in variable is copied out first.
    Value whole;
    const VMValue* raw = gm::Peek(dp, name);
    if (!raw) {
        whole = gm::Get(dp, name);
        raw = whole.Raw();
    }
    if (raw->Kind() != KIND_ARRAY || !raw->arr) return Value(0);
    const VMArray* array = raw->arr;
    // Rows have their own lengths, so the column is checked against this row, and only after the
    // row itself is known to exist.
    if (row < 0 || row >= array->rowCount || column < 0 || column >= array->rows[row].length)
        return Value(0);
    return Value::Copy(&array->rows[row].elements[column]);
}

void Fatal(CObjectInstance* dp, const char* message) {
    gm::Call(dp, dp, "show_error", {message, true});
}

Value Run(CObjectInstance* dp, int script, std::initializer_list<Value> args) {
    return gm::Script(dp, dp, script, args);
}

void Begin(CObjectInstance* dp, int kind) {
    Run(dp, res::script::buffer_rewind, {gm::Get(dp, "data")});
    Write(dp, kU8, kind);
}

void Write(CObjectInstance* dp, int type, const Value& v) {
    gm::Call(dp, dp, "buffer_write", {gm::Get(dp, "data"), type, v});
}

void SendTo(CObjectInstance* dp, double socket) {
    Run(dp, res::script::buffer_send, {gm::Get(dp, "data"), socket});
}

void SendToClients(CObjectInstance* dp) {
    Run(dp, res::script::dp_packet_send, {gm::Get(dp, "data")});
}

void SendKind(CObjectInstance* dp, int kind, double socket) {
    Begin(dp, kind);
    SendTo(dp, socket);
}

Value Read(CObjectInstance* dp, int type) {
    return gm::Call(dp, dp, "buffer_read", {gm::Get(dp, "e_buffer"), type});
}

Value PeerLobbyLine(CObjectInstance* dp) {
    return PeerText_Bound(Read(dp, kString), kPeerTypedLimit, "lobby chat line");
}

// With 4 players, 0 and 3 pass while -1 and 4 fail. Callers test the double before turning it into
// an index.
bool SlotInRange(CObjectInstance* dp, double slot) {
    return Real_CompiledGe(slot, 0) && Real_CompiledLt(slot, R(dp, "players"));
}

// Closes the gap at k and keeps the order. With 3 entries and k = 0, the count becomes 2 and
// entries 1 and 2 move to 0 and 1. Index k then names the following entry, so a loop that removes
// must not advance.
void RemoveEntry(CObjectInstance* dp, const char* count, std::initializer_list<const char*> arrays,
                 int k) {
    const int n = I(dp, count) - 1;
    gm::Set(dp, count, n);
    for (int j = k; j < n; ++j)
        for (const char* name : arrays)
            Put(dp, name, At(dp, name, j + 1), j);
}

// These arrays are parallel; one left out of the list would pair a socket with another
// connection's data.
void RemoveQueued(CObjectInstance* dp, int k) {
    RemoveEntry(dp, "s_qlength", {"s_qsocket", "s_qsince", "s_qip", "s_qport", "s_qstep"}, k);
}

bool IsSender(CObjectInstance* dp, const char* sockets, int k) {
    const double sender = R(dp, "e_socket");
    // A negative e_socket matches no entry, even one that stores the same number.
    return sender >= 0 && Real_CompiledEq(AtR(dp, sockets, k), sender);
}

double AnswerPing(CObjectInstance* dp) {
    const double q = gm::Call(dp, dp, "get_timer").Real();
    // The loop goes on after a match, since several slots may share one socket.
    for (int i = 0; Real_CompiledLt(i, R(dp, "players")); ++i) {
        if (!IsSender(dp, "p_socket", i)) continue;
        const double rtt = Millis(q - AtR(dp, "p_rtt_at", i));
        Put(dp, "p_rtt", rtt, i);
        // Whole-number halving: a round trip of 45 gives 22.
        Put(dp, "p_htt", double(Real_ToInt64(rtt) / 2), i);
        // This time is the base of the next round trip and also what CheckSilence measures silence
        // from.
        Put(dp, "p_rtt_at", q, i);
    }
    SendKind(dp, kPing, R(dp, "e_socket"));
    return q;
}

}  // namespace np
