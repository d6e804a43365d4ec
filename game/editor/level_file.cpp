// Writing and reading the custom level file, and handing its names out to doors and signs.
#include "game/editor/level_file.h"

#include <algorithm>
#include <string>

#include "game/resource_index.h"

namespace {

using gm::Value;

// A hand-edited count must not make the reader loop over more names than the grid has cells.
constexpr double kNameLimit = kLevelColumns * kLevelRows;

struct SNameList {
    const char* names;
    const char* count;
    const char* next;
};
constexpr SNameList kDoors{"exitNames", "exitNamesNum", "exitNamesID"};
constexpr SNameList kSigns{"signNames", "signNamesNum", "signNamesID"};

constexpr const char* kInfoFields[] = {"author",    "music",     "lifeStart",
                                       "bombStart", "ropeStart", "nextLevel"};

bool IsDoor(const Value& code) {
    return code.Is("X") || code.Is("@");
}

Value At(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    return gm::Call(self, other, "instance_position", {x, y, object});
}

// The door at the corner: an exit, else an entrance.
Value DoorAt(CObjectInstance* self, CObjectInstance* other, double x, double y) {
    Value door = At(self, other, x, y, res::object::oExit);
    if (!door.Truth()) door = At(self, other, x, y, res::object::oEntrance);
    return door;
}

// Text of a value, "" for anything but a string.
std::string TextOf(const Value& value) {
    return value.IsString() ? value.Text() : "";
}

void Collect(CObjectInstance* self, const SNameList& list, const Value& found, const char* field) {
    const int32_t k = gm::Get(self, list.next).Int();
    gm::Set(self, list.names, found.Truth() ? TextOf(gm::GetOn(found.Int(), field)) : "", k);
    gm::Set(self, list.next, k + 1);
}

void WriteList(CObjectInstance* self, const SNameList& list, bool last, std::string* out) {
    const int32_t count = gm::Get(self, list.next).Int();
    *out += std::to_string(count) + (count > 0 || !last ? "\n" : "");
    for (int32_t k = 0; k < count; ++k) {
        const bool end = last && k == count - 1;
        *out += TextOf(gm::Get(self, list.names, k)) + (end ? "" : "\n");
    }
}

// Written byte for byte: the text-file layer would end lines with CR LF, and the shared files
// end them with LF alone.
bool WriteFile(CObjectInstance* self, CObjectInstance* other, const char* path,
               const std::string& text) {
    constexpr int kWrite = 1;
    const double file = gm::Call(self, other, "file_bin_open", {path, kWrite}).Real();
    if (!Real_CompiledGt(file, 0.5)) return false;
    for (char c : text)
        gm::Call(self, other, "file_bin_write_byte", {file, double(static_cast<unsigned char>(c))});
    gm::Call(self, other, "file_bin_close", {file});
    return true;
}

Value ReadString(CObjectInstance* self, CObjectInstance* other, double file) {
    return gm::Call(self, other, "file_text_read_string", {file});
}
void ReadLine(CObjectInstance* self, CObjectInstance* other, double file) {
    gm::Call(self, other, "file_text_readln", {file});
}
bool AtEnd(CObjectInstance* self, CObjectInstance* other, double file) {
    return gm::Call(self, other, "file_text_eof", {file}).Truth();
}

// A count line and the names after it; the count kept is the number of names there were.
// Every line break is followed by a name line, empty ones included (the file's last name has
// no line break after it), so the names end only where no line break is left.
void ReadList(CObjectInstance* self, CObjectInstance* other, double file, const SNameList& list) {
    gm::Set(self, list.count, 0);
    if (AtEnd(self, other, file)) return;
    ReadLine(self, other, file);
    const double stated =
        std::min(gm::Call(self, other, "real", {ReadString(self, other, file)}).Real(), kNameLimit);
    if (!Real_CompiledGt(stated, 0)) return;
    int32_t read = 0;
    for (; Real_CompiledLt(read, stated); ++read) {
        if (AtEnd(self, other, file)) break;
        ReadLine(self, other, file);
        gm::Set(self, list.names, ReadString(self, other, file), read);
    }
    gm::Set(self, list.count, read);
}

void HandOutName(CObjectInstance* self, const SNameList& list, const Value& target,
                 const char* field, bool repeatLast) {
    const int32_t count = gm::Get(self, list.count).Int();
    if (!target.Truth() || count <= 0) return;
    const int32_t k = gm::Get(self, list.next).Int();
    gm::SetOn(target.Int(), field, k < count ? TextOf(gm::Get(self, list.names, k)) : "");
    if (!repeatLast || k < count - 1) gm::Set(self, list.next, k + 1);
}

}  // namespace

bool LevelFile_Write(CObjectInstance* self, CObjectInstance* other, const char* path) {
    for (const SNameList* list : {&kDoors, &kSigns}) {
        gm::Set(self, list->names, "", 0);
        gm::Set(self, list->next, 0);
    }
    if (!path || !path[0]) return false;
    std::string text;
    for (int j = 0; j < kLevelRows; ++j) {
        std::string row;
        for (int i = 0; i < kLevelColumns; ++i) {
            const Value code = gm::Get(self, "levelArray", LevelCell(i, j));
            const std::string text = TextOf(code);
            // A cell of any other length would shift the rest of the row.
            row += text.size() == 1 ? text : "0";
            const double x = 16 + 16 * i, y = 16 + 16 * j;
            // Every door and sign cell gets its line, so the names stay in step with the cells.
            if (IsDoor(code)) {
                Collect(self, kDoors, DoorAt(self, other, x, y), "leadsTo");
            } else if (code.Is("I")) {
                Collect(self, kSigns, At(self, other, x, y, res::object::oMsgSign), "message");
            }
        }
        text += row + "\n";
    }
    for (const char* field : kInfoFields)
        text += gm::Get(self, field).Str() + "\n";
    WriteList(self, kDoors, false, &text);
    WriteList(self, kSigns, true, &text);
    return WriteFile(self, other, path, text);
}

double LevelFile_Open(CObjectInstance* self, CObjectInstance* other, const char* path) {
    if (!path || !path[0]) return -1;
    return gm::Call(self, other, "file_text_open_read", {path}).Real();
}

void LevelFile_Read(CObjectInstance* self, CObjectInstance* other, double file) {
    for (int j = 0; j < kLevelRows; ++j) {
        const Value row = ReadString(self, other, file);
        for (int i = 0; i < kLevelColumns; ++i)
            gm::Set(self, "levelArray", gm::Call(self, other, "string_char_at", {row, i + 1}),
                    LevelCell(i, j));
        ReadLine(self, other, file);
    }
    for (size_t k = 0; k < std::size(kInfoFields); ++k) {
        if (k > 0) ReadLine(self, other, file);
        gm::Set(self, kInfoFields[k], ReadString(self, other, file));
    }
    ReadList(self, other, file, kDoors);
    ReadList(self, other, file, kSigns);
    gm::Call(self, other, "file_text_close", {file});
}

void LevelFile_HandOut(CObjectInstance* self, CObjectInstance* other, const Value& code, double x,
                       double y, bool repeatLast) {
    if (code.Is("X")) {
        HandOutName(self, kDoors, At(self, other, x, y, res::object::oExit), "leadsTo", repeatLast);
    } else if (code.Is("@")) {
        HandOutName(self, kDoors, At(self, other, x, y, res::object::oEntrance), "leadsTo",
                    repeatLast);
    } else if (code.Is("I")) {
        HandOutName(self, kSigns, At(self, other, x, y, res::object::oMsgSign), "message",
                    repeatLast);
    }
}
