#include "platform/sdl/FontFaces.h"

#include <SDL.h>
#include <hb-ft.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/Log.h"

namespace platform {

namespace {
std::string FreeTypeError(FT_Error error) { return "FreeType error " + std::to_string(error); }

// FreeType's reads of a font file: a call with no count only moves to the offset.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  auto* file = static_cast<SDL_RWops*>(stream->descriptor.pointer);
  bool moved = SDL_RWseek(file, static_cast<Sint64>(offset), RW_SEEK_SET) == static_cast<Sint64>(offset);
  if (count == 0) return moved ? 0 : 1;
  return moved ? static_cast<unsigned long>(SDL_RWread(file, buffer, 1, count)) : 0;
}

void CloseFontFile(FT_Stream stream) { SDL_RWclose(static_cast<SDL_RWops*>(stream->descriptor.pointer)); }

bool Claims(const FontFaces::File& file, char32_t point) {
  return std::any_of(file.claims.begin(), file.claims.end(),
                     [point](const auto& range) { return point >= range.first && point <= range.second; });
}
}  // namespace

FontFaces::FontFaces(const Files& files, Log& log, GlyphCache::Limits glyphs) : log_(log), glyphs_(glyphs) {
  if (FT_Error error = FT_Init_FreeType(&library_)) {
    library_ = nullptr;
    log.Error("Font engine : " + FreeTypeError(error));
    return;
  }
  bold_ = Slots(files.bold);
  std::error_code error;
  if (!files.regular.empty() && std::filesystem::exists(files.regular.front().path, error))
    regular_ = Slots(files.regular);
}

FontFaces::~FontFaces() {
  for (Slot& slot : regular_) Close(slot);
  for (Slot& slot : bold_) Close(slot);
  if (library_) FT_Done_FreeType(library_);
}

std::vector<FontFaces::Slot> FontFaces::Slots(const std::vector<File>& files) {
  std::vector<Slot> slots;
  for (const File& file : files) slots.push_back({file, {}, false, std::make_unique<FT_StreamRec>(), nullptr});
  // The first face draws nearly every text: open it now, so its errors show at start.
  if (!slots.empty()) Opened(slots.front());
  return slots;
}

void FontFaces::Close(Slot& slot) {
  if (slot.face.shaper) hb_font_destroy(slot.face.shaper);
  if (slot.face.face) FT_Done_Face(slot.face.face);
}

const FontFaces::Face& FontFaces::Opened(Slot& slot) {
  if (slot.tried || !library_) return slot.face;
  slot.tried = true;
  slot.face.face = Open(slot.file, *slot.stream);
  if (!slot.face.face) return slot.face;
  hb_font_t* freeType = hb_ft_font_create_referenced(slot.face.face);
  // Hinted advances, as the glyphs are rendered hinted: a pen that moves by them puts each
  // glyph where its hinted outline expects to stand.
  hb_ft_font_set_load_flags(freeType, FT_LOAD_DEFAULT);
  // The same advances, read from the glyph cache: FreeType hints a glyph again for each
  // advance it is asked for, which tripled the cost of a new number; the cache has them.
  slot.advances = std::make_unique<AdvanceSource>(AdvanceSource{&glyphs_, slot.face.face});
  slot.face.shaper = hb_font_create_sub_font(freeType);
  hb_font_destroy(freeType);  // the sub-font holds it
  hb_font_set_funcs(slot.face.shaper, AdvanceFuncs(), slot.advances.get(), nullptr);
  return slot.face;
}

hb_font_funcs_t* FontFaces::AdvanceFuncs() {
  static hb_font_funcs_t* funcs = [] {
    hb_font_funcs_t* made = hb_font_funcs_create();
    // The rest (the character map, the extents) falls through to FreeType's font.
    hb_font_funcs_set_glyph_h_advance_func(
        made,
        [](hb_font_t*, void* data, hb_codepoint_t glyph, void*) -> hb_position_t {
          const auto* source = static_cast<const AdvanceSource*>(data);
          std::shared_ptr<const Glyph> drawn =
              source->glyphs->Get(source->face, static_cast<int>(source->face->size->metrics.x_ppem), glyph);
          return drawn ? static_cast<hb_position_t>(drawn->advance) : 0;
        },
        nullptr, nullptr);
    hb_font_funcs_make_immutable(made);
    return made;
  }();
  return funcs;
}

FontFaces::Face FontFaces::For(bool bold, char32_t point) {
  std::vector<Slot>& chain = Chain(bold);
  for (Slot& slot : chain)
    if (Claims(slot.file, point) && Has(Opened(slot), point)) return slot.face;
  for (Slot& slot : chain)
    if (Has(Opened(slot), point)) return slot.face;
  return chain.empty() ? Face{} : chain.front().face;
}

bool FontFaces::UseSize(const Face& face, int pixelSize) {
  // Resizing a hinted face reruns its set-up program: skip it when the size is already there.
  // The shaper follows the face, even one resized by other code.
  auto at = [pixelSize](unsigned x, unsigned y) { return x == static_cast<unsigned>(pixelSize) && y == x; };
  const FT_Size_Metrics& current = face.face->size->metrics;
  unsigned shaperX = 0, shaperY = 0;
  hb_font_get_ppem(face.shaper, &shaperX, &shaperY);
  const bool faceAt = at(current.x_ppem, current.y_ppem);
  if (faceAt && at(shaperX, shaperY)) return true;
  if (!faceAt && FT_Set_Char_Size(face.face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) != 0) return false;
  // The sub-font of the cached advances takes its scale from FreeType's font below it.
  hb_font_t* freeType = hb_font_get_parent(face.shaper);
  hb_ft_font_changed(freeType);
  int scaleX = 0, scaleY = 0;
  hb_font_get_scale(freeType, &scaleX, &scaleY);
  hb_font_set_scale(face.shaper, scaleX, scaleY);
  hb_font_get_ppem(freeType, &shaperX, &shaperY);
  hb_font_set_ppem(face.shaper, shaperX, shaperY);
  return true;
}

FT_Face FontFaces::Open(const File& file, FT_StreamRec& stream) {
  // Read through SDL rather than mapped by FreeType: only the tables FreeType asks for come
  // into memory, where a mapped file would count every page around them as resident; and on
  // Android SDL reads the packaged assets.
  auto open = [&](long index) -> FT_Face {
    SDL_RWops* opened = SDL_RWFromFile(file.path.string().c_str(), "rb");
    if (!opened) {
      log_.Error("Font : " + file.path.string() + ": " + SDL_GetError());
      return nullptr;
    }
    stream = {};
    stream.size = static_cast<unsigned long>(SDL_RWsize(opened));
    stream.descriptor.pointer = opened;
    stream.read = ReadFontFile;
    stream.close = CloseFontFile;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    FT_Face face = nullptr;
    // The face owns the stream from here, and closes it even when the opening fails.
    if (FT_Error error = FT_Open_Face(library_, &args, index, &face)) {
      if (index == 0) log_.Error("Font : " + file.path.string() + ": " + FreeTypeError(error));
      return nullptr;
    }
    return face;
  };
  // A collection's face, or a file of that face alone (cut out of the collection at build time).
  FT_Face face = file.faceIndex > 0 ? open(file.faceIndex) : nullptr;
  return face ? face : open(0);
}

}  // namespace platform
