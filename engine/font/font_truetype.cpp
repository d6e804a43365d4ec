// TrueType fonts: the whole file read and parsed at set-up, every character's metrics taken
// from its glyph, the glyphs themselves rasterised into the cache on first lookup.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/font/font.h"
#include "engine/font/font_files.h"
#include "engine/font/freetype_library.h"
#include "engine/platform/console_log.h"

namespace {

// Builds a font from a TrueType file held in memory. LoadFreeType opens the face, hands it to
// cache_, sizes it, and gives each mapped character an SGlyph with metrics but no pixels. Failing
// to read, open, size or select the charmap logs a line and returns before any glyph is added.
// Metrics are 26.6 fixed point, rounded up to whole pixels: 65 becomes 2, 64 stays 1.
int Ceil26(long v) {
    return static_cast<int>((v + 63) >> 6);
}

}  // namespace

CFontQV::CFontQV(const std::string& fileName, int size, bool bold, bool italic, int first,
                 int last) {
    Reset();
    name_ = fileName;
    hasName_ = true;
    size_ = size;
    bold_ = bold;
    italic_ = italic;
    first_ = std::max(first, 0);
    last_ = std::min(last, 255);
    LoadFreeType();
}

void CFontQV::LoadFreeType() {
    TConsole& con = RunnerConsole();
    if (!Font_ReadFile(name_, &fileData_)) {
        fileData_.clear();
        con.Output("FreeType :: unable to find font file %s\n", name_.c_str());
        return;
    }
    // The face reads straight from fileData_, which FreeType does not copy, so the bytes must stay
    // put until the face is closed.
    FT_Face face = nullptr;
    // Stands as the error when there is no library, so that case takes the same path as a file
    // that will not open.
    FT_Error error = FT_Err_Invalid_Library_Handle;
    if (Font_FreeTypeLibrary())
        error = FT_New_Memory_Face(Font_FreeTypeLibrary(), fileData_.data(),
                                   static_cast<FT_Long>(fileData_.size()), 0, &face);
    if (error) {
        con.Output("FreeType :: error = %08x(%d) :: Unable to open font file %s\n", error, error,
                   name_.c_str());
        return;
    }
    cache_.SetFace(face);  // closed by Reset from here on
    // At the default 72 dpi the pixel size equals the point size.
    error = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size_) * 64, 0, 0);
    if (error) {
        con.Output("FreeType :: error = %08x(%d) :: Unable to set font pixel size\n", error, error);
        return;
    }
    error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (error) {
        con.Output("FreeType :: error = %08x(%d) :: Unable to select unicode font character map\n",
                   error, error);
        return;
    }
    // Counted first so that ownGlyphs_ is sized once: glyphs_ keeps pointers into it, and growing
    // it later would leave them dangling.
    size_t count = 0;
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0;
         code = FT_Get_Next_Char(face, code, &index))
        ++count;
    ownGlyphs_.assign(count + 1, SGlyph{});
    // A made-up space that is never rasterised (its cell position is 0, 0).
    SGlyph& space = ownGlyphs_[0];
    space.character = ' ';
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, ' '), FT_LOAD_DEFAULT) == 0)
        space.advance = static_cast<int16_t>(Ceil26(face->glyph->metrics.horiAdvance));
    const long ascender = face->size->metrics.ascender;
    size_t k = 1;
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0 && k <= count;
         code = FT_Get_Next_Char(face, code, &index), ++k) {
        SGlyph& g = ownGlyphs_[k];
        g.character = static_cast<uint16_t>(code);
        g.x = g.y = -1;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        g.width = static_cast<int16_t>(Ceil26(m.width));
        // Measured from the top of the line to the glyph's bottom edge: ascender 1024, bearing 704
        // and height 768 give 1088, or 17 pixels.
        g.height = static_cast<int16_t>(Ceil26(ascender - m.horiBearingY + m.height));
        g.advance = static_cast<int16_t>(Ceil26(m.horiAdvance));
        g.offset = static_cast<int16_t>(Ceil26(m.horiBearingX));
    }
    for (SGlyph& g : ownGlyphs_)
        glyphs_.push_back(&g);
    SortGlyphs();
    IndexGlyphs();
    // Needs the character size set above, as the cells are measured from the face's size metrics;
    // the texture id is -1 before this.
    cache_.Init(512, 512, face);
    texture_ = cache_.TextureId();
    lineHeight_ = Ceil26(face->size->metrics.height);
    inflation_ = 0;
}
