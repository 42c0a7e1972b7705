// DwfPngLibrary and DwfJpegLibrary: the calls of libpng and libjpeg that the shaded views'
// pictures and the PDF export's image files make, bound at run time on the first picture
// written or image file read (a run that makes none never maps the libraries, whose load and
// relocation were a part of every start). All null, and `ready` false, when the library or one
// of the calls is missing.
#pragma once
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

struct DwfPngLibrary
{
#define DWF_PNG_CALLS(X)                                                                                  \
  X(png_create_write_struct) X(png_create_info_struct) X(png_destroy_write_struct) X(png_get_io_ptr)     \
  X(png_set_longjmp_fn) X(png_set_write_fn) X(png_set_IHDR) X(png_set_filter)                            \
  X(png_set_compression_strategy) X(png_set_compression_level) X(png_write_info) X(png_write_image)       \
  X(png_write_end) X(png_image_begin_read_from_stdio) X(png_image_finish_read) X(png_image_free)
#define DWF_PNG_CALL(name) decltype(&::name) name = nullptr;
  DWF_PNG_CALLS(DWF_PNG_CALL)
#undef DWF_PNG_CALL
  bool ready = false;

  // The one binding of the process.
  static const DwfPngLibrary& get();

private:
  DwfPngLibrary();
};

struct DwfJpegLibrary
{
#define DWF_JPEG_CALLS(X)                                                                                  \
  X(jpeg_std_error) X(jpeg_CreateCompress) X(jpeg_destroy_compress) X(jpeg_mem_dest) X(jpeg_set_defaults) \
  X(jpeg_set_quality) X(jpeg_start_compress) X(jpeg_write_scanlines) X(jpeg_finish_compress)              \
  X(jpeg_CreateDecompress) X(jpeg_destroy_decompress) X(jpeg_stdio_src) X(jpeg_read_header)              \
  X(jpeg_start_decompress) X(jpeg_read_scanlines) X(jpeg_finish_decompress)
#define DWF_JPEG_CALL(name) decltype(&::name) name = nullptr;
  DWF_JPEG_CALLS(DWF_JPEG_CALL)
#undef DWF_JPEG_CALL
  bool ready = false;

  // The one binding of the process.
  static const DwfJpegLibrary& get();

private:
  DwfJpegLibrary();
};
