/*
 * The two public calls differ only in the pixel format they pass to Write, which fills a libpng
 * image header and writes the file in one call.
 */
#include "platform/headless/PngWriter.h"

#include <png.h>

namespace platform {

std::string PngWriter::WriteRgb(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgb,
                                int stride) {
  return Write(file, width, height, rgb, stride, PNG_FORMAT_RGB);
}

std::string PngWriter::WriteRgba(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
                                 int stride) {
  return Write(file, width, height, rgba, stride, PNG_FORMAT_RGBA);
}

std::string PngWriter::Write(const std::filesystem::path& file, int width, int height, const std::uint8_t* pixels,
                             int stride, std::uint32_t format) {
  // Zeroed first, as libpng requires before the version is set.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  if (png_image_write_to_file(&image, file.string().c_str(), 0, pixels, stride, nullptr)) return {};
  // An empty string means success, so a failure without a message still gets a text.
  std::string why = image.message[0] ? image.message : "cannot write";
  png_image_free(&image);
  return why;
}

}  // namespace platform
