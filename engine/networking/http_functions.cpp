// The http_* builtins: URL checks, the header text of a map, and the body kinds.
#include "engine/networking/http_functions.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "engine/async/async_requests.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/networking/http_client.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "engine/support/load_save_files.h"
#include "engine/support/load_save_paths.h"

namespace {

const char* Text(const VMValue* args, int index) {
    return args[index].Kind() == KIND_STRING && args[index].str ? args[index].str : nullptr;
}

// Only http and https, compared with case.
const char* UrlArg(const VMValue* args) {
    const char* url = Text(args, 0);
    if (!url) return nullptr;
    if (std::strncmp(url, "http://", 7) != 0 && std::strncmp(url, "https://", 8) != 0)
        return nullptr;
    return url;
}

void Start(VMValue* result, SHttpRequest request) {
    VMValue_SetReal(result, HTTP_Start(std::move(request)));
}

CODE_BUILTIN(F_HttpGet) {
    VMValue_SetReal(result, -1);
    const char* url = argc == 1 ? UrlArg(args) : nullptr;
    if (!url) return;
    SHttpRequest request;
    request.url = url;
    Start(result, std::move(request));
}

CODE_BUILTIN(F_HttpGetFile) {
    VMValue_SetReal(result, -1);
    const char* url = argc == 2 ? UrlArg(args) : nullptr;
    const char* name = argc == 2 ? Text(args, 1) : nullptr;
    if (!url || !name) return;
    SHttpRequest request;
    request.url = url;
    request.result = EHttpResult::kFile;
    request.fileName = name;
    // A refused name still downloads; the write fails at delivery and says so.
    request.filePath = LoadSave_MakeSavePath(name);
    if (!request.filePath.empty()) File_CreateParentDirectory(request.filePath);
    Start(result, std::move(request));
}

CODE_BUILTIN(F_HttpPostString) {
    VMValue_SetReal(result, -1);
    const char* url = argc == 2 ? UrlArg(args) : nullptr;
    const char* body = argc == 2 ? Text(args, 1) : nullptr;
    if (!url) return;
    SHttpRequest request;
    request.url = url;
    request.method = EHttpMethod::kPost;
    if (body) request.body.assign(body, body + std::strlen(body));
    Start(result, std::move(request));
}

// One "key: value" line per string entry, in the map's order. A key or value holding a line
// break would add headers of its own: such entries are left out.
std::string HeaderText(double mapIndex) {
    std::string text;
    const CDS_KeyMap* map = DS_GetMap(Real_ToInt64(mapIndex));
    if (!map) return text;
    map->ForEach([&](const SMapEntry& e) {
        if (e.key.Kind() != KIND_STRING || e.value.Kind() != KIND_STRING) return;
        const std::string key = e.key.str ? e.key.str : "";
        const std::string value = e.value.str ? e.value.str : "";
        if (key.empty() || (key + value).find_first_of("\r\n") != std::string::npos) return;
        text += key + ": " + value + "\r\n";
    });
    return text;
}

CODE_BUILTIN(F_HttpRequest) {
    VMValue_SetReal(result, -1);
    const char* url = argc == 4 ? UrlArg(args) : nullptr;
    const char* method = argc == 4 ? Text(args, 1) : nullptr;
    if (!url || !method) return;
    SHttpRequest request;
    request.url = url;
    request.method = EHttpMethod::kRequest;
    request.verb = method;
    request.headers = args[2].Kind() == KIND_REAL ? HeaderText(args[2].real) : "";
    const VMValue& body = args[3];
    if (body.Kind() == KIND_STRING) {
        if (body.str) request.body.assign(body.str, body.str + std::strlen(body.str));
    } else if (body.Kind() == KIND_REAL) {
        const int32_t id = Real_ToInt32(body.real);
        const CBuffer* buffer = Buffer_Get(id);
        // A number that names no buffer starts nothing: no id that would never complete.
        if (!buffer) return;
        if (buffer->Position() != 0) {
            const uint8_t* data = buffer->GetData();
            const uint8_t* end = std::find(data, data + buffer->Size(), uint8_t{0});
            request.body.assign(data, end);
        } else {
            request.result = EHttpResult::kBuffer;
            request.buffer = id;
        }
    } else {
        // No body kind to send: nothing starts, and the id it would have had is answered.
        VMValue_SetReal(result, Async_PeekNextId());
        return;
    }
    Start(result, std::move(request));
}

}  // namespace

void HTTP_RegisterFunctions() {
    Code_Function_Register("http_get", F_HttpGet, 1);
    Code_Function_Register("http_get_file", F_HttpGetFile, 2);
    Code_Function_Register("http_post_string", F_HttpPostString, 2);
    Code_Function_Register("http_request", F_HttpRequest, 4);
}
