// The network_* builtins, in registration order.
#include "engine/networking/network_functions.h"

#include <algorithm>

#include "engine/base/command_line.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_args.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_function.h"
#include "engine/networking/networking_manager.h"
#include "engine/networking/zq_server.h"
#include "engine/networking/zq_socket.h"

namespace {

// These builtins turn script arguments into calls on the sockets and servers held in the shared
// slot table. Creating a socket or server takes a slot and answers its index; connecting, sending,
// setting timeouts and destroying then name their target by that index. Paired builtins share one
// helper and differ by a flag: raw for servers, handshake for connecting, framed for datagrams.
// Arguments are checked against a pattern with one letter each before they are read, and sizes are
// fitted to the buffer before its bytes reach a socket.
constexpr const char* kBluetooth = "Error: Bluetooth not yet implemented";

// The socket of a slot id argument (a server's own socket for a server), else null.
zqSocket* SocketArg(const VMValue* args, int index) {
    return Network_SendingSocket(BufferArgs_Int(args, index));
}

// The first size bytes of the buffer argument, the size kept within the buffer: a size past
// its end would send memory beyond it. False for no buffer or a negative size.
bool BufferBytes(const VMValue* args, int bufferIndex, int sizeIndex, const uint8_t** data,
                 int* size) {
    const CBuffer* buffer = Buffer_Get(BufferArgs_Int(args, bufferIndex));
    const int32_t wanted = BufferArgs_Int(args, sizeIndex);
    // A negative size has to be refused here, because the minimum below would keep it. Zero passes
    // and gives an empty range, and a size of 100 on a 64-byte buffer gives 64. The pointer handed
    // out is the buffer's own memory, not a copy, so it has to be used before the buffer can
    // change.
    if (!buffer || wanted < 0) return false;
    *data = buffer->GetData();
    *size = std::min(wanted, buffer->Size());
    return true;
}

CODE_BUILTIN(F_NetworkCreateSocket) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "n")) return;
    const int kind = BufferArgs_Int(args, 0);
    if (kind == kSocketBluetooth) BufferArgs_Error(kBluetooth);
    // The slot comes before the allocation: with all 64 in use the answer is -1, and there is no
    // socket to clean up.
    const int id = Network_AllocSlot();
    if (id < 0) return;
    auto* socket = new zqSocket(kind, 65536);
    socket->id = id;
    // From here the slot table holds the socket, and destroying the slot id is what closes it and
    // later deletes it.
    Network_Slot(id)->socket = socket;
    VMValue_SetReal(result, id);
}

void CreateServer(VMValue* result, int argc, VMValue* args, bool raw) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "nnn")) return;
    const int kind = BufferArgs_Int(args, 0);
    const int port = BufferArgs_Int(args, 1);
    const int clients = BufferArgs_Int(args, 2);
    // The client limit and the kind are checked before a slot is taken, so these refusals have
    // nothing to undo.
    if (clients < 1 || clients > kServerDefaultMaxClients) {
        BufferArgs_Error("Illegal number of clients for server");
        return;
    }
    if (kind == kSocketBluetooth) {
        BufferArgs_Error(kBluetooth);
        return;
    }
    const int id = Network_AllocSlot();
    if (id < 0) return;
    auto* server = new zqServer();
    server->raw = raw;
    Network_Slot(id)->server = server;
    server->SetId(id);
    // Starting comes last, when the slot holds the server and the server knows its id. A failure
    // can then be undone through the slot id alone, which empties the slot, closes the server and
    // leaves its deletion to the next poll.
    if (server->Start(kind, port, clients, false) != 0) {
        Network_DestroySocket(id);
        return;
    }
    VMValue_SetReal(result, id);
}

CODE_BUILTIN(F_NetworkCreateServer) {
    CreateServer(result, argc, args, false);
}

CODE_BUILTIN(F_NetworkCreateServerRaw) {
    CreateServer(result, argc, args, true);
}

// This reads the slot itself instead of using SocketArg, which would answer a server's own socket.
// A slot made by CreateServer holds no client socket, so trying to connect it answers -1.
void Connect(VMValue* result, int argc, VMValue* args, bool handshake) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nsn")) return;
    SNetworkSlot* slot = Network_Slot(BufferArgs_Int(args, 0));
    // No socket to connect is a failure, never a success.
    if (!slot || !slot->inUse || !slot->socket) {
        VMValue_SetReal(result, -1);
        return;
    }
    zqSocket* socket = slot->socket;
    const int port = BufferArgs_Int(args, 2);
    VMValue_SetReal(result, handshake ? socket->ConnectWithHandshake(args[1].str, port)
                                      : socket->Connect(args[1].str, port));
}

CODE_BUILTIN(F_NetworkConnect) {
    Connect(result, argc, args, true);
}

CODE_BUILTIN(F_NetworkConnectRaw) {
    Connect(result, argc, args, false);
}

CODE_BUILTIN(F_NetworkSendPacket) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "nnn")) return;
    zqSocket* socket = SocketArg(args, 0);
    const uint8_t* data = nullptr;
    int size = 0;
    // BufferBytes runs only once a socket is found. If either is missing, the -1 set above stands;
    // otherwise the script gets the answer of SendPacket unchanged.
    if (socket && BufferBytes(args, 1, 2, &data, &size))
        VMValue_SetReal(result, socket->SendPacket(data, size));
}

// Takes the same arguments and checks as network_send_packet, but hands the bytes to Write instead
// of SendPacket.
CODE_BUILTIN(F_NetworkSendRaw) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "nnn")) return;
    zqSocket* socket = SocketArg(args, 0);
    const uint8_t* data = nullptr;
    int size = 0;
    if (socket && BufferBytes(args, 1, 2, &data, &size))
        VMValue_SetReal(result, socket->Write(data, size));
}

CODE_BUILTIN(F_NetworkSendBroadcast) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nnnn")) return;
    const uint8_t* data = nullptr;
    int size = 0;
    // The buffer is checked ahead of the socket so that a bad buffer id is reported even when the
    // socket id is bad too; BufferBytes alone would fail silently.
    if (!Buffer_Get(BufferArgs_Int(args, 2))) {
        BufferArgs_Error("Illegal Buffer ID");
        return;
    }
    zqSocket* socket = SocketArg(args, 0);
    if (!socket || !BufferBytes(args, 2, 3, &data, &size)) return;
    const int sent = socket->Broadcast(BufferArgs_Int(args, 1), data, size);
    // A 0 from Broadcast becomes the number of bytes in the fitted range: asking for 500 bytes of
    // a 200-byte buffer then answers 200. Other answers pass through as they are.
    VMValue_SetReal(result, sent == 0 ? size : sent);
}

// The arguments are the socket, the host text, the port, the buffer and the size, which is why the
// buffer pair is read at 3 and 4.
void SendUdp(VMValue* result, int argc, VMValue* args, bool framed) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "nsnnn")) return;
    zqSocket* socket = SocketArg(args, 0);
    const uint8_t* data = nullptr;
    int size = 0;
    if (socket && BufferBytes(args, 3, 4, &data, &size))
        VMValue_SetReal(result,
                        socket->SendTo(args[1].str, BufferArgs_Int(args, 2), data, size, framed));
}

CODE_BUILTIN(F_NetworkSendUdp) {
    SendUdp(result, argc, args, true);
}

CODE_BUILTIN(F_NetworkSendUdpRaw) {
    SendUdp(result, argc, args, false);
}

CODE_BUILTIN(F_NetworkResolve) {
    // The result is set once: a second set would leave the first text unfreed.
    char dotted[16] = "";
    if (BufferArgs_Check(argc, args, "s") && !zqSocket_ResolveText(args[0].str, dotted))
        dotted[0] = '\0';
    VMValue_SetString(result, dotted);
}

CODE_BUILTIN(F_NetworkReceivePacket) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nnn")) return;
    if (!Buffer_Get(BufferArgs_Int(args, 1))) BufferArgs_Error("Illegal Buffer ID");
}

CODE_BUILTIN(F_NetworkDestroy) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "n")) return;
    // An id out of range or not in use is ignored. The memory outlives this call until the next
    // poll, so a handler may destroy the very socket whose event is running.
    Network_DestroySocket(BufferArgs_Int(args, 0));
}

CODE_BUILTIN(F_NetworkSetTimeout) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nnn")) return;
    zqSocket* socket = SocketArg(args, 0);
    if (!socket) return;
    if (socket->SetTimeouts(BufferArgs_Int(args, 1), BufferArgs_Int(args, 2)) != 0)
        VMValue_SetReal(result, -1);
}

CODE_BUILTIN(F_NetworkSetConfig) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nn")) return;
    // These settings are shared by the whole module and belong to no socket. Parameter 0 is a time
    // in milliseconds; parameter 1 is a switch that is on only above 0.5, so 1 turns it on and 0.5
    // leaves it off.
    switch (BufferArgs_Int(args, 0)) {
        case 0:
            Network_Settings().connectTimeoutMs = BufferArgs_Int(args, 1);
            return;
        case 1:
            Network_Settings().nonBlockingConnect = args[1].real > 0.5;
            return;
        default:
            BufferArgs_Error("network_set_config : unknown parameter");
            VMValue_SetReal(result, -1);
            return;
    }
}

}  // namespace

void InitNetworkingFunctions() {
    // Slots still held from before are destroyed first, so scripts start with an empty table and
    // ids are given out from 0 again.
    Network_DestroyAll();
    Network_Settings().debug = CommandLine_Options().networkDebug;
    // The last number is the argument count and has to agree with the length of the pattern the
    // builtin checks, as 5 does with "nsnnn" for network_send_udp.
    Code_Function_Register("network_create_socket", F_NetworkCreateSocket, 1);
    Code_Function_Register("network_create_server", F_NetworkCreateServer, 3);
    Code_Function_Register("network_create_server_raw", F_NetworkCreateServerRaw, 3);
    Code_Function_Register("network_connect", F_NetworkConnect, 3);
    Code_Function_Register("network_connect_raw", F_NetworkConnectRaw, 3);
    Code_Function_Register("network_send_packet", F_NetworkSendPacket, 3);
    Code_Function_Register("network_send_raw", F_NetworkSendRaw, 3);
    Code_Function_Register("network_send_broadcast", F_NetworkSendBroadcast, 4);
    Code_Function_Register("network_send_udp", F_NetworkSendUdp, 5);
    Code_Function_Register("network_send_udp_raw", F_NetworkSendUdpRaw, 5);
    Code_Function_Register("network_resolve", F_NetworkResolve, 1);
    Code_Function_Register("network_receive_packet", F_NetworkReceivePacket, 3);
    Code_Function_Register("network_destroy", F_NetworkDestroy, 1);
    Code_Function_Register("network_set_timeout", F_NetworkSetTimeout, 3);
    Code_Function_Register("network_set_config", F_NetworkSetConfig, 2);
}
