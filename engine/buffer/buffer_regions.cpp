// Operations over ranges of a buffer: copying in from memory and between buffers, ranges
// taken out, and filling with a repeated value.
#include "engine/buffer/buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/buffer/buffer_types.h"

namespace {

int64_t Modulo(int64_t value, int64_t divisor) {
    const int64_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// One copy after the clamp and wrap rules: where it reads, how much, where it writes.
struct SCopyPlan {
    int64_t from = 0;
    int64_t count = 0;
    int64_t to = 0;
    bool destinationWraps = false;
};

// The source side: a wrapping source reduces its offset, any other is clamped.
SCopyPlan PlanSource(int32_t sourceLength, int32_t sourceOffset, int32_t count, bool wraps) {
    SCopyPlan plan;
    plan.count = count < 0 ? sourceLength : count;
    if (wraps) {
        plan.from = Modulo(sourceOffset, sourceLength);
    } else {
        plan.from = std::clamp<int64_t>(sourceOffset, 0, sourceLength - 1);
        plan.count = std::min<int64_t>(plan.count, sourceLength - plan.from);
    }
    return plan;
}

// A destination that does not grow: false when nothing fits.
bool PlanFixedDestination(int64_t size, int32_t offset, bool wraps, SCopyPlan* plan) {
    if (size <= 0) return false;
    plan->destinationWraps = wraps;
    if (wraps) {
        plan->to = Modulo(offset, size);
        return true;
    }
    plan->to = std::max<int64_t>(offset, 0);
    if (plan->to >= size) return false;
    plan->count = std::min<int64_t>(plan->count, size - plan->to);
    return true;
}

// Copies in chunks that end at either side's end, each side going on from its start;
// answers the destination offset after the last byte and the furthest end written.
int64_t CopyChunks(uint8_t* data, int64_t size, const uint8_t* source, int64_t sourceLength,
                   SCopyPlan plan, int64_t* furthest) {
    *furthest = plan.to;
    while (plan.count > 0) {
        const int64_t chunk = std::min({plan.count, size - plan.to, sourceLength - plan.from});
        std::memmove(data + plan.to, source + plan.from, static_cast<size_t>(chunk));
        *furthest = std::max(*furthest, plan.to + chunk);
        plan.count -= chunk;
        plan.to += chunk;
        plan.from += chunk;
        if (plan.to >= size && plan.destinationWraps) plan.to = 0;
        if (plan.from >= sourceLength) plan.from = 0;
    }
    return plan.to;
}

}  // namespace

int32_t Buffer_CopyFromMemory(CBuffer* buffer, const uint8_t* source, int32_t sourceLength,
                              int32_t sourceOffset, int32_t count, int32_t destinationOffset,
                              bool grow, bool destinationWraps, bool sourceWraps) {
    if (!buffer || !source || sourceLength <= 0) return -1;
    SCopyPlan plan = PlanSource(sourceLength, sourceOffset, count, sourceWraps);
    if (!grow) {
        if (!PlanFixedDestination(buffer->Size(), destinationOffset, destinationWraps, &plan))
            return -1;
    } else {
        plan.to = std::max<int64_t>(destinationOffset, 0);
        if (plan.to + plan.count > kBufferMaxSize) return -1;
        if (plan.to + plan.count > buffer->Size())
            buffer->Resize(static_cast<int32_t>(plan.to + plan.count));
        plan.destinationWraps = destinationWraps;
    }
    int64_t furthest = 0;
    const int64_t end =
        CopyChunks(buffer->GetData(), buffer->Size(), source, sourceLength, plan, &furthest);
    buffer->MarkUsed(furthest);
    return static_cast<int32_t>(end);
}

int32_t Buffer_CopyMemoryToMemory(uint8_t* destination, int32_t destinationLength,
                                  const uint8_t* source, int32_t sourceLength, int32_t sourceOffset,
                                  int32_t count, int32_t destinationOffset, bool destinationWraps,
                                  bool sourceWraps) {
    if (!destination || !source || sourceLength <= 0) return -1;
    SCopyPlan plan = PlanSource(sourceLength, sourceOffset, count, sourceWraps);
    if (!PlanFixedDestination(destinationLength, destinationOffset, destinationWraps, &plan))
        return -1;
    int64_t furthest = 0;
    return static_cast<int32_t>(
        CopyChunks(destination, destinationLength, source, sourceLength, plan, &furthest));
}

int32_t CBuffer::Copy(int32_t offset, int32_t size, CBuffer* destination,
                      int32_t destinationOffset) {
    if (!destination) return -1;
    return Buffer_CopyFromMemory(destination, GetData(), Size(), offset, size, destinationOffset,
                                 destination->Grows() || destination->Size() == 0,
                                 destination->Wraps(), Wraps());
}

std::vector<uint8_t> CBuffer::GetRange(int32_t offset, int32_t size) const {
    if (size_ <= 0) return {};
    const int64_t from = std::clamp<int32_t>(offset, 0, size_ - 1);
    const int64_t length = std::min<int64_t>(size < 0 ? size_ : size, size_ - from);
    return std::vector<uint8_t>(GetData() + from, GetData() + from + length);
}

void CBuffer::Fill(int32_t offset, int32_t size, int type, const VMValue* value,
                   int32_t elementLength, bool zeroGaps) {
    if (size_ == 0 || type == eBuffer_F16 || type == eBuffer_U64) return;
    SBufferEncoded encoded;
    if (!Buffer_EncodeValue(type, value, &encoded)) return;
    int64_t total = size < 0 ? size_ : size;
    int64_t start = offset;
    if (Wraps()) {
        start = Modulo(start, size_);
    } else {
        if (offset < 0 || offset >= size_) return;
        total = std::min<int64_t>(total, size_ - start);
    }
    const int64_t element =
        elementLength > 0 ? std::min<int64_t>(encoded.length, elementLength) : encoded.length;
    const int64_t end = start + total;
    // Stream offsets run on past the end of a wrap buffer; each byte lands modulo the size.
    auto put = [&](int64_t at, const uint8_t* bytes, int64_t length) {
        while (length > 0) {
            const int64_t place = at % size_;
            const int64_t chunk = std::min(length, size_ - place);
            if (bytes) {
                std::memcpy(GetData() + place, bytes, static_cast<size_t>(chunk));
                bytes += chunk;
            } else {
                std::memset(GetData() + place, 0, static_cast<size_t>(chunk));
            }
            MarkUsed(place + chunk);
            at += chunk;
            length -= chunk;
        }
    };
    const int64_t step = elementLength > 0 ? elementLength : alignment_;
    int64_t at = start;
    // On the alignment grid the first element waits for the first aligned place.
    bool placeElement = elementLength > 0 || start % alignment_ == 0;
    while (at < end) {
        if (placeElement) {
            if (element == 0 || at + element > end) {
                // A tail shorter than one element receives no element, only the gap.
                if (zeroGaps) put(at, nullptr, end - at);
                break;
            }
            put(at, encoded.data, element);
            at += element;
        }
        placeElement = true;
        const int64_t next =
            std::min(end, elementLength > 0 ? start + (at - start + step - 1) / step * step
                                            : (at + step - 1) / step * step);
        if (next > at && zeroGaps) put(at, nullptr, next - at);
        at = std::max(at, next);
    }
}
