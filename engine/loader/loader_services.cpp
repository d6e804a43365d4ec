// Default services of the loader: the ones that succeed while their subsystem is absent.
#include "engine/loader/loader_services.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/host/dialogs.h"
#include "engine/loader/game_data.h"

namespace {

// Named variables get 100000 + their position, added when new.
int DefaultVariableLookup(const char* name) {
    // The table lasts for the whole process, and Loader_ResetServices does not empty it, so
    // numbers already given out stay valid. The first name gets 100000, the third 100002, and a
    // repeated name gets its earlier number again.
    static std::vector<std::string> names;
    for (size_t k = 0; k < names.size(); ++k) {
        if (names[k] == name) return int(100000 + k);
    }
    names.emplace_back(name);
    return int(100000 + names.size() - 1);
}

SLoaderServices Defaults() {
    SLoaderServices s;
    s.variableLookup = DefaultVariableLookup;
    s.functionLookup = [](const char*, int* id) {
        *id = -1;
        return false;
    };
    s.registerBuiltins = [] {};
    s.appendCodeObject = [](int codeIndex) {
        auto& list = GameData().codeObjects;
        list.push_back(codeIndex);
        // The position is taken after the append: with 4 objects in the list, the new one returns
        // 4.
        return int(list.size() - 1);
    };
    s.createGlobalSlots = [](int) {};
    s.setInstanceSlots = [](int) {};
    s.loadTable = [](uint32_t, uint32_t, uint32_t) { return true; };
    s.clearTable = [](uint32_t) {};
    s.freeTables = [] {};
    s.setDisplayMode = [](int, int, int, int) {};
    s.graphicsInit = [](int, int, uint32_t) { return true; };
    s.backgroundInitTextures = [] {};
    s.spriteInitTextures = [] {};
    s.fontInitTextures = [] {};
    s.textureLoadChunk = [](uint8_t*, size_t, uint32_t, uint32_t, uint32_t) { return true; };
    const auto succeed = [] { return true; };
    s.extensionPrepare = succeed;
    s.constantPrepare = succeed;
    s.scriptPrepare = succeed;
    s.timelinePrepare = succeed;
    s.objectPrepare = succeed;
    s.roomPrepare = succeed;
    s.soundPrepare = succeed;
    s.audioPrepare = [] {};
    s.showMessage = [](const char* text) {
        // The title is looked up when the message is shown, so it follows the header loaded by
        // then.
        host::ShowMessage(GameData().header.displayName, text);
    };
    s.exitProcess = [](int code) { std::exit(code); };
    return s;
}

}  // namespace

SLoaderServices& Loader_Services() {
    // Built on first use, so it is ready whenever another file first asks for it.
    static SLoaderServices services = Defaults();
    return services;
}

void Loader_ResetServices() {
    // Assigns into the same object, so references from Loader_Services stay valid, but every
    // installed operation is dropped.
    Loader_Services() = Defaults();
}
