// Gradient shading: triangles with one colour per vertex as free-form Gouraud-shaded triangle
// meshes (shading type 4), each an uncompressed stream in the shared Shading resources painted
// with "sh".
#pragma once
#include "export/pdf/model/PdfDocument.h"

class OdGePoint3d;

namespace RI_ZAZ {

class PDFShadingDictionary : public PDFStreamDictionary
{
  PDF_DECLARE_OBJECT(PDFShadingDictionary, kPDFShadingDictionary, PDFStreamDictionary)
  void init() override;
};

class PDFShadingT4StreamDictionary : public PDFShadingDictionary
{
  PDF_DECLARE_OBJECT(PDFShadingT4StreamDictionary, kPDFShadingT4StreamDictionary, PDFShadingDictionary)
  void init() override;
  PDFArray* decode() const { return static_cast<PDFArray*>(requireItem("Decode", kPDFArray)); }
  void setDecode(PDFArray* decode) { setItem("Decode", decode); }
  void setColorSpace(PDFObject* space) { setItem("ColorSpace", space); }
};

class PDFShadingT4 : public PDFStream
{
  PDF_DECLARE_OBJECT(PDFShadingT4, kPDFShadingT4, PDFStream)
  void init() override;
  void clearData();
  // Flag 0, x, y, red, green, blue for each of the three vertices.
  void addTriangle(const OdUInt8 x[3], const OdUInt8 y[3], const OdUInt8 rgb[3][3]);
  void setDecodeRanges(double xmin, double xmax, double ymin, double ymax);
};
typedef PDFSmartPtr<PDFShadingT4> PDFShadingT4Ptr;

// Writes the shaded triangles of a face list ({3, i0, i1, i2} per face; faces of another size
// are skipped) as one shading and paints it. A vertex colour is the packed vertex-colour value:
// red in its third byte, green in its second, blue in its first. Returns the
// shading's resource name. This is what the PDF device's Gouraud-triangle output hands over.
OdAnsiString paintGouraudTriangles(PDFDocument& document, PDFIContentCommands* commands, const OdGePoint3d* vertices,
                                   OdInt32 faceListSize, const OdInt32* faceList, const OdUInt32* colors);

}  // namespace RI_ZAZ
