// The ini_ builtins over one current ini file.
#include "engine/support/ini_functions.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/err_stream_console.h"
#include "engine/support/file_builtin_args.h"
#include "engine/support/file_groups.h"
#include "engine/support/ini_file.h"

namespace {

// Keeps the one ini file that the script builtins and the native callers share; null means none is
// open. Opening a file first flushes and frees the one before, and ini_close does the same and
// returns its text. The builtins check their arguments, get the file through CurrentOr and leave
// parsing, lookup and storage to IniFile. A pointer from Ini_Current or F_IniOpen_Direct is owned
// here and is invalid after the next open or close.
std::unique_ptr<IniFile> g_current;

constexpr const char* kReadUndefined = "Trying to read from undefined INI file";
constexpr const char* kChangeUndefined = "Trying to change undefined INI file";

// Flushes the current file and frees it; the text it was written as.
std::string CloseCurrent() {
    if (!g_current) return std::string();
    // The flush must come before the reset, because destroying an IniFile does not write it.
    std::string text = g_current->Flush();
    g_current.reset();
    return text;
}

// Reports the error when no file is open but still returns null, so callers must test the result.
IniFile* CurrentOr(const char* error) {
    if (!g_current) Code_Error_Report(error, false);
    return g_current.get();
}

CODE_BUILTIN(F_IniOpen) {
    const char* name = File_ArgText(argc, args, 0);
    if (argc != 1 || !name) {
        VM_RuntimeError("invalid parameter");
        return;
    }
    F_IniOpen_Direct(name);
}

// Closes the current file even when the text is null, which then opens an empty one. This object
// has no name and no save-area mark, so its changes never reach disk; ini_close hands them back as
// text.
CODE_BUILTIN(F_IniOpenFromString) {
    CloseCurrent();
    const char* text = File_ArgText(argc, args, 0);
    g_current = std::make_unique<IniFile>();
    g_current->Parse(text ? text : "");
}

CODE_BUILTIN(F_IniClose) {
    File_SetText(result, CloseCurrent());
}

CODE_BUILTIN(F_IniReadString) {
    const char* section = File_ArgText(argc, args, 0);
    const char* key = File_ArgText(argc, args, 1);
    const char* defaultText = File_ArgText(argc, args, 2);
    // The default may be text or a number. With any other kind the error is reported and the
    // result is not set here.
    if (!section || !key || (!defaultText && !File_ArgIsNumber(argc, args, 2))) {
        Code_Error_Report("ini_read_string wrong type of arguments", false);
        return;
    }
    const IniFile* ini = CurrentOr(kReadUndefined);
    if (!ini) return;
    // Uses FindKey and not ReadString, because the default is turned into text only when the key
    // is missing.
    if (const IniFile::SKey* found = ini->FindKey(section, key)) {
        File_SetText(result, found->value);
    } else if (defaultText) {
        File_SetText(result, defaultText);
    } else {
        // A numeric default comes back as whole-number text, so 5 gives "5".
        File_SetText(result, Text_Format("%d", Real_ToInt32(File_ArgReal(argc, args, 2))));
    }
}

CODE_BUILTIN(F_IniReadReal) {
    // Set first, so that wrong arguments leave 0 as the result.
    File_SetReal(result, 0);
    const char* section = File_ArgText(argc, args, 0);
    const char* key = File_ArgText(argc, args, 1);
    if (!section || !key || !File_ArgIsNumber(argc, args, 2)) {
        Code_Error_Report("ini_read_real wrong type of arguments", false);
        return;
    }
    // With no file open, the direct form reports the error and the script still gets its default.
    File_SetReal(result, F_IniReadReal_Direct(section, key, File_ArgReal(argc, args, 2)));
}

CODE_BUILTIN(F_IniWriteString) {
    const char* section = File_ArgText(argc, args, 0);
    const char* key = File_ArgText(argc, args, 1);
    const char* value = File_ArgText(argc, args, 2);
    if (!section || !key || !value) {
        Code_Error_Report("Wrong argument types for ini_write_string", false);
        return;
    }
    if (IniFile* ini = CurrentOr(kReadUndefined)) ini->WriteString(section, key, value);
}

CODE_BUILTIN(F_IniWriteReal) {
    const char* section = File_ArgText(argc, args, 0);
    const char* key = File_ArgText(argc, args, 1);
    if (!section || !key || !File_ArgIsNumber(argc, args, 2)) {
        Code_Error_Report("Wrong argument types for ini_write_real", false);
        return;
    }
    // Ini_WriteReal checks the current file again, but it is reached only when one is open, so a
    // missing file is reported once.
    if (CurrentOr(kReadUndefined)) Ini_WriteReal(section, key, File_ArgReal(argc, args, 2));
}

CODE_BUILTIN(F_IniKeyExists) {
    const IniFile* ini = CurrentOr(kReadUndefined);
    const char* section = File_ArgText(argc, args, 0);
    const char* key = File_ArgText(argc, args, 1);
    // A null section or key counts as not existing and gives 0. With no file open the result is
    // not set here.
    if (ini) File_SetReal(result, section && key && ini->FindKey(section, key) ? 1 : 0);
}

CODE_BUILTIN(F_IniSectionExists) {
    const IniFile* ini = CurrentOr(kReadUndefined);
    const char* section = File_ArgText(argc, args, 0);
    if (ini) File_SetReal(result, section && ini->FindSection(section) ? 1 : 0);
}

CODE_BUILTIN(F_IniKeyDelete) {
    IniFile* ini = CurrentOr(kChangeUndefined);
    const char* section = File_ArgText(argc, args, 0);
    const char* key = File_ArgText(argc, args, 1);
    // Whether the key was there is ignored: deleting a missing key raises no error.
    if (ini && section && key) ini->DeleteKey(section, key);
}

CODE_BUILTIN(F_IniSectionDelete) {
    IniFile* ini = CurrentOr(kChangeUndefined);
    const char* section = File_ArgText(argc, args, 0);
    if (ini && section) ini->DeleteSection(section);
}

}  // namespace

IniFile* F_IniOpen_Direct(const char* name) {
    if (!name) return nullptr;
    // The old file must be flushed before the new one is read, so that opening the same name again
    // sees the changes just made. A null name returns earlier and leaves the current file open.
    CloseCurrent();
    g_current = IniFile::OpenForScript(name);
    return g_current.get();
}

double F_IniReadReal_Direct(const char* section, const char* key, double defaultValue) {
    const IniFile* ini = CurrentOr(kReadUndefined);
    if (!ini || !section || !key) return defaultValue;
    const IniFile::SKey* found = ini->FindKey(section, key);
    // The default is only for a missing key. A value is read by its leading number: "3.5px" gives
    // 3.5 and "abc" gives 0.
    return found ? std::atof(found->value.c_str()) : defaultValue;
}

void Ini_WriteReal(const char* section, const char* key, double value) {
    // "%f" keeps six decimals: 1.5 is stored as "1.500000", and 0.0000001 as "0.000000", which
    // reads back as 0.
    if (IniFile* ini = CurrentOr(kReadUndefined); ini && section && key)
        ini->WriteString(section, key, Text_Format("%f", value));
}

IniFile* Ini_Current() {
    return g_current.get();
}

// The number beside each name matches the arguments its builtin reads.
void Ini_RegisterFunctions() {
    Code_Function_Register("ini_open_from_string", F_IniOpenFromString, 1);
    Code_Function_Register("ini_open", F_IniOpen, 1);
    Code_Function_Register("ini_close", F_IniClose, 0);
    Code_Function_Register("ini_read_string", F_IniReadString, 3);
    Code_Function_Register("ini_read_real", F_IniReadReal, 3);
    Code_Function_Register("ini_write_string", F_IniWriteString, 3);
    Code_Function_Register("ini_write_real", F_IniWriteReal, 3);
    Code_Function_Register("ini_key_exists", F_IniKeyExists, 2);
    Code_Function_Register("ini_section_exists", F_IniSectionExists, 1);
    Code_Function_Register("ini_key_delete", F_IniKeyDelete, 2);
    Code_Function_Register("ini_section_delete", F_IniSectionDelete, 1);
}
