// The PDF object model: reference-counted objects with kind tags, direct and indirect objects,
// the value classes (null, boolean, integer, number, rectangle, strings, names, arrays,
// dictionaries and the resource sub-dictionaries) and the byte stream every PDF byte goes
// through. The whole document is built in memory as a graph of these objects and written in
// one pass at the end.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <new>

#include "runtime/OdAnsiString.h"
#include "runtime/OdArray.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/OdString.h"

namespace RI_ZAZ {

class PDFDocument;
class PDFIStream;

// Kind tags answered by objectKind; isKindOf also answers the kinds of the ancestors.
enum PDFObjectKind {
  kPDFBody = 0, kPDFBaseString = 1, kPDFASCIIHexDecodeFilter = 2, kPDFArray = 3, kPDFFontDescriptorFlags = 4,
  kPDFFontDescriptor4CIDFont = 5, kPDFFontDescriptor = 6, kPDFFont = 7, kPDFDictionary = 8, kPDFContentStream = 10,
  kPDFColorKeyMaskArray = 11, kPDFCIDSystemInfo = 13, kPDFCIDFontWidthsArray = 14, kPDFCIDFont2 = 15,
  kPDFCIDFont = 17, kPDFCID2GIDStream = 18, kPDFCatalogDictionary = 19, kPDFBoolean = 20, kPDFInteger = 21,
  kPDFIndexedRGBColorSpace = 22, kPDFFontFileStream = 23, kPDFIndexedColorSpace = 24, kPDFImageDictionary = 25,
  kPDFImage = 26, kPDFFontWidthsArray = 27, kPDFFontSubDictionary = 28, kPDFXObjectDictionary = 29,
  kPDFXObject = 30, kPDFType0Font = 31, kPDFTrueTypeFont = 32, kPDFTrailerDictionary = 33, kPDFTextString = 34,
  kPDFSubDictionary = 35, kPDFStreamFilter = 36, kPDFStreamDictionary = 37, kPDFStream = 38, kPDFRGBStream = 39,
  kPDFResourceDictionary = 40, kPDFRectangle = 41, kPDFPageNodeDictionary = 42, kPDFPageDictionary = 43,
  kPDFBaseObject = 44, kPDFObject = 45, kPDFNumber = 46, kPDFName = 47, kPDFMemoryStream = 48, kPDFTmpStream = 49,
  kPDFLiteralString = 50, kPDFIStream = 51, kPDFNullObject = 52, kPDFType3Font = 53, kPDFFontMatrix = 54,
  kPDFDifferencesArray = 55, kPDFEncodingDictionary = 56, kPDFContentStream4Type3 = 57,
  kPDFCharProcDictionary = 58, kPDFDate = 59, kPDFDocumentInformation = 60,
  kPDFEmbeddedFontStreamDictionary = 61, kPDFFlateDecodeFilter = 62, kPDFCMap = 64, kPDFToUnicodeCMap = 65,
  kPDFOCGroupDictionary = 67, kPDFOCPropertiesDictionary = 68, kPDFOCConfigurationDictionary = 69,
  kPDFPropertiesSubDictionary = 71, kPDFShadingDictionary = 73, kPDFShadingT4StreamDictionary = 74,
  kPDFPatternSubDictionary = 75, kPDFShadingSubDictionary = 76, kPDFColorSpaceSubDictionary = 77,
  kPDFXObjectSubDictionary = 78, kPDFShadingT4 = 79
};

// Failures inside the PDF writer: one integer code, no text (the driver maps it to its result).
class PdfException
{
public:
  explicit PdfException(int code) : m_code(code) {}
  int code() const { return m_code; }
private:
  int m_code;
};

// The exporter's own codes (0x10000 and up) with their fixed texts.
class PdfExceptionEx : public PdfException
{
public:
  explicit PdfExceptionEx(int code) : PdfException(code) {}
};

class PDFAbstractObject
{
public:
  virtual bool isKindOf(int kind) const = 0;
  virtual int objectKind() const = 0;
  virtual void init() {}
  virtual ~PDFAbstractObject() {}
};

// Adds the reference count: 0 after construction, plain (not atomic) arithmetic; the release
// that reaches 0 deletes the object.
template <class T>
class PDFRefCountImpl : public T
{
public:
  void addRef() { ++m_refs; }
  void release()
  {
    if (--m_refs == 0) delete this;
  }
  int numRefs() const { return m_refs; }
private:
  int m_refs = 0;
};

class PDFBaseObject : public PDFRefCountImpl<PDFAbstractObject>
{
public:
  bool isKindOf(int kind) const override { return kind == kPDFBaseObject; }
  int objectKind() const override { return kPDFBaseObject; }
};

// Holds one reference; may be null.
template <class T>
class PDFSmartPtr
{
public:
  PDFSmartPtr() = default;
  PDFSmartPtr(T* object) : m_object(object) { if (m_object) m_object->addRef(); }
  PDFSmartPtr(const PDFSmartPtr& other) : PDFSmartPtr(other.m_object) {}
  template <class U>
  PDFSmartPtr(const PDFSmartPtr<U>& other) : PDFSmartPtr(static_cast<T*>(other.get())) {}
  ~PDFSmartPtr() { if (m_object) m_object->release(); }
  PDFSmartPtr& operator=(const PDFSmartPtr& other) { assign(other.m_object); return *this; }
  PDFSmartPtr& operator=(T* object) { assign(object); return *this; }
  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  bool isNull() const { return m_object == nullptr; }
  explicit operator bool() const { return m_object != nullptr; }
  void release() { assign(nullptr); }
  // What a container writes for a value: nothing for null, the reference of an indirect object,
  // the object itself otherwise.
  bool exportValue(PDFIStream* out) const;

private:
  void assign(T* object)
  {
    if (object) object->addRef();
    T* old = m_object;
    m_object = object;
    if (old) old->release();
  }
  T* m_object = nullptr;
};

template <class T, class U>
bool operator==(const PDFSmartPtr<T>& a, const PDFSmartPtr<U>& b) { return a.get() == b.get(); }

// The byte stream every byte of a PDF file is written through; wraps an OdStreamBuf.
class PDFIStream : public PDFBaseObject
{
public:
  bool isKindOf(int kind) const override { return kind == kPDFIStream || PDFBaseObject::isKindOf(kind); }
  int objectKind() const override { return kPDFIStream; }

  void putString(const char* text);
  void putChars(const char* text, OdUInt32 count)
  {
    // A page's content comes in short lines: one that fits the write buffer is copied here.
    if (m_pending && text && count <= kPiece - m_used) {
      std::memcpy(m_pending.get() + m_used, text, count);
      m_used += count;
      return;
    }
    if (text) put(text, count);
  }
  // Room for count bytes at the end of the write buffer, when they fit there as putChars would
  // copy them: the caller writes up to count bytes there and then says how many it wrote.
  // Otherwise null, and the caller puts its bytes.
  char* room(size_t count) const { return m_pending && count <= kPiece - m_used ? m_pending.get() + m_used : nullptr; }
  void wrote(size_t count) { m_used += count; }
  OdStreamBufPtr stream() const
  {
    flush();
    return m_stream;
  }
  OdUInt8 getByte();
  void getBytes(void* buffer, OdUInt32 count);
  virtual void setStream(OdStreamBuf* stream);
  OdString fileName();
  bool isEof();
  OdUInt64 tell();
  OdUInt64 length();
  void truncate();
  virtual void rewind();
  void seek(int offset, int origin);
  virtual void copyDataTo(PDFIStream* destination, OdUInt32 from, OdUInt32 to);
  OdUInt32 openFlags();
  void putNewLine();
  void putBoolean(bool value);
  // Fixed notation with exactly two decimals (negative zero keeps its sign).
  void putReal(double value);
  void putInteger(int value);
  void putText(const char* text) { putString(text); }
  void putByte(char value);
  void putBytes(const void* buffer, OdUInt32 count);
  bool copyTo(PDFIStream* destination);

protected:
  // With a write buffer, what is put gathers in it and reaches the stream in pieces of some
  // KB (a page's content is put line by line); anything else done to the stream writes it
  // out first.
  void useWriteBuffer() { m_buffered = true; }
  // What the buffer holds reaches the stream, and later writes go to the stream directly.
  void dropWriteBuffer()
  {
    flush();
    m_buffered = false;
    m_pending.reset();
  }
  void flush() const;
  void put(const void* bytes, size_t count);

  OdStreamBufPtr m_stream;

private:
  static const size_t kPiece = 8192;
  bool m_buffered = false;
  mutable std::unique_ptr<char[]> m_pending;  // kPiece bytes, made by the first buffered write
  mutable size_t m_used = 0;
};

// A PDFIStream over a new in-memory stream growing in 2048-byte pages.
class PDFMemoryStream : public PDFIStream
{
public:
  PDFMemoryStream();
  bool isKindOf(int kind) const override { return kind == kPDFMemoryStream || PDFIStream::isKindOf(kind); }
  int objectKind() const override { return kPDFMemoryStream; }
};
typedef PDFSmartPtr<PDFIStream> PDFIStreamPtr;

// Everything that can appear in a file.
class PDFObject : public PDFBaseObject
{
public:
  bool isKindOf(int kind) const override { return kind == kPDFObject || PDFBaseObject::isKindOf(kind); }
  int objectKind() const override { return kPDFObject; }
  // The number of an indirect object (handed out on the first call); 0 for a direct object.
  virtual OdUInt32 objectNumber() { return 0; }
  virtual bool exportDirect(PDFIStream* out) = 0;
  virtual bool exportReference(PDFIStream*) { return false; }
  virtual bool exportIndirect(PDFIStream*) { return false; }
  virtual bool isIndirect() const { return false; }
  PDFDocument* document() const { return m_document; }
  void setDocument(PDFDocument* document) { if (document) m_document = document; }

private:
  PDFDocument* m_document = nullptr;  // not counted
};
typedef PDFSmartPtr<PDFObject> PDFObjectPtr;

template <class T>
bool PDFSmartPtr<T>::exportValue(PDFIStream* out) const
{
  if (!m_object) return false;
  if (m_object->isIndirect()) return m_object->exportReference(out);
  return m_object->exportDirect(out);
}

// Written in place wherever it is used.
template <class T>
class PDFDirectLinkedObj : public T
{
};

// Written once in the body as a numbered object, everywhere else as "n 0 R".
template <class T>
class PDFIndirectLinkedObj : public T
{
public:
  OdUInt32 objectNumber() override;
  bool exportReference(PDFIStream* out) override;
  bool exportIndirect(PDFIStream* out) override;
  bool isIndirect() const override { return true; }
private:
  OdUInt32 m_number = 0;
};

// The steps shared by every createObject: allocate the direct or indirect form, link it to the
// document (an indirect object joins the document's object list), run init.
void pdfLinkNewObject(PDFObject* object, PDFDocument* document, bool indirect);
OdUInt32 pdfNextObjectNumber(PDFDocument* document);
[[noreturn]] void pdfThrowOutOfMemory();
// "n 0 R", and "n 0 obj", the object, "endobj".
void pdfWriteReference(PDFIStream* out, OdUInt32 number);
void pdfWriteIndirect(PDFIStream* out, OdUInt32 number, PDFObject* object);

template <class T>
OdUInt32 PDFIndirectLinkedObj<T>::objectNumber()
{
  if (m_number == 0 && this->document()) m_number = pdfNextObjectNumber(this->document());
  return m_number;
}
template <class T>
bool PDFIndirectLinkedObj<T>::exportReference(PDFIStream* out)
{
  pdfWriteReference(out, objectNumber());
  return true;
}
template <class T>
bool PDFIndirectLinkedObj<T>::exportIndirect(PDFIStream* out)
{
  pdfWriteIndirect(out, objectNumber(), this);
  return true;
}

template <class T>
PDFSmartPtr<T> pdfCreateObject(PDFDocument* document, bool indirect)
{
  T* object = nullptr;
  try {
    object = indirect ? static_cast<T*>(new PDFIndirectLinkedObj<T>()) : static_cast<T*>(new PDFDirectLinkedObj<T>());
  } catch (const std::bad_alloc&) {
    pdfThrowOutOfMemory();
  }
  PDFSmartPtr<T> result(object);
  pdfLinkNewObject(object, document, indirect);
  return result;
}

// Declares the kind answers and createObject of a class.
#define PDF_DECLARE_OBJECT(Class, Kind, Base)                                                    \
 public:                                                                                          \
  bool isKindOf(int kind) const override { return kind == (Kind) || Base::isKindOf(kind); }      \
  int objectKind() const override { return (Kind); }                                             \
  static PDFSmartPtr<Class> createObject(PDFDocument* document, bool indirect = false)           \
  {                                                                                               \
    return pdfCreateObject<Class>(document, indirect);                                            \
  }

class PDFNullObject : public PDFObject
{
  PDF_DECLARE_OBJECT(PDFNullObject, kPDFNullObject, PDFObject)
  bool exportDirect(PDFIStream* out) override;
};

class PDFBoolean : public PDFObject
{
  PDF_DECLARE_OBJECT(PDFBoolean, kPDFBoolean, PDFObject)
  static PDFSmartPtr<PDFBoolean> createObject(PDFDocument* document, bool indirect, bool value);
  bool exportDirect(PDFIStream* out) override;
  bool value() const { return m_value != 0; }
  void set(bool value) { m_value = value ? 1 : 0; }
private:
  OdUInt8 m_value = 0;
};

class PDFInteger : public PDFObject
{
  PDF_DECLARE_OBJECT(PDFInteger, kPDFInteger, PDFObject)
  static PDFSmartPtr<PDFInteger> createObject(PDFDocument* document, bool indirect, int value);
  bool exportDirect(PDFIStream* out) override;
  int value() const { return m_value; }
  void set(int value) { m_value = value; }
private:
  int m_value = 0;
};
typedef PDFSmartPtr<PDFInteger> PDFIntegerPtr;

class PDFNumber : public PDFObject
{
  PDF_DECLARE_OBJECT(PDFNumber, kPDFNumber, PDFObject)
  static PDFSmartPtr<PDFNumber> createObject(PDFDocument* document, bool indirect, double value);
  bool exportDirect(PDFIStream* out) override;
  double value() const { return m_value; }
  void set(double value) { m_value = value; }
private:
  double m_value = 0.0;
};

// Four integers kept in the order given: lower-left x and y, upper-right x and y.
class PDFRectangle : public PDFObject
{
  PDF_DECLARE_OBJECT(PDFRectangle, kPDFRectangle, PDFObject)
  bool exportDirect(PDFIStream* out) override;
  void set(int x1, int y1, int x2, int y2);
  void get(int& x1, int& y1, int& x2, int& y2) const;
private:
  int m_values[4] = {0, 0, 0, 0};
};

// A byte text written as stored.
class PDFBaseString : public PDFObject
{
  PDF_DECLARE_OBJECT(PDFBaseString, kPDFBaseString, PDFObject)
  bool exportDirect(PDFIStream* out) override;
  const OdAnsiString& text() const { return m_text; }
  void set(const char* text) { m_text = text; }
protected:
  OdAnsiString m_text;
};

// "/" and the byte text, unescaped.
class PDFName : public PDFBaseString
{
  PDF_DECLARE_OBJECT(PDFName, kPDFName, PDFBaseString)
  static PDFSmartPtr<PDFName> createObject(PDFDocument* document, bool indirect, const char* text);
  bool exportDirect(PDFIStream* out) override;
};
typedef PDFSmartPtr<PDFName> PDFNamePtr;

// "(" the byte text ")", unescaped.
class PDFLiteralString : public PDFBaseString
{
  PDF_DECLARE_OBJECT(PDFLiteralString, kPDFLiteralString, PDFBaseString)
  static PDFSmartPtr<PDFLiteralString> createObject(PDFDocument* document, bool indirect, const char* text);
  bool exportDirect(PDFIStream* out) override;
};

// A text written as a literal or hexadecimal string: the wide text decides the form, the byte
// text is used when the wide text is empty. Setting one empties the other.
class PDFTextString : public PDFObject
{
  PDF_DECLARE_OBJECT(PDFTextString, kPDFTextString, PDFObject)
  static PDFSmartPtr<PDFTextString> createObject(PDFDocument* document, bool indirect, const OdString& text);
  static PDFSmartPtr<PDFTextString> createObject(PDFDocument* document, bool indirect, const OdAnsiString& text);
  bool exportDirect(PDFIStream* out) override;
  void setWide(const OdString& text);
  void setBytes(const OdAnsiString& text);
  const OdString& wide() const { return m_wide; }
  const OdAnsiString& bytes() const { return m_bytes; }
  // The wide text, or the byte text widened when the wide text is empty.
  OdString text() const;
  void setByteOrderMark(bool on) { m_bom = on; }
  void setEscape(bool on) { m_escape = on; }
  void setHex(bool on) { m_hex = on; }
private:
  OdString m_wide;
  OdAnsiString m_bytes;
  bool m_bom = true;
  bool m_escape = false;
  bool m_hex = false;
};
typedef PDFSmartPtr<PDFTextString> PDFTextStringPtr;

class PDFArray : public PDFObject, public OdArray<PDFObjectPtr>
{
  PDF_DECLARE_OBJECT(PDFArray, kPDFArray, PDFObject)
  bool exportDirect(PDFIStream* out) override;
  void appendInteger(int value);
  void appendByte(unsigned char value);
  void appendNumber(double value);
};
typedef PDFSmartPtr<PDFArray> PDFArrayPtr;

struct PDFDictionaryEntry
{
  PDFNamePtr key;
  PDFObjectPtr value;
};

// Entries in insertion order; keys compare as exact byte texts and need not be unique.
class PDFDictionary : public PDFObject
{
  PDF_DECLARE_OBJECT(PDFDictionary, kPDFDictionary, PDFObject)
  bool exportDirect(PDFIStream* out) override;
  // Overwrite the stored value of the first entry with the key in place (a value of another
  // kind is replaced), else append a new entry.
  void setInteger(const char* key, int value);
  void setBoolean(const char* key, bool value);
  void setItem(const char* key, PDFObject* value);
  void addItem(const char* key, PDFObject* value);
  bool removeItem(const char* key);
  PDFObject* getItem(const char* key) const { return findItem(key); }
  PDFObject* findItem(const char* key) const;
  bool hasItem(const char* key) const { return findIndex(key) >= 0; }
  // "%s%d" of the prefix and the current entry count; nothing is added.
  PDFNamePtr makeName(const char* prefix) const;
  OdUInt32 entryCount() const { return m_entries.length(); }
  const PDFDictionaryEntry& entryAt(OdUInt32 index) const { return m_entries[index]; }

  // The value under the key, of the kind, or PdfException 6 when missing (or of another kind).
  PDFObject* requireItem(const char* key, int kind = kPDFObject) const;
  // The value under the key when it has the kind, else null.
  PDFObject* itemOfKind(const char* key, int kind) const;

private:
  int findIndex(const char* key) const;
  OdArray<PDFDictionaryEntry> m_entries;
};
typedef PDFSmartPtr<PDFDictionary> PDFDictionaryPtr;

// A resource sub-dictionary of a Resources dictionary; names its entries prefix + count.
class PDFSubDictionary : public PDFDictionary
{
  PDF_DECLARE_OBJECT(PDFSubDictionary, kPDFSubDictionary, PDFDictionary)
  virtual const char* defaultPrefix() const { return nullptr; }
  PDFName* findName(const PDFObject* object) const;
  // PdfException 7 when neither a prefix nor a default prefix is there.
  PDFNamePtr addResource(const char* prefix, PDFObject* object);
};

class PDFPatternSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_OBJECT(PDFPatternSubDictionary, kPDFPatternSubDictionary, PDFSubDictionary)
  const char* defaultPrefix() const override { return "Pn"; }
};
class PDFShadingSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_OBJECT(PDFShadingSubDictionary, kPDFShadingSubDictionary, PDFSubDictionary)
  const char* defaultPrefix() const override { return "Sh"; }
};
class PDFColorSpaceSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_OBJECT(PDFColorSpaceSubDictionary, kPDFColorSpaceSubDictionary, PDFSubDictionary)
};
class PDFXObjectSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_OBJECT(PDFXObjectSubDictionary, kPDFXObjectSubDictionary, PDFSubDictionary)
};
class PDFPropertiesSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_OBJECT(PDFPropertiesSubDictionary, kPDFPropertiesSubDictionary, PDFSubDictionary)
};

class PDFFont;
// The Font resources; fonts are found again by subtype and base font name (Type3: by key).
class PDFFontSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_OBJECT(PDFFontSubDictionary, kPDFFontSubDictionary, PDFSubDictionary)
  // The first matching font and its key, or null (key untouched).
  virtual PDFFont* findFont(const char* baseFontName, OdAnsiString& key, const char* subtype) const;
};

// The content-stream number format: integral values as "%d", others with up to six decimals,
// trailing zeros and point removed.
OdAnsiString pdfContentNumber(double value);
// The same appended to the text (which keeps its capacity from call to call).
void pdfAppendContentNumber(std::string& text, double value);
// The same into out, which holds at least kPdfContentNumberChars bytes (no terminating zero):
// the count of characters, or -1 for a value that takes the long way (beyond 4e9, or within a
// hair of a half millionth), which pdfAppendContentNumber writes.
const int kPdfContentNumberChars = 32;
int pdfContentNumberChars(double value, char* out);

}  // namespace RI_ZAZ
