// DwfImageCache: the image definitions of one sheet's images. Each W2D image becomes a raster
// image definition in the drawing's image dictionary (keyed Image1, Image2 ...), whose picture
// is the image decoded through the host's raster services, else a blank picture of the image's
// size; its bytes (PNG, JPEG and the Group 3/4 forms as stored, uncompressed forms as a BMP file)
// are kept by the drawing's DWF event reactor, which writes them beside the drawing on each save.
// An identifier used twice on a sheet shares one definition; images of equal bytes share their
// picture, read once. The drawing's first images (no image and no raster setting before) come
// without frames: the sheet holds any frame that was drawn as lines of its own.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"
#include "runtime/OdRxObject.h"

class OdDbDatabase;
struct DwfImage;

class DwfImageCache
{
public:
  DwfImageCache(OdDbDatabase* database, bool stableNames);

  // The definition of the image (made at its identifier's first use on the sheet). Images
  // without an identifier take the next number of a process-wide count from 65535.
  OdDbObjectId definitionFor(const DwfImage& image);
  // Forgets the sheet's identifiers.
  void resetSheet() { m_definitions.clear(); }

  // The image as a file: PNG, JPEG, Group 3/4 bytes as they are; the uncompressed forms as a BMP
  // (8 bits per pixel with the image's colour map, or 24/32 bits as blue, green, red (, alpha)),
  // rows bottom up and each padded to 4 bytes.
  static std::string imageFileBytes(const DwfImage& image);
  // The file extension, with its dot, of what imageFileBytes makes.
  static OdString imageFileExtension(int format);
  // Formats drawn with their transparency: RGBA, Group 4, PNG, Group 4X.
  static bool transparentFormat(int format);

private:
  OdDbDatabase* m_db;  // borrowed
  bool m_stableNames;
  std::map<std::uint32_t, OdDbObjectId> m_definitions;
  // The picture read of each file's bytes (extension, then bytes), for images of equal bytes
  // under other identifiers: read once.
  std::map<std::string, OdRxObjectPtr> m_pictures;
  int m_nextKey = 1;  // the next "ImageN" to try: the keys are counted on, not tried from 1 each time
};
