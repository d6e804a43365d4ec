// Readers of the PATH, SCPT, EXTN, SOND, AGRP, AUDO and TMLN records.
#include "engine/form/chunk_records.h"
#include "engine/loader/record_read.h"
#include "engine/platform/console_log.h"

namespace L = form_layout;
using record_read::Bool;
using record_read::ReadList;
using record_read::StringAt;

// Turns the offset tables of several chunks into record vectors with one slot per table index, so
// an index keeps its meaning even where its offset is 0. Most readers hand ReadList a lambda that
// decodes one record at its offset, and a false from a nested read travels up and ends the whole
// chunk. Audio data works differently: a bad entry is reported and blanked, and reading goes on.
// Point and moment counts are checked against the image before a vector is sized by them.
bool Records_ReadPaths(const CFormReader& form, uint32_t chunk, RecordList<SPathRecord>& out) {
    return ReadList(form, chunk, out, [&](uint32_t at, SPathRecord& p) {
        int32_t count = 0;
        if (!StringAt(form, at, p.name) || !form.I32(at + 4, p.kind) ||
            !Bool(form, at + 8, p.closed) || !form.I32(at + 12, p.precision) ||
            !form.I32(at + 16, count))
            return false;
        const uint64_t pointsAt = at + L::path::kHead;
        // The count comes from the data, so it must be non-negative and its points must fit before
        // resize allocates for them. It is widened to 64 bits before the multiplication so that a
        // large count cannot wrap to a small size.
        if (count < 0 || !form.Has(pointsAt, uint64_t(count) * L::path::kPointSize)) return false;
        p.points.resize(size_t(count));
        for (size_t k = 0; k < p.points.size(); ++k) {
            // The F32 results can be ignored because the Has check covered the whole block.
            // Component 2 of a point sits 8 bytes into it.
            for (size_t f = 0; f < 3; ++f)
                form.F32(pointsAt + k * L::path::kPointSize + f * 4, p.points[k][f]);
        }
        return true;
    });
}

bool Records_ReadScripts(const CFormReader& form, uint32_t chunk,
                         RecordList<SScriptChunkRecord>& out) {
    return ReadList(form, chunk, out, [&](uint32_t at, SScriptChunkRecord& s) {
        return StringAt(form, at, s.name) && form.I32(at + 4, s.codeIndex);
    });
}

namespace {

bool ReadExtensionFunction(const CFormReader& form, uint32_t at, SExtensionFunctionRecord& f) {
    if (!StringAt(form, at, f.name) || !form.I32(at + 4, f.id) || !form.I32(at + 8, f.kind) ||
        !form.I32(at + 12, f.returnKind) || !StringAt(form, at + 16, f.externalName) ||
        !form.I32(at + 20, f.argumentCount))
        return false;
    // The function keeps at most 16 argument kinds; the count stays as given.
    const int32_t kept = f.argumentCount < 0 ? 0
                         : f.argumentCount > L::extension::kMaxArgumentKinds
                             ? L::extension::kMaxArgumentKinds
                             : f.argumentCount;
    // A negative count keeps no kinds and a count of 20 keeps 16, so argumentCount can differ from
    // argumentKinds.size(). Loop over the vector, not the count.
    f.argumentKinds.resize(size_t(kept));
    for (int32_t k = 0; k < kept; ++k) {
        // No extent check comes before this loop, so each read is tested by itself.
        if (!form.I32(at + L::extension::kFunctionHead + 4u * uint32_t(k), f.argumentKinds[k]))
            return false;
    }
    return true;
}

bool ReadExtensionFile(const CFormReader& form, uint32_t at, SExtensionFileRecord& file) {
    if (!StringAt(form, at, file.fileName) || !StringAt(form, at + 4, file.finalFunction) ||
        !StringAt(form, at + 8, file.initFunction) || !form.I32(at + 12, file.kind))
        return false;
    std::vector<uint32_t> functions;
    if (!form.List(at + 16, functions)) return false;
    for (uint32_t functionAt : functions) {
        SExtensionFunctionRecord function;
        // A zero offset still appends a default function, so positions in file.functions match
        // positions in the list.
        if (functionAt != 0 && !ReadExtensionFunction(form, functionAt, function)) return false;
        file.functions.push_back(std::move(function));
    }
    return true;
}

}  // namespace

bool Records_ReadExtensions(const CFormReader& form, uint32_t chunk,
                            RecordList<SExtensionPackageRecord>& out) {
    return ReadList(form, chunk, out, [&](uint32_t at, SExtensionPackageRecord& p) {
        if (!StringAt(form, at, p.firstName) || !StringAt(form, at + 4, p.name) ||
            !StringAt(form, at + 8, p.thirdName))
            return false;
        std::vector<uint32_t> files;
        // The file list sits inside the package record, after its three string references, and is
        // read by the same List call as a chunk's own table.
        if (!form.List(at + 12, files)) return false;
        p.files.resize(files.size());
        for (size_t k = 0; k < files.size(); ++k) {
            // An empty file offset leaves that slot untouched.
            if (files[k] != 0 && !ReadExtensionFile(form, files[k], p.files[k])) return false;
        }
        return true;
    });
}

bool Records_ReadSounds(const CFormReader& form, uint32_t chunk, RecordList<SSoundRecord>& out) {
    return ReadList(form, chunk, out, [&](uint32_t at, SSoundRecord& s) {
        return StringAt(form, at, s.name) && form.I32(at + 4, s.kind) &&
               StringAt(form, at + 8, s.fileType) && StringAt(form, at + 12, s.fileName) &&
               form.I32(at + 16, s.effects) && form.F32(at + 20, s.volume) &&
               form.F32(at + 24, s.pan) && form.I32(at + 28, s.groupOrPreload) &&
               form.I32(at + 32, s.audioIndex);
    });
}

bool Records_ReadAudioGroups(const CFormReader& form, uint32_t chunk,
                             std::vector<std::string>& out) {
    RecordList<std::string> groups;
    if (!ReadList(form, chunk, groups,
                  [&](uint32_t at, std::string& name) { return StringAt(form, at, name); }))
        return false;
    // The caller's names are replaced only after the whole list was read, so a failure leaves them
    // as they were.
    out.clear();
    // The presence flags are dropped here: an empty offset becomes an empty name, and the groups
    // after it keep their numbers.
    for (auto& group : groups)
        out.push_back(group.record);
    return true;
}

// Walks the offsets itself because ReadList would give up the whole chunk at the first bad record.
bool Records_ReadAudioData(const CFormReader& form, uint32_t chunk, std::vector<SAudioEntry>& out) {
    std::vector<uint32_t> offsets;
    if (!form.List(chunk, offsets)) return false;
    out.assign(offsets.size(), {});
    for (size_t k = 0; k < offsets.size(); ++k) {
        if (offsets[k] == 0) continue;
        SAudioEntry& entry = out[k];
        // An entry is a 4-byte length followed by the sound bytes, hence the + 4 in the check
        // below.
        entry.offset = offsets[k];
        // The sound data itself must lie inside the image; a damaged entry leaves its sound
        // without data and the rest of the game loads.
        if (!form.U32(entry.offset, entry.length) ||
            !form.Has(uint64_t(entry.offset) + 4u, entry.length)) {
            RunnerConsole().Output(
                "Audio entry %zu runs past the game data; its sound is "
                "refused\n",
                k);
            // Clears offset and length together, so a refused entry looks the same as one whose
            // table offset was 0.
            entry = SAudioEntry{};
        }
    }
    return true;
}

bool Records_ReadTimelines(const CFormReader& form, uint32_t chunk,
                           RecordList<STimelineRecord>& out) {
    return ReadList(form, chunk, out, [&](uint32_t at, STimelineRecord& t) {
        int32_t count = 0;
        if (!StringAt(form, at, t.name) || !form.I32(at + 4, count)) return false;
        const uint64_t momentsAt = at + L::timeline::kHead;
        if (count < 0 || !form.Has(momentsAt, uint64_t(count) * L::timeline::kMomentSize))
            return false;
        t.moments.resize(size_t(count));
        for (size_t k = 0; k < t.moments.size(); ++k) {
            uint32_t listAt = 0;
            // Receives the action count from Records_ReadActionList; the moment keeps only the
            // list offset and the code index.
            int32_t actions = 0;
            // Both words of the moment lie inside the block checked above: the step at 0 and the
            // list offset at 4.
            form.I32(momentsAt + k * L::timeline::kMomentSize, t.moments[k].step);
            form.U32(momentsAt + k * L::timeline::kMomentSize + 4, listAt);
            t.moments[k].actionListAt = listAt;
            // An offset of 0 is a moment without an event (its code index stays -1).
            if (listAt != 0 &&
                !Records_ReadActionList(form, listAt, actions, t.moments[k].codeIndex))
                return false;
        }
        return true;
    });
}
