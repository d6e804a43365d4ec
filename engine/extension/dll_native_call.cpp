// The signature table of external calls: up to 4 arguments of either kind, 5 to 16 reals,
// a real or a text result. There is a single calling convention on this target, so a
// plain export and a decorated one are called alike.
#include "engine/extension/dll_native_call.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/extension/dll_call.h"

namespace {

using Caller = void (*)(void* entry, const UDllArgument* args, SDllReturn* out);

template <uint32_t Mask, size_t I>
using ArgumentType = std::conditional_t<((Mask >> I) & 1u) != 0, const char*, double>;

template <uint32_t Mask, size_t I>
ArgumentType<Mask, I> Pick(const UDllArgument* args) {
    if constexpr (((Mask >> I) & 1u) != 0)
        return args[I].text;
    else
        return args[I].real;
}

template <class Result, uint32_t Mask, size_t... I>
Result Invoke(void* entry, [[maybe_unused]] const UDllArgument* args, std::index_sequence<I...>) {
    using Function = Result (*)(ArgumentType<Mask, I>...);
    return reinterpret_cast<Function>(entry)(Pick<Mask, I>(args)...);
}

template <bool TextResult, size_t Count, uint32_t Mask>
void Call(void* entry, const UDllArgument* args, SDllReturn* out) {
    if constexpr (TextResult)
        out->text = Invoke<const char*, Mask>(entry, args, std::make_index_sequence<Count>{});
    else
        out->real = Invoke<double, Mask>(entry, args, std::make_index_sequence<Count>{});
}

// Every kind mask of Count arguments.
template <bool TextResult, size_t Count, uint32_t... Mask>
constexpr std::array<Caller, sizeof...(Mask)> MixedTable(std::integer_sequence<uint32_t, Mask...>) {
    return {&Call<TextResult, Count, Mask>...};
}

// Real-only signatures of 5 to 16 arguments.
template <bool TextResult, size_t... I>
constexpr std::array<Caller, sizeof...(I)> RealTable(std::index_sequence<I...>) {
    return {&Call<TextResult, kDllMaxMixedArguments + 1 + I, 0>...};
}

template <bool TextResult>
Caller FindCaller(int count, uint32_t mask) {
    static constexpr auto t0 = MixedTable<TextResult, 0>(std::make_integer_sequence<uint32_t, 1>{});
    static constexpr auto t1 = MixedTable<TextResult, 1>(std::make_integer_sequence<uint32_t, 2>{});
    static constexpr auto t2 = MixedTable<TextResult, 2>(std::make_integer_sequence<uint32_t, 4>{});
    static constexpr auto t3 = MixedTable<TextResult, 3>(std::make_integer_sequence<uint32_t, 8>{});
    static constexpr auto t4 =
        MixedTable<TextResult, 4>(std::make_integer_sequence<uint32_t, 16>{});
    static constexpr auto reals =
        RealTable<TextResult>(std::make_index_sequence<kDllMaxArguments - kDllMaxMixedArguments>{});
    if (count < 0 || count > kDllMaxArguments) return nullptr;
    if (count > kDllMaxMixedArguments)
        return mask == 0 ? reals[count - kDllMaxMixedArguments - 1] : nullptr;
    if (mask >= (1u << count)) return nullptr;
    switch (count) {
        case 0:
            return t0[mask];
        case 1:
            return t1[mask];
        case 2:
            return t2[mask];
        case 3:
            return t3[mask];
        default:
            return t4[mask];
    }
}

}  // namespace

bool DllNative_Call(void* entry, int argCount, uint32_t textMask, bool resultIsText,
                    const UDllArgument* args, SDllReturn* out) {
    const Caller caller =
        resultIsText ? FindCaller<true>(argCount, textMask) : FindCaller<false>(argCount, textMask);
    if (!caller || !entry) return false;
    caller(entry, args, out);
    return true;
}
