// Header words and their recognition, little-endian whatever the host.
#include "engine/networking/network_protocol.h"

// Words are built and split by shifts, lowest byte first, so 12 travels as 0c 00 00 00; headers
// are written, parsed and recognised early through these two helpers.
uint32_t Net_ReadWord(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void Net_WriteWord(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

void Net_WriteHeader(uint8_t* out, uint32_t payloadLength) {
    Net_WriteWord(out, kPacketMagic);
    Net_WriteWord(out + 4, kPacketHeaderSize);
    Net_WriteWord(out + 8, payloadLength);
}

// Needs 12 readable bytes. For a packet the total adds the header, so a payload of 100 gives 112,
// summed in 64 bits so that the largest length cannot wrap. A debugger length is taken as the
// total already. With kNone the total is left untouched.
EHeaderKind Net_ParseHeader(const uint8_t* header, uint64_t* total) {
    const uint32_t magic = Net_ReadWord(header);
    const uint32_t size = Net_ReadWord(header + 4);
    const uint32_t length = Net_ReadWord(header + 8);
    if (magic == kPacketMagic && size == kPacketHeaderSize) {
        *total = static_cast<uint64_t>(length) + kPacketHeaderSize;
        return EHeaderKind::kPacket;
    }
    if (magic == kDebugPacketMagic && size == kDebugHeaderSize) {
        *total = length;
        return EHeaderKind::kDebug;
    }
    return EHeaderKind::kNone;
}

bool Net_IsHeaderPrefix(const uint8_t* bytes, size_t count) {
    uint8_t packet[8], debug[8];
    Net_WriteWord(packet, kPacketMagic);
    Net_WriteWord(packet + 4, kPacketHeaderSize);
    Net_WriteWord(debug, kDebugPacketMagic);
    Net_WriteWord(debug + 4, kDebugHeaderSize);
    bool isPacket = true, isDebug = true;
    // Both magics begin with de c0, so the third byte is the first to tell them apart. No bytes at
    // all count as a possible prefix, and bytes past the eighth are not compared.
    for (size_t i = 0; i < count && i < 8; ++i) {
        isPacket = isPacket && bytes[i] == packet[i];
        isDebug = isDebug && bytes[i] == debug[i];
    }
    return isPacket || isDebug;
}
