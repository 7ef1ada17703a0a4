#include "platform/headless/PngWriter.h"

#include <png.h>

namespace platform {

std::string PngWriter::WriteRgb(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgb,
                                int stride) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image, file.string().c_str(), 0, rgb, stride, nullptr)) return {};
  std::string why = image.message[0] ? image.message : "cannot write";
  png_image_free(&image);
  return why;
}

}  // namespace platform
