// The cached picture of an OLE object, drawn without its server: OLE keeps a presentation of
// the object in its document's streams "\2OlePres000" to "\2OlePres999" (the picture an
// application shows while the server is not running). This reader draws the first one it can
// read: a device-independent bitmap, or a Windows or enhanced metafile, played by the metafile
// player of platform/gdi (which records it draws is listed there). Every size and count is
// checked against the stream's bytes before anything is allocated.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ole_compound_file;

// A 24-bit picture: rows bottom-up, 3 bytes a pixel (blue, green, red), no row padding.
struct ole_picture
{
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> bgr;
};

enum ole_presentation_result {
  kOlePresentationDrawn = 0,
  kOlePresentationMissing = 1,     // no presentation stream
  kOlePresentationUnreadable = 2,  // none in a form this reader draws (why says which)
  kOlePresentationDamaged = 3      // a stream's sizes do not fit its bytes
};

// Draws the document's presentation stretched over a white picture of width x height pixels
// (1 to 16384 each; others give kOlePresentationUnreadable). why says what was not drawn.
ole_presentation_result ole_draw_presentation(const ole_compound_file& document, std::uint32_t width,
                                              std::uint32_t height, ole_picture& out, std::string& why);

// The same for the bytes of a presentation stream.
ole_presentation_result ole_draw_presentation_stream(const std::vector<std::uint8_t>& stream, std::uint32_t width,
                                                     std::uint32_t height, ole_picture& out, std::string& why);
