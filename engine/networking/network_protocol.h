// The engine socket protocol: the 12-byte packet header of non-raw sockets, the debugger's
// header, the connection handshake, and the recognition of header bytes.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kPacketMagic = 0xdeadc0de;
inline constexpr uint32_t kDebugPacketMagic = 0xbe11c0de;
inline constexpr int kPacketHeaderSize = 12;
inline constexpr uint32_t kDebugHeaderSize = 44;

// Server to client at accept: the text and its zero byte.
inline constexpr char kGreeting[] = "QV:Vantor-Connect";
inline constexpr int kGreetingSize = 18;
// A full server's goodbye, without a zero byte.
inline constexpr char kRefusal[] = "QV:BYE";
inline constexpr int kRefusalSize = 6;
// The client's answer: two words, 16 and 0; the server's reply: two other words and 12.
inline constexpr uint32_t kClientWord1 = 0x51564331, kClientWord2 = 0x4c4e5431;
inline constexpr uint32_t kServerWord1 = 0x51565331, kServerWord2 = 0x52565231;
inline constexpr int kClientAnswerSize = 16;
inline constexpr int kServerReplySize = 12;

uint32_t Net_ReadWord(const uint8_t* bytes);
void Net_WriteWord(uint8_t* bytes, uint32_t value);
// Writes the 12-byte header of a payload of that length.
void Net_WriteHeader(uint8_t* out, uint32_t payloadLength);

// What the first bytes of a unit say of it.
enum class EHeaderKind { kNone, kPacket, kDebug };
// The kind of a whole 12-byte header; the total length of the unit it announces (header
// included) in *total.
EHeaderKind Net_ParseHeader(const uint8_t* header, uint64_t* total);
// True when fewer than 12 bytes could still grow into a packet or debugger header.
bool Net_IsHeaderPrefix(const uint8_t* bytes, size_t count);
