/*
 * Paints one Gouraud triangle twice and checks the shading resources, their vertex bytes and the
 * operator left in the page content.
 */
#include "export/pdf/PdfShading.h"

#include <gtest/gtest.h>

#include "geometry/OdGePoint3d.h"
#include "tests/export/PdfTestSupport.h"

using namespace RI_ZAZ;

TEST(PdfShading, GouraudTriangleAsType4Shading)
{
  PDFDocument doc;
  doc.setCompressStreams(false);
  pdftest::buildSkeleton(doc, {{200, 200}});
  const OdGePoint3d points[3] = {{10, 5, 0}, {20, 5, 0}, {10, 8, 0}};
  // The face is its vertex count, 3, followed by three indexes into the points; the 4 passed below
  // is the length of this list.
  const OdInt32 faces[4] = {3, 0, 1, 2};
  const OdUInt32 colors[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  PDFContentStream* content = pdftest::pageContents(doc, 0);
  EXPECT_EQ(paintGouraudTriangles(doc, content, points, 4, faces, colors), "Sh0");
  EXPECT_EQ(pdftest::streamData(content), "/Sh0 sh\r\n");
  const OdGePoint3d half[3] = {{0, 0, 0}, {15, 1, 0}, {30, 2, 0}};
  EXPECT_EQ(paintGouraudTriangles(doc, content, half, 4, faces, colors), "Sh1");

  PDFShadingT4* shading = static_cast<PDFShadingT4*>(doc.sharedResources()->shadings()->findItem("Sh0"));
  ASSERT_TRUE(shading && shading->isKindOf(kPDFShadingT4));
  // Six bytes a vertex: flag, x, y, red, green, blue. Coordinates are scaled to their own range,
  // so x 10 gives 0 and x 20 gives 255. The explicit 18 keeps the zero bytes in the string.
  EXPECT_EQ(pdftest::streamData(shading), std::string("\0\0\0\xFF\0\0" "\0\xFF\0\0\xFF\0" "\0\0\xFF\0\0\xFF", 18));
  const std::string written = pdftest::directBytes(shading);
  EXPECT_EQ(written.find("<<\r\n/ShadingType 4\r\n/BitsPerCoordinate 8\r\n/BitsPerComponent 8\r\n/BitsPerFlag 8\r\n"
                         "/Decode [10.00 20.00 5.00 8.00 0.00 1.00 0.00 1.00 0.00 1.00 ]\r\n/ColorSpace /DeviceRGB\r\n"
                         "/Length 18\r\n>>"),
            0u) << written;
  // Halfway gives 127 (127.5 truncated).
  const std::string second = pdftest::streamData(static_cast<PDFStream*>(doc.sharedResources()->shadings()->findItem("Sh1")));
  // Byte 7 is the x of the second vertex, after the six bytes of the first and a flag: 15 / 30 *
  // 255 is 127.5.
  EXPECT_EQ(OdUInt8(second[7]), 127);
  EXPECT_EQ(pdftest::checkStructure(pdftest::writeToBytes(doc)), "");
}
