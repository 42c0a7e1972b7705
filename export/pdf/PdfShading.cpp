/*
 * Turns a face list with one colour per vertex into a type 4 shading stream and paints it. Two
 * walks over the same faces are needed: the first finds the bounds of the vertices used, the
 * second scales each coordinate to one byte within them. The same bounds then go into the Decode
 * array, so a reader can map the bytes back to drawing coordinates.
 */
#include "export/pdf/PdfShading.h"

#include <limits>

#include "geometry/OdGePoint3d.h"

namespace RI_ZAZ {

void PDFShadingDictionary::init() { setInteger("ShadingType", 1); }

void PDFShadingT4StreamDictionary::init()
{
  // The base sets ShadingType to 1, so it has to run before the 4 is set below.
  PDFShadingDictionary::init();
  setInteger("BitsPerCoordinate", 8);
  setInteger("BitsPerComponent", 8);
  setInteger("BitsPerFlag", 8);
  // Starts empty but must exist, since decode() requires the item; setDecodeRanges fills it.
  setItem("Decode", PDFArray::createObject(document(), false).get());
  setInteger("ShadingType", 4);
  setItem("ColorSpace", PDFName::createObject(document(), false, "DeviceRGB").get());
}

void PDFShadingT4::init()
{
  PDFStream::init();
  setDictionary(PDFShadingT4StreamDictionary::createObject(document(), false).get());
}

void PDFShadingT4::clearData()
{
  m_data->rewind();
  m_data->truncate();
}

void PDFShadingT4::addTriangle(const OdUInt8 x[3], const OdUInt8 y[3], const OdUInt8 rgb[3][3])
{
  for (int v = 0; v < 3; ++v) {
    // Flag 0 starts a new triangle, so no vertices are shared and each triangle takes 18 bytes.
    const OdUInt8 bytes[6] = {0, x[v], y[v], rgb[v][0], rgb[v][1], rgb[v][2]};
    m_data->putBytes(bytes, 6);
  }
}

void PDFShadingT4::setDecodeRanges(double xmin, double xmax, double ymin, double ymax)
{
  PDFArray* decode = static_cast<PDFShadingT4StreamDictionary*>(m_dictionary.get())->decode();
  decode->clear();
  // One pair each for x, y, red, green and blue; colour bytes 0 to 255 decode to 0 to 1.
  const double values[10] = {xmin, xmax, ymin, ymax, 0, 1, 0, 1, 0, 1};
  for (double v : values) decode->appendNumber(v);
}

OdAnsiString paintGouraudTriangles(PDFDocument& document, PDFIContentCommands* commands, const OdGePoint3d* vertices,
                                   OdInt32 faceListSize, const OdInt32* faceList, const OdUInt32* colors)
{
  PDFShadingT4Ptr shading = PDFShadingT4::createObject(&document, true);
  shading->clearData();
  const double inf = std::numeric_limits<double>::infinity();
  double xmin = inf, ymin = inf, xmax = -inf, ymax = -inf;
  // A face occupies its count and that many indices; the walk stops at the list's end.
  auto forEachTriangle = [&](auto&& visit) {
    for (OdInt32 at = 0; at < faceListSize;) {
      const OdInt32 n = faceList[at] < 0 ? -faceList[at] : faceList[at];
      // A list of 4 entries holds one triangle (0 + 3 < 4); with 3 entries the face is cut off and
      // dropped.
      if (at + n >= faceListSize) break;
      if (n == 3) visit(faceList + at + 1);
      at += n + 1;
    }
  };
  forEachTriangle([&](const OdInt32* index) {
    for (int k = 0; k < 3; ++k) {
      const OdGePoint3d& p = vertices[index[k]];
      xmin = p.x < xmin ? p.x : xmin, xmax = p.x > xmax ? p.x : xmax;
      ymin = p.y < ymin ? p.y : ymin, ymax = p.y > ymax ? p.y : ymax;
    }
  });
  auto quantise = [](double v, double lo, double hi) {
    // A flat range gives 0, avoiding a division by zero. Otherwise the fraction is cut: 20 within
    // 10 to 30 gives 127, which decodes to about 19.96.
    return hi == lo ? OdUInt8(0) : OdUInt8(int((v - lo) / (hi - lo) * 255.0) & 0xFF);
  };
  forEachTriangle([&](const OdInt32* index) {
    OdUInt8 x[3], y[3], rgb[3][3];
    for (int k = 0; k < 3; ++k) {
      const OdGePoint3d& p = vertices[index[k]];
      x[k] = quantise(p.x, xmin, xmax);
      y[k] = quantise(p.y, ymin, ymax);
      const OdUInt32 c = colors[index[k]];
      rgb[k][0] = OdUInt8(c >> 16), rgb[k][1] = OdUInt8(c >> 8), rgb[k][2] = OdUInt8(c);
    }
    shading->addTriangle(x, y, rgb);
  });
  shading->setDecodeRanges(xmin, xmax, ymin, ymax);
  PDFNamePtr name = document.sharedResources()->shadings()->addResource(nullptr, shading.get());
  commands->paintShading(name.get());
  return name->text();
}

}  // namespace RI_ZAZ
