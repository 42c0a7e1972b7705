// JPEG through libjpeg (bound at run time), written to memory.
#include "export/dwftoolkit/DwfJpegEncoder.h"

#include <csetjmp>
#include <cstdlib>

#include "export/dwftoolkit/DwfGraphicsStream.h"
#include "export/dwftoolkit/DwfImageLibraries.h"

namespace {
struct JpegError
{
  jpeg_error_mgr manager;
  jmp_buf jump;
};

void jpegFail(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// The compression itself: nothing with a destructor lives between the jump point and a failure.
bool compress(const unsigned char* rows, unsigned columns, unsigned height, int quality, unsigned char** out,
              unsigned long* size)
{
  const DwfJpegLibrary& lib = DwfJpegLibrary::get();
  if (!lib.ready) return false;
  jpeg_compress_struct info;
  JpegError error;
  info.err = lib.jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegFail;
  error.manager.output_message = [](j_common_ptr) {};
  if (setjmp(error.jump)) {
    lib.jpeg_destroy_compress(&info);
    return false;
  }
  lib.jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof(info));
  lib.jpeg_mem_dest(&info, out, size);
  info.image_width = columns;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  lib.jpeg_set_defaults(&info);
  lib.jpeg_set_quality(&info, quality, TRUE);
  lib.jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < height) {
    JSAMPROW row[1] = {const_cast<unsigned char*>(rows + size_t(info.next_scanline) * columns * 3)};
    lib.jpeg_write_scanlines(&info, row, 1);
  }
  lib.jpeg_finish_compress(&info);
  lib.jpeg_destroy_compress(&info);
  return true;
}
}  // namespace

std::string dwfEncodeJpeg(const DwfImage& image, int quality)
{
  if (image.format != DwfImage::kRgb || image.columns == 0 || image.rows == 0 || image.columns > 65500 ||
      image.rows > 65500 || image.data.size() != size_t(image.columns) * 3 * image.rows)
    return std::string();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const bool ok = compress(reinterpret_cast<const unsigned char*>(image.data.data()), image.columns, image.rows,
                           quality, &out, &size);
  std::string bytes;
  if (ok && out) bytes.assign(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return bytes;
}
