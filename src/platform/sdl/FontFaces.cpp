#include "platform/sdl/FontFaces.h"

#include <SDL.h>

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
}  // namespace

FontFaces::FontFaces(const Files& files, Log& log, GlyphCache::Limits glyphs) : glyphs_(glyphs) {
  if (FT_Error error = FT_Init_FreeType(&library_)) {
    library_ = nullptr;
    log.Error("Font engine : " + FreeTypeError(error));
    return;
  }
  bold_ = Open(files.bold, boldStream_, log);
  std::error_code error;
  if (std::filesystem::exists(files.regular, error)) regular_ = Open(files.regular, regularStream_, log);
}

FontFaces::~FontFaces() {
  if (regular_) FT_Done_Face(regular_);
  if (bold_) FT_Done_Face(bold_);
  if (library_) FT_Done_FreeType(library_);
}

FT_Face FontFaces::Open(const std::filesystem::path& file, FT_StreamRec& stream, Log& log) {
  // Read through SDL rather than mapped by FreeType: only the tables FreeType asks for come
  // into memory, where a mapped file would count every page around them as resident; and on
  // Android SDL reads the packaged assets.
  SDL_RWops* opened = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!opened) {
    log.Error("Font : " + file.string() + ": " + SDL_GetError());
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
  if (FT_Error error = FT_Open_Face(library_, &args, 0, &face)) {
    log.Error("Font : " + file.string() + ": " + FreeTypeError(error));
    return nullptr;
  }
  return face;
}

}  // namespace platform
