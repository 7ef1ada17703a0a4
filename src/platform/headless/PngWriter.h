#pragma once
// Writes 8-bit RGB and RGBA PNG files through libpng's simplified interface: a small library,
// where a general image library would load a decoder for every format with it.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

class PngWriter {
 public:
  // `rgb`: `height` rows of `width` pixels of 3 bytes, each row starting `stride` bytes after
  // the one before. Empty on success, else why the file could not be written.
  static std::string WriteRgb(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgb,
                              int stride);
  // The same with 4 bytes a pixel, the last its opacity (not multiplied into the colour).
  static std::string WriteRgba(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
                               int stride);

 private:
  static std::string Write(const std::filesystem::path& file, int width, int height, const std::uint8_t* pixels,
                           int stride, std::uint32_t format);
};

}  // namespace platform
