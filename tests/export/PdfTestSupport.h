// Fixtures of the PDF writer tests: documents written to bytes or files, a structural check of
// the written file (header, objects at their cross-reference offsets, stream lengths, trailer),
// inflated stream data, the kit with its font classes, and the PDF readers of the machine
// (qpdf, poppler-utils) run as black boxes when they are installed.
#pragma once
#include <string>
#include <vector>

#include "export/pdf/model/PdfDocument.h"
#include "runtime/OdString.h"

class OdFont;

namespace pdftest {

// The bytes the document writes for the version (14 = PDF 1.4).
std::string writeToBytes(RI_ZAZ::PDFDocument& document, OdUInt32 version = 14);
// The bytes one object writes in place.
std::string directBytes(RI_ZAZ::PDFObject* object);
// The data of a stream object: its data stream's bytes as they stand (not encoded yet).
std::string streamData(RI_ZAZ::PDFStream* stream);

// Checks the file frame: the header, every cross-reference entry pointing at "n 0 obj", each
// stream's Length equal to its bytes, "startxref" pointing at "xref" and the trailer's Size.
// Empty when all holds, else what failed.
std::string checkStructure(const std::string& file);
// The text between "n 0 obj" and "endobj" of an object, or empty.
std::string objectText(const std::string& file, int number);
// Every stream's data of the file, inflated where its dictionary names FlateDecode only.
std::vector<std::string> inflatedStreams(const std::string& file);

// A new file below the test's temporary folder, holding the bytes; its path.
std::string writeTempFile(const std::string& name, const std::string& bytes);
// The path of a tool on PATH, or empty.
std::string findTool(const char* name);
// Reads a binary grey image ("P5", as pdftoppm -gray writes it); false when it is not one.
bool readGrayImage(const std::string& path, int& width, int& height, std::vector<unsigned char>& pixels);
// Runs a command line; its standard output, and the exit status in `status`.
std::string runCommand(const std::string& commandLine, int& status);

// The kit with the font classes (SHX) and the TrueType engine, for the whole test program
// (programs that start the front end's kit instead use neither).
void ensureFontKit();
void stopFontKit();
// A TrueType font from a file (null when it cannot be opened) and an SHX font from a file.
OdSmartPtr<OdFont> openTrueTypeFile(const std::string& path, const OdString& typeface);
OdSmartPtr<OdFont> openShxFile(const std::string& path);
// An installed TrueType file of one of the families (DejaVu Sans, Liberation Sans), or empty.
std::string installedTrueTypeFile(OdString& typeface);
// The whole bytes of a file (empty when it cannot be read).
std::string readWholeFile(const std::string& path);
// The length of the outline of the glyph that a font program's Windows Unicode map gives the
// character: 0 for an empty outline, -1 when the program has no such map or it maps nothing.
long glyphOutlineLength(const std::string& program, char16_t character);
// The outline of the character's glyph as a font program holds it, read here from the tables
// (the Windows Unicode map of format 4, loca, glyf): a simple outline's bytes, and for a composite
// one each component's flags, arguments and transform followed by its own outline in brackets
// (not its glyph number, which a subset renumbers). Empty when the program maps nothing to the
// character or its records do not fit.
std::string flatGlyphOutline(const std::string& program, char16_t character);

// The skeleton of an export: pages of the sizes, shared resources with a grey palette on the
// page-tree root, document information.
void buildSkeleton(RI_ZAZ::PDFDocument& document, const std::vector<RI_ZAZ::PdfPageSize>& pages);
RI_ZAZ::PDFContentStream* pageContents(RI_ZAZ::PDFDocument& document, int page);

}  // namespace pdftest
