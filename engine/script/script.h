// A script resource: a named function of the game bound to its code, a compiled entry in
// a compiled game, else a code object made from bytecode or from source text.
#pragma once

#include <cstdint>

class CCode;
struct SCompiledCodeEntry;

// One script record of the game data, already located and checked.
struct SScriptRecord {
    const char* name;    // inside the game data
    uint32_t code;       // code index (compiled or bytecode)
    const char* source;  // source text (code as text), or null
};

class CScript {
public:
    explicit CScript(const char* name);
    virtual ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    bool Load(const SScriptRecord& record);
    // Compiled: the compiled entry of the code index. Bytecode: a code object of the index.
    // Text: a code object of the source text, compiled as "Script.<name>".
    bool Bind();
    CCode* GetCode() const { return code_; }
    const SCompiledCodeEntry* GetCompiledEntry() const { return compiledEntry_; }
    const char* GetName() const { return name_; }
    // The source text when the code is carried as text, else null.
    const char* GetSource() const { return source_; }
    int GetCodeIndex() const { return codeIndex_; }

private:
    CCode* code_ = nullptr;
    const SCompiledCodeEntry* compiledEntry_ = nullptr;
    int codeIndex_ = -1;
    char* source_ = nullptr;  // owned copy, code as text only
    const char* name_;
};
