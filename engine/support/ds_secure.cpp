// The machine signature and the save and load of machine-bound map files.
#include "engine/support/ds_secure.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/program_paths.h"
#include "engine/host/paths.h"
#include "engine/support/base64.h"
#include "engine/support/digest.h"
#include "engine/support/ds_builtin_args.h"
#include "engine/support/ds_json.h"

namespace {

constexpr size_t kHeaderLength = 80;

SDSSecureSettings g_settings;
SDSSecureHooks g_hooks;

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

std::string MachineId() {
    return g_hooks.machineId ? g_hooks.machineId() : DS_SystemMachineId();
}

std::optional<std::string> FilePath(const char* name) {
    const std::optional<std::string> folder =
        g_hooks.saveFolder ? g_hooks.saveFolder() : GetSavePrePend();
    if (!folder || name == nullptr) return std::nullopt;
    return host::ResolveInside(*folder, name);
}

void Sha1Of(const std::string& text, uint32_t words[5]) {
    SSha1Digest state;
    Sha1Digest_Start(&state);
    Sha1Digest_Add(&state, text.c_str(), text.size() + 1);  // the terminator too
    Sha1Digest_Finish(&state);
    std::memcpy(words, state.hash, sizeof state.hash);
}

}  // namespace

void DS_SetSecureSettings(const SDSSecureSettings& settings) {
    g_settings = settings;
}

const SDSSecureSettings& DS_SecureSettings() {
    return g_settings;
}

void DS_SetSecureHooks(const SDSSecureHooks& hooks) {
    g_hooks = hooks;
}

std::string DS_SystemMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id = FirstLine(path);
        if (!id.empty()) return id;
    }
    return "NOT SUPPORTED";
}

std::string DS_MakeSecureHeader() {
    std::string id = MachineId();
    if (id.empty()) id = "NOT SUPPORTED";
    // The position comes from the identifier's first character.
    const size_t p = static_cast<unsigned char>(id[0]) % id.size();
    const auto mixed = static_cast<unsigned char>(static_cast<unsigned char>(id[p]) ^
                                                  (p % 2 ? g_settings.oddKey : g_settings.evenKey));
    char inserted[8];
    std::snprintf(inserted, sizeof inserted, "%03d", mixed);
    id.insert(p, inserted);
    uint32_t a[5], b[5];
    Sha1Of(id, a);
    Sha1Of(inserted, b);
    std::string header;
    for (int i = 0; i < 5; ++i) {
        char words[20];
        std::snprintf(words, sizeof words, "%08x%08x", a[i], b[i]);
        header += words;
    }
    return header;
}

bool DS_CheckSecureHeader(const char* header80) {
    const std::string expected = DS_MakeSecureHeader();
    return std::memcmp(header80, expected.data(), kHeaderLength) == 0;
}

bool DS_MapSecureSave(int mapIndex, const char* name) {
    std::string json;
    if (!Json_EncodeMapToString(mapIndex, &json, true)) return false;
    const std::optional<std::string> path = FilePath(name);
    if (!path) return false;
    const std::string contents =
        DS_MakeSecureHeader() + Base64_Encode(json.c_str(), json.size() + 1);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), error);
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return static_cast<bool>(out);
}

int DS_MapSecureLoad(const char* name) {
    const std::optional<std::string> path = FilePath(name);
    if (!path) return -1;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return -1;
    const std::string contents((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (contents.size() < kHeaderLength || !DS_CheckSecureHeader(contents.data())) return -1;
    std::vector<uint8_t> bytes = Base64_Decode(std::string_view(contents).substr(kHeaderLength));
    bytes.push_back(0);  // the text ends at its own terminator, or here
    return Json_DecodeIntoMap(reinterpret_cast<const char*>(bytes.data()), -1);
}

void F_DsMapSecureSave(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue* args) {
    DS_ResultReal(result, 0.0);
    if (args[1].Kind() != KIND_STRING) return;
    DS_MapSecureSave(DS_ArgIndex(&args[0]), args[1].str);
}

void F_DsMapSecureLoad(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue* args) {
    DS_ResultReal(result, -1.0);
    if (args[0].Kind() != KIND_STRING) return;
    DS_ResultReal(result, DS_MapSecureLoad(args[0].str));
}
