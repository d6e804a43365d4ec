// Random operations on every buffer kind with edge-heavy arguments: under the sanitizers no
// operation reads or writes outside the block, and the size, position and used size stay
// consistent.
#include "tests/buffer/buffer_fixture.h"

namespace {

// Drives random buffer calls from one fixed seed: each of sixty rounds makes a buffer of a random
// kind and a small partner for copies, then runs eighty operations on them. After each operation
// the used size, position and phase are checked against their bounds. All choices come from one
// generator state, so adding or removing a draw changes everything that follows it.
struct Random {
    uint32_t state;
    uint32_t Next() {
        // The unsigned product wraps modulo 2^32 by definition. Dropping the low eight bits, which
        // repeat quickly in such a generator, leaves less than 2^24, so casts of a draw to int32_t
        // stay non-negative.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // Small numbers mostly, with the ends of the 32-bit range now and then.
    int32_t Argument() {
        switch (Next() % 8) {
            case 0:
                return -static_cast<int32_t>(Next() % 20);
            case 1:
                return INT32_MAX - static_cast<int32_t>(Next() % 3);
            case 2:
                return INT32_MIN;
            default:
                return static_cast<int32_t>(Next() % 40);
        }
    }
};

TEST_F(BufferTest, RandomOperationsStayInsideTheirBlocks) {
    Random random{77};
    Args args;
    const VMValue& text = *args.Text("text");
    for (int round = 0; round < 60; ++round) {
        const int32_t kind = static_cast<int32_t>(random.Next() % 5);
        const int32_t size = static_cast<int32_t>(random.Next() % 24);
        std::unique_ptr<CBuffer> b =
            kind == eBufferKind_Fast
                ? std::make_unique<CBufferFast>(size)
                : std::make_unique<CBuffer>(size, kind, static_cast<int32_t>(random.Next() % 9));
        CBuffer other(static_cast<int32_t>(random.Next() % 8), random.Next() % 3, 1);
        for (int step = 0; step < 80; ++step) {
            const int type = static_cast<int>(random.Next() % 15);
            VMValue number;
            VMValue_SetReal(&number, random.Argument() * 1.5);
            // Types run from 0 to 14, so unsupported ones are drawn too. The two string types get
            // the text, the rest a real.
            const VMValue* value = type == eBuffer_String || type == eBuffer_Text ? &text : &number;
            VMValue read;
            // Operations that leave read alone still reach VMValue_Free below, so it needs a valid
            // kind from the start.
            VMValue_SetUndefined(&read);
            const uint32_t operation = random.Next() % 9;
            switch (operation) {
                case 0:
                    b->Seek(static_cast<int>(random.Next() % 4), random.Argument());
                    break;
                case 1:
                    b->WriteValue(type, value);
                    break;
                case 2:
                    b->ReadValue(type, &read);
                    break;
                case 3:
                    b->Peek(random.Argument(), type, &read);
                    break;
                case 4:
                    b->Poke(random.Argument(), type, value);
                    break;
                case 5:
                    // A remainder keeps its sign: INT32_MAX % 64 is 63, INT32_MIN % 64 is 0 and
                    // -19 stays -19, so offsets and lengths here reach from -19 to 63.
                    b->Fill(random.Argument() % 64, random.Argument() % 64, type, value,
                            random.Argument() % 8, true);
                    break;
                case 6:
                    b->Copy(random.Argument(), random.Argument() % 64, &other,
                            random.Argument() % 64);
                    other.Copy(random.Argument(), random.Argument() % 64, b.get(),
                               random.Argument() % 64);
                    break;
                case 7:
                    if (kind != eBufferKind_Fast)
                        b->Resize(static_cast<int32_t>(random.Next() % 30));
                    break;
                default: {
                    uint8_t bytes[64] = {};
                    // The count is at most 63, so a full transfer still fits the 64 bytes of the
                    // array.
                    b->WriteBytes(bytes, 1, random.Argument() % 64);
                    b->ReadBytes(bytes, 1, random.Argument() % 64);
                }
            }
            VMValue_Free(&read);
            ASSERT_LE(b->UsedSize(), b->Size());
            ASSERT_GE(b->Position(), 0);
            // A typed access brings a wrap buffer's position back into range.
            if ((operation == 1 || operation == 2) && b->Wraps() && b->Size() > 0) {
                // An empty buffer has no valid position below its size, hence the size test above.
                ASSERT_LT(b->Position(), b->Size());
            }
            ASSERT_LT(b->Phase(), b->Alignment());
        }
    }
}

}  // namespace
