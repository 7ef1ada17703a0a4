#include "platform/sdl/SdlTextCache.h"

#include <vector>

#include "platform/Log.h"

namespace platform {

namespace {
Uint32 InkBits(SDL_Color ink) { return Uint32{ink.r} << 16 | Uint32{ink.g} << 8 | ink.b; }

std::string KeyOf(const std::string& text, int pixelSize, bool bold, TextAlign align, SDL_Color ink) {
  return std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(static_cast<int>(align)) + '#' +
         std::to_string(InkBits(ink)) + ':' + text;
}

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

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const FontFiles& files, Log& log)
    : SdlTextCache(renderer, files, log, Limits{}) {}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const FontFiles& files, Log& log, Limits limits)
    : renderer_(renderer), log_(log), limits_(limits), glyphs_(limits.glyphs) {
  if (FT_Error error = FT_Init_FreeType(&library_)) {
    library_ = nullptr;
    log_.Error("Font engine : " + FreeTypeError(error));
    return;
  }
  bold_ = OpenFace(files.bold, boldStream_);
  std::error_code error;
  if (std::filesystem::exists(files.regular, error)) regular_ = OpenFace(files.regular, regularStream_);
}

SdlTextCache::~SdlTextCache() {
  for (Item& item : order_) SDL_DestroyTexture(item.entry.texture);
  if (regular_) FT_Done_Face(regular_);
  if (bold_) FT_Done_Face(bold_);
  if (library_) FT_Done_FreeType(library_);
}

FT_Face SdlTextCache::OpenFace(const std::filesystem::path& file, FT_StreamRec& stream) {
  // Read through SDL rather than mapped by FreeType: only the tables FreeType asks for come
  // into memory, where a mapped file would count every page around them as resident; and on
  // Android SDL reads the packaged assets.
  SDL_RWops* opened = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!opened) {
    log_.Error("Font : " + file.string() + ": " + SDL_GetError());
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
    log_.Error("Font : " + file.string() + ": " + FreeTypeError(error));
    return nullptr;
  }
  return face;
}

const SdlTextCache::Entry* SdlTextCache::Get(const std::string& text, int pixelSize, bool bold, TextAlign align,
                                             SDL_Color ink) {
  if (text.empty() || pixelSize < 1) return nullptr;
  std::string key = KeyOf(text, pixelSize, bold, align, ink);
  if (auto found = index_.find(key); found != index_.end()) {
    order_.splice(order_.begin(), order_, found->second);
    return &found->second->entry;
  }
  Entry entry = Render(text, pixelSize, bold, align, ink);
  if (!entry.texture) return nullptr;
  size_t bytes = static_cast<size_t>(entry.width) * entry.height * 4;
  order_.push_front({std::move(key), entry, bytes});
  index_[order_.front().key] = order_.begin();
  bytes_ += bytes;
  Evict();
  return &order_.front().entry;
}

SdlTextCache::Entry SdlTextCache::Render(const std::string& text, int pixelSize, bool bold, TextAlign align,
                                         SDL_Color ink) {
  TextRaster::Coverage coverage = raster_.Draw(bold || !regular_ ? bold_ : regular_, pixelSize, text, align);
  if (coverage.pixels.empty()) return {};
  // The ink everywhere, the coverage as alpha.
  std::vector<Uint32> pixels(coverage.pixels.size());
  const Uint32 rgb = InkBits(ink);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = Uint32{coverage.pixels[i]} << 24 | rgb;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), coverage.width, coverage.height, 32,
                                                            coverage.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return {};
  Entry entry{SDL_CreateTextureFromSurface(renderer_, surface), coverage.width, coverage.height};
  SDL_FreeSurface(surface);
  if (!entry.texture) return {};
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  return entry;
}

void SdlTextCache::Evict() {
  // The newest entry stays even when it alone is over the limits: it is about to be drawn.
  while (order_.size() > 1 && (order_.size() > limits_.entries || bytes_ > limits_.bytes)) {
    Item& oldest = order_.back();
    SDL_DestroyTexture(oldest.entry.texture);
    bytes_ -= oldest.bytes;
    index_.erase(oldest.key);
    order_.pop_back();
  }
}

}  // namespace platform
