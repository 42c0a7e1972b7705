// PDF stream objects (a stream dictionary and in-memory data encoded by its filters when the
// object is written), the Flate and ASCIIHex filters, and the content-operator interface that
// page contents and Type3 glyph procedures are written through.
#pragma once
#include "export/pdf/model/PdfObject.h"

class OdGePoint2d;

namespace RI_ZAZ {

class PDFStreamDictionary : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFStreamDictionary, kPDFStreamDictionary, PDFDictionary)
  void init() override;
  void setFilterEntry(PDFObject* filter) { setItem("Filter", filter); }
  void setDecodeParmsEntry(PDFObject* parms) { setItem("DecodeParms", parms); }
  PDFObject* filterEntry() const { return requireItem("Filter"); }
  PDFObject* decodeParmsEntry() const { return requireItem("DecodeParms"); }
};
typedef PDFSmartPtr<PDFStreamDictionary> PDFStreamDictionaryPtr;

class PDFStreamFilter : public PDFBaseObject
{
public:
  bool isKindOf(int kind) const override { return kind == kPDFStreamFilter || PDFBaseObject::isKindOf(kind); }
  int objectKind() const override { return kPDFStreamFilter; }
  virtual OdAnsiString filterName() const { return OdAnsiString(); }
  // Decode or encode the stream's whole content in place; true on success.
  virtual bool decode(PDFIStream* stream, PDFObject* parms) { return false; }
  virtual bool encode(PDFIStream* stream, PDFObject* parms) { return false; }
};
typedef PDFSmartPtr<PDFStreamFilter> PDFStreamFilterPtr;

// zlib deflate at level 1.
class PDFFlateDecodeFilter : public PDFStreamFilter
{
public:
  bool isKindOf(int kind) const override { return kind == kPDFFlateDecodeFilter || PDFStreamFilter::isKindOf(kind); }
  int objectKind() const override { return kPDFFlateDecodeFilter; }
  OdAnsiString filterName() const override { return OdAnsiString("FlateDecode"); }
  bool decode(PDFIStream* stream, PDFObject* parms) override;
  bool encode(PDFIStream* stream, PDFObject* parms) override;
  // The export's output stream, kept for a low-memory road (not owned).
  void setScratchStream(OdStreamBuf* stream) { m_scratch = stream; }
  OdStreamBuf* scratchStream() const { return m_scratch; }
private:
  OdStreamBuf* m_scratch = nullptr;
};

// Upper-case hex digits, ">" at the end, no blanks.
class PDFASCIIHexDecodeFilter : public PDFStreamFilter
{
public:
  bool isKindOf(int kind) const override { return kind == kPDFASCIIHexDecodeFilter || PDFStreamFilter::isKindOf(kind); }
  int objectKind() const override { return kPDFASCIIHexDecodeFilter; }
  OdAnsiString filterName() const override { return OdAnsiString("ASCIIHexDecode"); }
  bool decode(PDFIStream* stream, PDFObject* parms) override;
  bool encode(PDFIStream* stream, PDFObject* parms) override;
};

// A stream dictionary plus data; filters encode the data in place when the object is written
// and Length is set from the encoded data just before the dictionary is written.
class PDFStream : public PDFObject
{
  PDF_DECLARE_OBJECT(PDFStream, kPDFStream, PDFObject)
  void init() override;
  bool exportDirect(PDFIStream* out) override;
  virtual OdUInt32 updateLength();
  virtual bool exportDictionary(PDFIStream* out);
  virtual bool exportData(PDFIStream* out);
  OdUInt32 dataLength() { return updateLength(); }
  // The newest filter goes first in the Filter entry.
  virtual void addFilter(const char* name, PDFObject* parms = nullptr);
  virtual bool testFilterName(const char*) const { return false; }
  virtual OdUInt32 filterCount() const;
  virtual bool filterNameAt(OdUInt32 index, OdAnsiString& name) const;
  virtual bool decodeParmsAt(OdUInt32 index, PDFObjectPtr& parms) const;

  PDFStreamDictionaryPtr dictionary() const { return m_dictionary; }
  void setDictionary(PDFStreamDictionary* dictionary) { m_dictionary = dictionary; }
  PDFIStreamPtr dataStream() const { return m_data; }
  void setDataStream(PDFIStream* data) { m_data = data; }
  bool checkFilters() const;
  bool encodeFilters();

protected:
  PDFStreamDictionaryPtr m_dictionary;
  PDFIStreamPtr m_data;
  // How many of the innermost filters the data went through as it was written (encoding at
  // export applies only the others).
  OdUInt32 m_filtersApplied = 0;
};
typedef PDFSmartPtr<PDFStream> PDFStreamPtr;

// The content operators; every operation appends one line. The point forms forward to the
// number forms, so an implementation overrides only the number forms.
class PDFIContentCommands
{
public:
  virtual ~PDFIContentCommands() {}
  virtual void fillOld() = 0;
  virtual void paintXObject(PDFName* name) = 0;
  virtual void saveState() = 0;
  virtual void restoreState() = 0;
  virtual void concatMatrix(double a, double b, double c, double d, double e, double f) = 0;
  virtual void setLineWidth(double width) = 0;
  virtual void setLineCap(int cap) = 0;
  virtual void setLineJoin(int join) = 0;
  virtual void setFillColorSpace(PDFName* name) = 0;
  virtual void setStrokeColorSpace(PDFName* name) = 0;
  virtual void setFillColorIndex(unsigned char index) = 0;
  virtual void setStrokeColorIndex(unsigned char index) = 0;
  virtual void setStrokeRGB(double r, double g, double b) = 0;
  virtual void setFillRGB(double r, double g, double b) = 0;
  virtual void moveTo(const OdGePoint2d& point);
  virtual void moveTo(double x, double y) = 0;
  virtual void lineTo(const OdGePoint2d& point);
  virtual void lineTo(double x, double y) = 0;
  virtual void curveTo(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3);
  virtual void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
  virtual void curveToV(const OdGePoint2d& p2, const OdGePoint2d& p3);
  virtual void curveToV(double x2, double y2, double x3, double y3) = 0;
  virtual void curveToY(const OdGePoint2d& p1, const OdGePoint2d& p3);
  virtual void curveToY(double x1, double y1, double x3, double y3) = 0;
  virtual void rectangle(double x, double y, double width, double height) = 0;
  virtual void closePath() = 0;
  virtual void stroke() = 0;
  virtual void closeStroke() = 0;
  virtual void fill() = 0;
  virtual void fillEvenOdd() = 0;
  virtual void fillStroke() = 0;
  virtual void fillStrokeEvenOdd() = 0;
  virtual void closeFillStroke() = 0;
  virtual void closeFillStrokeEvenOdd() = 0;
  virtual void endPath() = 0;
  virtual void clip() = 0;
  virtual void clipEvenOdd() = 0;
  virtual void setCharSpacing(double spacing) = 0;
  virtual void setWordSpacing(double spacing) = 0;
  virtual void setHorizontalScaling(double scale) = 0;
  virtual void setLeading(double leading) = 0;
  virtual void setFont(PDFName* name, double size) = 0;
  virtual void setTextRenderMode(int mode) = 0;
  virtual void setTextRise(double rise) = 0;
  virtual void beginText() = 0;
  virtual void endText() = 0;
  virtual void moveText(double tx, double ty) = 0;
  virtual void moveTextSetLeading(double tx, double ty) = 0;
  virtual void setTextMatrix(double a, double b, double c, double d, double e, double f) = 0;
  virtual void nextLine() = 0;
  virtual void showText(PDFObject* text) = 0;
  virtual void beginMarkedContent(PDFName* tag, PDFObject* properties) = 0;
  virtual void endMarkedContent() = 0;
  virtual void paintShading(PDFName* name) = 0;
};

class PDFIContentCommands4Type3
{
public:
  virtual ~PDFIContentCommands4Type3() {}
  virtual void setGlyphWidth(double wx, double wy) = 0;
  virtual void setGlyphWidthAndBox(double wx, double wy, double llx, double lly, double urx, double ury) = 0;
};

// A page's content: each operator is appended to the data at once. init adds FlateDecode when
// the document compresses streams.
class PDFContentStream : public PDFStream, public PDFIContentCommands
{
  PDF_DECLARE_OBJECT(PDFContentStream, kPDFContentStream, PDFStream)
  void init() override;
  // From here on (the data still empty and FlateDecode its innermost filter) the data is
  // deflated as it is written, a piece of some KB at a time: a page of millions of short lines
  // is never held uncompressed. Reading the data (its length, its bytes) then gives the
  // deflated bytes and ends the deflate; writing after that throws OdError code 4.
  void deflateAsWritten();
  // Nothing more is drawn into this content: a deflate still open ends, and its working
  // memory (some hundred KB) is given back at once rather than when the file is written.
  void endContent();
  using PDFIContentCommands::moveTo;
  using PDFIContentCommands::lineTo;
  using PDFIContentCommands::curveTo;
  using PDFIContentCommands::curveToV;
  using PDFIContentCommands::curveToY;
  void fillOld() override;
  void paintXObject(PDFName* name) override;
  void saveState() override;
  void restoreState() override;
  void concatMatrix(double a, double b, double c, double d, double e, double f) override;
  void setLineWidth(double width) override;
  void setLineCap(int cap) override;
  void setLineJoin(int join) override;
  void setFillColorSpace(PDFName* name) override;
  void setStrokeColorSpace(PDFName* name) override;
  void setFillColorIndex(unsigned char index) override;
  void setStrokeColorIndex(unsigned char index) override;
  void setStrokeRGB(double r, double g, double b) override;
  void setFillRGB(double r, double g, double b) override;
  void moveTo(double x, double y) override;
  void lineTo(double x, double y) override;
  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
  void curveToV(double x2, double y2, double x3, double y3) override;
  void curveToY(double x1, double y1, double x3, double y3) override;
  void rectangle(double x, double y, double width, double height) override;
  void closePath() override;
  void stroke() override;
  void closeStroke() override;
  void fill() override;
  void fillEvenOdd() override;
  void fillStroke() override;
  void fillStrokeEvenOdd() override;
  void closeFillStroke() override;
  void closeFillStrokeEvenOdd() override;
  void endPath() override;
  void clip() override;
  void clipEvenOdd() override;
  void setCharSpacing(double spacing) override;
  void setWordSpacing(double spacing) override;
  void setHorizontalScaling(double scale) override;
  void setLeading(double leading) override;
  void setFont(PDFName* name, double size) override;
  void setTextRenderMode(int mode) override;
  void setTextRise(double rise) override;
  void beginText() override;
  void endText() override;
  void moveText(double tx, double ty) override;
  void moveTextSetLeading(double tx, double ty) override;
  void setTextMatrix(double a, double b, double c, double d, double e, double f) override;
  void nextLine() override;
  void showText(PDFObject* text) override;
  void beginMarkedContent(PDFName* tag, PDFObject* properties) override;
  void endMarkedContent() override;
  void paintShading(PDFName* name) override;

protected:
  // Writes the operands (numbers in the content number format) and the operator as one line.
  // An operator given as a literal has its length known where it is written.
  template <size_t N>
  void numbersLine(const double* values, int count, const char (&op)[N])
  {
    numbersLine(values, count, op, N - 1);
  }
  void numbersLine(const double* values, int count, const char* op, size_t opLength);
  void objectLine(PDFObject* object, const char* op);
  void line(const char* text);
  template <size_t N>
  void operatorLine(const char (&text)[N])
  {
    line(text, N - 1);
  }
  void line(const char* text, size_t length);

private:
  std::string m_line;  // the line numbersLine writes, its capacity kept
};
typedef PDFSmartPtr<PDFContentStream> PDFContentStreamPtr;

// A Type3 glyph procedure.
class PDFContentStream4Type3 : public PDFContentStream, public PDFIContentCommands4Type3
{
  PDF_DECLARE_OBJECT(PDFContentStream4Type3, kPDFContentStream4Type3, PDFContentStream)
  void setGlyphWidth(double wx, double wy) override;
  void setGlyphWidthAndBox(double wx, double wy, double llx, double lly, double urx, double ury) override;
};
typedef PDFSmartPtr<PDFContentStream4Type3> PDFContentStream4Type3Ptr;

// The sink drawn into while no page content is open: every call does nothing.
PDFIContentCommands* pdfDummyContentStream();

// A point becomes a visible dot when stroked: a move and a line 0.0001 up.
void drawDot(PDFIContentCommands* commands, const OdGePoint2d& point);
// PdfException 2 for no points; one point gets a line to itself.
void drawPolyline(PDFIContentCommands* commands, OdUInt32 count, const OdGePoint2d* points);

}  // namespace RI_ZAZ
