// The filename_ builtins, text operations on a file name with '\' and '/' as separators, and
// the command-line parameters.
#include <string>

#include "engine/base/command_line.h"
#include "engine/base/program_paths.h"
#include "engine/code/code_function.h"
#include "engine/support/file_builtin_args.h"
#include "engine/support/file_groups.h"
#include "engine/support/load_save_files.h"

namespace {

// The last '\', or with none the last '/'.
size_t LastSeparator(const std::string& text) {
    const size_t back = text.rfind('\\');
    return back != std::string::npos ? back : text.rfind('/');
}

// The folder of the name, else of the path the name is read from.
std::string FolderOrResolved(const std::string& name) {
    std::string folder = File_GetDirectory(name);
    if (folder.empty()) {
        const std::string path = LoadSave_ExistingPath(name.c_str());
        if (!path.empty()) folder = File_GetDirectory(path);
    }
    return folder;
}

// The file part: after the last separator of either kind.
std::string FilePart(const std::string& text) {
    const size_t cut = text.find_last_of("\\/");
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

// A null argument text becomes empty, so the builtins that use this need no null check of their
// own.
std::string TextArg(int argc, VMValue* args, int i) {
    const char* text = File_ArgText(argc, args, i);
    return text ? text : "";
}

// A '\' anywhere outranks every '/': "a\b/c.txt" is cut after the '\' and gives "b/c.txt", where
// FilePart would give "c.txt".
CODE_BUILTIN(F_FilenameName) {
    const std::string text = TextArg(argc, args, 0);
    const size_t cut = LastSeparator(text);
    File_SetText(result, cut == std::string::npos ? text : text.substr(cut + 1));
}

CODE_BUILTIN(F_FilenamePath) {
    std::string folder = FolderOrResolved(TextArg(argc, args, 0));
    // An empty folder stays empty, so a bare name that is found nowhere gives "" and not a lone
    // '\'.
    if (!folder.empty()) folder += '\\';
    File_SetText(result, folder);
}

CODE_BUILTIN(F_FilenameDir) {
    std::string folder = FolderOrResolved(TextArg(argc, args, 0));
    // The size test keeps a folder that is a single separator, such as "/", from becoming empty.
    // One trailing separator is removed at most.
    if (folder.size() >= 2 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    File_SetText(result, folder);
}

CODE_BUILTIN(F_FilenameDrive) {
    const std::string text = TextArg(argc, args, 0);
    // Looks only at the second character: "C:\a.txt" gives "C:", and a name shorter than two
    // characters gives "".
    File_SetText(result, text.size() >= 2 && text[1] == ':' ? text.substr(0, 2) : std::string());
}

CODE_BUILTIN(F_FilenameExt) {
    const std::string file = FilePart(TextArg(argc, args, 0));
    // The last dot counts, so "save.tar.gz" gives ".gz". Searching the file part alone keeps a dot
    // in a folder name out of it.
    const size_t dot = file.rfind('.');
    File_SetText(result, dot == std::string::npos ? std::string() : file.substr(dot));
}

// Only a dot in the file part starts an extension: folders such as ".local" keep theirs.
CODE_BUILTIN(F_FilenameChangeExt) {
    const char* name = File_ArgText(argc, args, 0);
    const char* ext = File_ArgText(argc, args, 1);
    if (!name || !ext) {
        File_SetText(result, std::string());
        return;
    }
    const std::string text = name;
    const std::string extension = ext;
    const size_t fileStart = text.find_last_of("\\/");
    const size_t dot = text.rfind('.');
    // With "my.dir/save" the dot is at 2 and the separator at 6, so the dot belongs to the folder
    // and the extension is appended below instead.
    if (dot != std::string::npos && (fileStart == std::string::npos || dot > fileStart)) {
        File_SetText(result, text.substr(0, dot) + extension);
        return;
    }
    // Here the name has no extension yet: "save" becomes "save.txt" with either "txt" or ".txt".
    // An empty extension adds nothing, not even a dot.
    const bool needsDot = !extension.empty() && extension[0] != '.';
    File_SetText(result, text + (needsDot ? "." : "") + extension);
}

CODE_BUILTIN(F_ParameterCount) {
    File_SetReal(result, double(CommandLine_ParameterCount()));
}

CODE_BUILTIN(F_ParameterString) {
    const int index = File_ArgInt(argc, args, 0);
    // Valid indexes run from 0 to the count less one; any other index gives the empty text.
    const bool inside = index >= 0 && size_t(index) < CommandLine_ParameterCount();
    File_SetText(result, inside ? CommandLine_Parameter(size_t(index)) : std::string());
}

}  // namespace

// The number beside each name matches the count of arguments its builtin reads, so change both
// together.
void File_RegisterNameFunctions() {
    Code_Function_Register("filename_name", F_FilenameName, 1);
    Code_Function_Register("filename_path", F_FilenamePath, 1);
    Code_Function_Register("filename_dir", F_FilenameDir, 1);
    Code_Function_Register("filename_drive", F_FilenameDrive, 1);
    Code_Function_Register("filename_ext", F_FilenameExt, 1);
    Code_Function_Register("filename_change_ext", F_FilenameChangeExt, 2);
    Code_Function_Register("parameter_count", F_ParameterCount, 0);
    Code_Function_Register("parameter_string", F_ParameterString, 1);
}
