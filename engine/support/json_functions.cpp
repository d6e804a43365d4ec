// json_encode and json_decode: a map's JSON text, and text (wrapped when it is not an object)
// decoded into a new map.
#include "engine/support/json_functions.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/support/ds_json.h"

namespace {

// Turns a map into JSON text and JSON text or a number into a new map. Decoding needs an object at
// the top, so other input is first put under the key "default"; the result is the new map's
// number, or -1 for input it does not take.
std::string WrapAsString(const std::string& text) {
    return "{ \"default\" : \"" + text + "\" }";
}

// An object text as it is; an array, or any other text as a string, under "default".
std::string Wrapped(const std::string& text) {
    // The trimmed range serves only the bracket tests; the text is passed on with its white space.
    // The length test stops a lone "{" from matching as both ends. "[1,2]" becomes { "default" :
    // [1,2] }.
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    if (last - first >= 2 && text[first] == '{' && text[last - 1] == '}') return text;
    if (last - first >= 2 && text[first] == '[' && text[last - 1] == ']')
        return "{ \"default\" : " + text + " }";
    return WrapAsString(text);
}

CODE_BUILTIN(F_JsonEncode) {
    std::string text;
    // The count is tested before args[0] is touched. Any failure gives the empty text, whatever
    // the encoder had put into it.
    if (argc != 1 || args[0].Kind() != KIND_REAL ||
        !Json_EncodeMapToString(Real_ToInt32(args[0].real), &text))
        text.clear();
    VMValue_SetString(result, text.c_str());
}

CODE_BUILTIN(F_JsonDecode) {
    // Set first, so that the early returns below give -1.
    VMValue_SetReal(result, -1);
    if (argc != 1) return;
    std::string text;
    if (args[0].Kind() == KIND_REAL) {
        char number[64];
        // A number is stored as text with two decimals: 3 decodes as if it were { "default" :
        // "3.00" }.
        std::snprintf(number, sizeof number, "%.2f", args[0].real);
        text = std::string("{ \"default\" : \"") + number + "\" }";
    } else if (args[0].Kind() == KIND_STRING) {
        text = args[0].str ? args[0].str : "";
    } else {
        return;
    }
    const std::string original = args[0].Kind() == KIND_STRING ? text : std::string();
    int map = Json_DecodeIntoMap(
        args[0].Kind() == KIND_STRING ? Wrapped(text).c_str() : text.c_str(), -1);
    // Second try for text that has the brackets of an object or array but does not parse, such as
    // "{abc}": it is kept whole as a string. Numbers get no second try.
    if (map < 0 && args[0].Kind() == KIND_STRING)
        map = Json_DecodeIntoMap(WrapAsString(original).c_str(), -1);
    VMValue_SetReal(result, map);
}

}  // namespace

void Json_RegisterFunctions() {
    Code_Function_Register("json_encode", F_JsonEncode, 1);
    Code_Function_Register("json_decode", F_JsonDecode, 1);
}
