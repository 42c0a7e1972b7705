// The PDF document: the owner of every indirect object, the skeleton of an export (catalog,
// page tree, pages, shared resources, document information) and the writer of the file frame
// (header, body, cross-reference table, trailer) in one pass.
#pragma once
#include "export/pdf/model/PdfStream.h"
#include "platform/time/OdSystemTime.h"

namespace RI_ZAZ {

class PDFContentStream;
class PDFResourceDictionary;

class PDFTrailerDictionary : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFTrailerDictionary, kPDFTrailerDictionary, PDFDictionary)
  OdUInt32 startxref = 0;
};

class PDFCatalogDictionary;

class PDFDocument
{
public:
  PDFDocument();
  virtual ~PDFDocument();
  PDFDocument(const PDFDocument&) = delete;
  PDFDocument& operator=(const PDFDocument&) = delete;

  // Writes the whole file; false, writing nothing, without a stream or with version 0. The
  // version is 10 to 16 for PDF 1.0 to 1.6.
  virtual bool exportTo(PDFIStream* out, OdUInt32 version);

  void addObject(PDFObject* object);
  OdUInt32 nextObjectNumber() { return ++m_objectCounter; }
  OdUInt32 objectCount() const { return m_objects.length(); }
  PDFObject* objectAt(OdUInt32 index) const { return m_objects[index].get(); }

  bool setRoot(PDFCatalogDictionary* catalog);
  // PdfException 6 when there is none.
  PDFCatalogDictionary* root() const;
  bool setInfo(PDFDictionary* info);
  PDFDictionary* info() const;

  PDFStreamFilter* findFilter(const char* name) const;
  bool hasFilter(const char* name) const { return findFilter(name) != nullptr; }
  bool registerFilter(PDFStreamFilter* filter);
  void setScratchStream(OdStreamBuf* stream);

  bool compressStreams() const { return m_compressStreams; }
  void setCompressStreams(bool on) { m_compressStreams = on; }

  // The page-tree root's shared Resources (PdfException 6 when the catalog, Pages or
  // Resources is missing).
  PDFResourceDictionary* sharedResources() const;

private:
  OdArray<PDFObjectPtr> m_objects;  // the body, in order of addition
  struct CrossEntry
  {
    PDFObjectPtr object;
    OdUInt32 offset;
  };
  OdArray<CrossEntry> m_crossTable;
  PDFSmartPtr<PDFTrailerDictionary> m_trailer;
  OdUInt32 m_objectCounter = 0;
  bool m_compressStreams = true;
  OdArray<PDFStreamFilterPtr> m_filters;
};

class PDFPageNodeDictionary;
class PDFPageDictionary;

class PDFCatalogDictionary : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFCatalogDictionary, kPDFCatalogDictionary, PDFDictionary)
  void init() override;
  void setPages(PDFPageNodeDictionary* pages);
  PDFPageNodeDictionary* pages() const;
};

class PDFResourceDictionary : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFResourceDictionary, kPDFResourceDictionary, PDFDictionary)
  // The sub-dictionary under the key, appended (direct) when absent.
  PDFSubDictionary* colorSpaces();
  PDFFontSubDictionary* fonts();
  PDFSubDictionary* xObjects();
  PDFSubDictionary* shadings();
  PDFSubDictionary* patterns();
  PDFSubDictionary* properties();
};

class PDFPageNodeDictionary : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFPageNodeDictionary, kPDFPageNodeDictionary, PDFDictionary)
  void init() override;
  PDFArray* kids() const;
  int count() const;
  void addKid(PDFPageDictionary* page);
  PDFPageNodeDictionary* parent() const { return m_parent; }
  void setParentNode(PDFPageNodeDictionary* parent) { m_parent = parent; }
  void setResources(PDFResourceDictionary* resources) { setItem("Resources", resources); }
  PDFResourceDictionary* resources() const;
private:
  PDFPageNodeDictionary* m_parent = nullptr;  // not counted
};

class PDFPageDictionary : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFPageDictionary, kPDFPageDictionary, PDFDictionary)
  void init() override;
  // Parent is written as the last key and removed again afterwards.
  bool exportDirect(PDFIStream* out) override;
  void setMediaBox(PDFRectangle* box) { setItem("MediaBox", box); }
  void setContents(PDFContentStream* contents);
  PDFContentStream* contents() const;
  void setParent(PDFPageNodeDictionary* parent) { m_parent = parent; }
  PDFPageNodeDictionary* parent() const { return m_parent; }
private:
  PDFPageNodeDictionary* m_parent = nullptr;  // not counted
};

// A time stamp with an optional zone; an invalid zone is stored as 100, 100 (unknown).
class PDFDate : public PDFObject
{
  PDF_DECLARE_OBJECT(PDFDate, kPDFDate, PDFObject)
  bool exportDirect(PDFIStream* out) override;
  virtual bool setDate(const platform::SystemTime& time, int zoneHours, int zoneMinutes);
  virtual void getDate(platform::SystemTime& time, int& zoneHours, int& zoneMinutes) const;
  virtual bool hasTimeZone() const { return m_zoneHours != 100; }
  virtual void clearTimeZone() { m_zoneHours = m_zoneMinutes = 100; }
  virtual OdAnsiString toText(bool withZone) const;
private:
  platform::SystemTime m_time = {1970, 1, 4, 1, 0, 0, 0, 0};
  OdInt8 m_zoneHours = 100;
  OdInt8 m_zoneMinutes = 100;
};

class PDFDocumentInformation : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFDocumentInformation, kPDFDocumentInformation, PDFDictionary)
  void setTitle(PDFTextString* text) { setItem("Title", text); }
  void setAuthor(PDFTextString* text) { setItem("Author", text); }
  void setSubject(PDFTextString* text) { setItem("Subject", text); }
  void setKeywords(PDFTextString* text) { setItem("Keywords", text); }
  void setCreator(PDFTextString* text) { setItem("Creator", text); }
  void setProducer(PDFTextString* text) { setItem("Producer", text); }
  void setCreationDate(PDFDate* date) { setItem("CreationDate", date); }
};

// A page size in points.
struct PdfPageSize
{
  double width = 0.0;
  double height = 0.0;
};

// The page tree (one level), one page with an empty content stream per size, and the catalog.
void createPages(PDFDocument& document, const PdfPageSize* sizes, OdUInt32 count);

// The texts of the document information; empty ones are left out (the producer then gets the
// built-in text).
struct PdfDocumentTexts
{
  OdString title, author, subject, keywords, creator, producer;
};
void createDocumentInformation(PDFDocument& document, const PdfDocumentTexts& texts);

}  // namespace RI_ZAZ
