// The buffer builtins: creation and deletion, typed access, seeking, files, copies, fills,
// digests and base64; registered as the "Buffers.." group.
#include "engine/buffer/buffer_functions.h"

#include <memory>
#include <string>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_args.h"
#include "engine/buffer/buffer_table.h"
#include "engine/buffer/buffer_types.h"
#include "engine/code/code_function.h"

namespace {

// Lets scripts work on buffers by number. The handlers share one shape: store a default result,
// check the arguments against a string with one letter per argument, find the buffer by its id,
// then call the CBuffer method that does the work. Because the default is stored first, an early
// return after a failed check still leaves the script a defined value. InitBufferFunctions ties
// the handlers to their script names.
std::string Text(const VMValue& value) {
    return value.str ? value.str : "";
}

CODE_BUILTIN(F_BufferCreate) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "nnn", "buffer_create: ")) return;
    const int32_t size = BufferArgs_Int(args, 0);
    const int32_t alignment = BufferArgs_Int(args, 2);
    if (size < 1) return BufferArgs_Error("buffer_create: Illegal size");
    if (alignment < 1 || alignment > 1024)
        return BufferArgs_Error("buffer_create: Illegal alignment size");
    // Size and alignment are checked above, the kind only inside Buffer_Create, which answers -1
    // for an unknown one. That matches the default result.
    VMValue_SetReal(result, Buffer_Create(size, BufferArgs_Int(args, 1), alignment));
}

CODE_BUILTIN(F_BufferDelete) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "n")) return;
    const int32_t id = BufferArgs_Int(args, 0);
    // Looked up directly in the table, so an id without a buffer ends quietly with 0 and no
    // message from here.
    CBuffer* buffer = Buffer_Get(id);
    if (!buffer) return;
    // Pending loads hold their buffers in use, so the count must be back at 0 before the slot may
    // be emptied.
    if (buffer->InUse() > 0) return BufferArgs_Error("Cannot delete buffer, it's in use");
    Buffer_Delete(id);
}

CODE_BUILTIN(F_BufferWrite) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "nn?")) return;
    CBuffer* buffer = BufferArgs_Buffer(args, 0);
    const int type = BufferArgs_Int(args, 1);
    // The value is checked against the type before the buffer sees it; on a mismatch nothing is
    // written and the result stays -1.
    if (!buffer || !BufferArgs_ValueFits(type, &args[2])) return;
    VMValue_SetReal(result, buffer->WriteValue(type, &args[2]));
}

CODE_BUILTIN(F_BufferRead) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nn")) return;
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0))
        buffer->ReadValue(BufferArgs_Int(args, 1), result);
}

CODE_BUILTIN(F_BufferPoke) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nnn?")) return;
    CBuffer* buffer = BufferArgs_Buffer(args, 0);
    // Here and in peek the offset comes before the type, so the type is argument 2; in write and
    // read it is argument 1.
    const int type = BufferArgs_Int(args, 2);
    if (buffer && BufferArgs_ValueFits(type, &args[3]))
        buffer->Poke(BufferArgs_Int(args, 1), type, &args[3]);
}

CODE_BUILTIN(F_BufferPeek) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nnn")) return;
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0))
        buffer->Peek(BufferArgs_Int(args, 1), BufferArgs_Int(args, 2), result);
}

CODE_BUILTIN(F_BufferSeek) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "nnn")) return;
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0))
        VMValue_SetReal(result, buffer->Seek(BufferArgs_Int(args, 1), BufferArgs_Int(args, 2)));
}

CODE_BUILTIN(F_BufferSave) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "ns")) return;
    // Offset 0 with size -1 means everything: GetRange takes a negative size as the whole buffer.
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0)) buffer->Save(Text(args[1]), 0, -1);
}

CODE_BUILTIN(F_BufferSaveExt) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nsnn")) return;
    // GetRange clamps the offset and cuts the size: for a 100-byte buffer, offset 90 and size 50
    // save the 10 bytes 90 to 99.
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0))
        buffer->Save(Text(args[1]), BufferArgs_Int(args, 2), BufferArgs_Int(args, 3));
}

// A new default buffer filled by the step, given a slot only when the step succeeds.
template <typename Fill>
void NewFilledBuffer(VMValue* result, Fill fill) {
    // The unique_ptr owns the buffer until Buffer_Add takes it over, so a failed fill frees it,
    // uses up no id and leaves the caller's default result in place.
    auto buffer = std::make_unique<CBuffer>();
    if (!fill(buffer.get())) return BufferArgs_Error("Cannot load buffer file");
    VMValue_SetReal(result, Buffer_Add(std::move(buffer)));
}

CODE_BUILTIN(F_BufferLoad) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "s")) return;
    // Source offset 0 and size -1 ask for the whole file. An empty file still yields an id, since
    // Load answers true even when there are no bytes to copy.
    NewFilledBuffer(result, [&](CBuffer* b) { return b->Load(Text(args[0]), 0, -1, 0); });
}

CODE_BUILTIN(F_BufferLoadExt) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nsn")) return;
    // The kind of the buffer decides what happens at its end. A 50-byte file loaded at offset 80
    // of a 100-byte buffer resizes a growing one to 130, puts its last 30 bytes at the start of a
    // wrapping one, and is cut to 20 bytes in a fixed one.
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0))
        buffer->Load(Text(args[1]), 0, -1, BufferArgs_Int(args, 2));
}

CODE_BUILTIN(F_BufferLoadPartial) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nsnnn")) return;
    // Script order is source offset, source size, destination offset, the same as the parameters
    // of Load.
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0))
        buffer->Load(Text(args[1]), BufferArgs_Int(args, 2), BufferArgs_Int(args, 3),
                     BufferArgs_Int(args, 4));
}

CODE_BUILTIN(F_BufferCopy) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nnnnn")) return;
    const int32_t from = BufferArgs_Int(args, 0);
    const int32_t to = BufferArgs_Int(args, 3);
    CBuffer* source = Buffer_Get(from);
    CBuffer* destination = Buffer_Get(to);
    if (!source || !destination) return BufferArgs_Error("Illegal Source Buffer Index");
    // CBuffer::Copy takes the source's data pointer before the destination may be resized, so
    // source and destination have to be separate buffers. The test follows the lookup, so a
    // missing id given twice is reported as an illegal index instead.
    if (from == to) return BufferArgs_Error("Source and Destination buffers can't be the same");
    source->Copy(BufferArgs_Int(args, 1), BufferArgs_Int(args, 2), destination,
                 BufferArgs_Int(args, 4));
}

CODE_BUILTIN(F_BufferFill) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nnn?n")) return;
    CBuffer* buffer = BufferArgs_Buffer(args, 0);
    const int type = BufferArgs_Int(args, 2);
    // The size is the script's last argument but the second one of Fill. An element length of -1
    // spaces the values by the buffer's alignment, and true zeroes the gaps: a one-byte value over
    // 10 bytes from offset 0 with alignment 4 lands at 0, 4 and 8, with zeros between and after.
    if (buffer && BufferArgs_ValueFits(type, &args[3]))
        buffer->Fill(BufferArgs_Int(args, 1), BufferArgs_Int(args, 4), type, &args[3], -1, true);
}

CODE_BUILTIN(F_BufferGetSize) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "n")) return;
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0)) VMValue_SetReal(result, buffer->Size());
}

CODE_BUILTIN(F_BufferTell) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "n")) return;
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0)) VMValue_SetReal(result, buffer->Position());
}

CODE_BUILTIN(F_BufferResize) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nn")) return;
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0)) buffer->Resize(BufferArgs_Int(args, 1));
}

CODE_BUILTIN(F_BufferMd5) {
    // An empty string, not a number, is the default here and in the SHA1 form, so a script gets
    // text back either way.
    VMValue_SetString(result, "");
    if (!BufferArgs_Check(argc, args, "nnn")) return;
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0))
        buffer->MD5(result, BufferArgs_Int(args, 1), BufferArgs_Int(args, 2));
}

CODE_BUILTIN(F_BufferSha1) {
    VMValue_SetString(result, "");
    if (!BufferArgs_Check(argc, args, "nnn")) return;
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0))
        buffer->SHA1(result, BufferArgs_Int(args, 1), BufferArgs_Int(args, 2));
}

CODE_BUILTIN(F_BufferBase64Encode) {
    // Failure leaves the number -1, while the encoder is handed the result to fill in.
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "nnn")) return;
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0))
        buffer->Base64Encode(result, BufferArgs_Int(args, 1), BufferArgs_Int(args, 2));
}

CODE_BUILTIN(F_BufferBase64Decode) {
    VMValue_SetReal(result, -1);
    if (!BufferArgs_Check(argc, args, "s")) return;
    // A null string is decoded as an empty one. A failed decode goes through the shared helper, so
    // it is reported with the same message as a failed file load.
    NewFilledBuffer(
        result, [&](CBuffer* b) { return b->Base64Decode(args[0].str ? args[0].str : "", 0, -1); });
}

CODE_BUILTIN(F_BufferBase64DecodeExt) {
    VMValue_SetReal(result, 0);
    if (!BufferArgs_Check(argc, args, "nsn")) return;
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0))
        buffer->Base64Decode(args[1].str ? args[1].str : "", BufferArgs_Int(args, 2), -1);
}

CODE_BUILTIN(F_BufferSizeof) {
    VMValue_SetReal(result, -1);
    // The argument is a type, not a buffer id, so no lookup takes place.
    if (BufferArgs_Check(argc, args, "n"))
        VMValue_SetReal(result, Buffer_SizeOf(BufferArgs_Int(args, 0)));
}

CODE_BUILTIN(F_BufferGetAddress) {
    VMValue_SetReal(result, -1);
    const std::string prefix = "buffer_get_address: ";
    if (!BufferArgs_Check(argc, args, "n", prefix)) return;
    // This is the address of the buffer's own storage, not of a copy, so it must not be used once
    // the buffer is deleted or its storage replaced.
    if (CBuffer* buffer = BufferArgs_Buffer(args, 0, prefix))
        VMValue_SetPointer(result, buffer->GetData());
}

}  // namespace

void InitBufferFunctions() {
    // The number after each handler is its argument count and must equal the length of the string
    // that handler passes to BufferArgs_Check: buffer_fill has 5 and checks "nnn?n". Change both
    // together.
    Code_Function_Register("buffer_create", F_BufferCreate, 3);
    Code_Function_Register("buffer_delete", F_BufferDelete, 1);
    Code_Function_Register("buffer_write", F_BufferWrite, 3);
    Code_Function_Register("buffer_read", F_BufferRead, 2);
    Code_Function_Register("buffer_poke", F_BufferPoke, 4);
    Code_Function_Register("buffer_peek", F_BufferPeek, 3);
    Code_Function_Register("buffer_seek", F_BufferSeek, 3);
    Code_Function_Register("buffer_save", F_BufferSave, 2);
    Code_Function_Register("buffer_save_ext", F_BufferSaveExt, 4);
    Code_Function_Register("buffer_load", F_BufferLoad, 1);
    Code_Function_Register("buffer_load_ext", F_BufferLoadExt, 3);
    Code_Function_Register("buffer_load_partial", F_BufferLoadPartial, 5);
    Buffer_RegisterAsyncFunctions();
    Code_Function_Register("buffer_copy", F_BufferCopy, 5);
    Code_Function_Register("buffer_fill", F_BufferFill, 5);
    Code_Function_Register("buffer_get_size", F_BufferGetSize, 1);
    Code_Function_Register("buffer_tell", F_BufferTell, 1);
    Code_Function_Register("buffer_resize", F_BufferResize, 2);
    Code_Function_Register("buffer_md5", F_BufferMd5, 3);
    Code_Function_Register("buffer_sha1", F_BufferSha1, 3);
    Code_Function_Register("buffer_base64_encode", F_BufferBase64Encode, 3);
    Code_Function_Register("buffer_base64_decode", F_BufferBase64Decode, 1);
    Code_Function_Register("buffer_base64_decode_ext", F_BufferBase64DecodeExt, 3);
    Code_Function_Register("buffer_sizeof", F_BufferSizeof, 1);
    Code_Function_Register("buffer_get_address", F_BufferGetAddress, 1);
    Buffer_RegisterGraphicsFunctions();
}
