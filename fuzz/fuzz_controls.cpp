// The controls file as the controller's set-up reads it: the bytes become controls.ini in the
// save area and the loader behind dp_input_ini_load takes the schemes from it. Promise: a file
// that holds no schemes leaves the present ones as they were; a loaded file leaves a count a
// person keeps.
#include <string>

#include "fuzz/support.h"
#include "game/bindings/controls.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace {
constexpr size_t kMaxInput = 8192;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    CObjectInstance* dp = Fuzz_BootGame();
    // Each input starts from the game's own schemes.
    static const std::string defaults = [dp] {
        gm::Script(dp, dp, res::script::dp_input_ini_save, {"fuzz_defaults.ini"});
        return std::string("fuzz_defaults.ini");
    }();
    Bindings_IniLoad(dp, defaults);
    const double before = gm::GetReal(dp, "schemes");
    const gm::Value firstName = gm::Get(dp, "scheme_name", 0);
    Fuzz_WriteSaved("controls.ini", data, size);
    const bool loaded = Bindings_IniLoad(dp, "controls.ini");
    const double schemes = gm::GetReal(dp, "schemes");
    if (!loaded) {
        Fuzz_Check(schemes == before, "a refused file keeps the scheme count");
        Fuzz_Check(VMValue_Equal(gm::Get(dp, "scheme_name", 0).Raw(), firstName.Raw()),
                   "a refused file keeps the schemes");
    } else {
        Fuzz_Check(schemes >= 1 && schemes <= 256, "a loaded count is one a person keeps");
    }
    return 0;
}
