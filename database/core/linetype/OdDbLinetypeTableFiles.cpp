// Writing a drawing's linetypes as definition text and loading definitions into its
// linetype table.
#include "database/core/linetype/OdDbLinetypeTableFiles.h"
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/linetype/OdDbShapeFontLookup.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/objects/OdErrorWithDetail.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdNumberText.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

namespace
{
// Shape rotations are held in radians; patternLine divides by this to write degrees, so pi/2 comes
// out as 90.
const double kPi = 3.141592653589793;

// Writing --------------------------------------------------------------------------------

// Encodes UTF-16 text in one of the file encodings.
class Encoder
{
public:
  // A code outside the list falls to UTF-16 little-endian instead of failing. The stream is
  // borrowed and must outlive the encoder.
  Encoder(OdStreamBuf* stream, int code) : m_stream(stream)
  {
    switch (code) {
    case 1: m_form = kCodePage; break;
    case 11: m_form = kUtf8; break;
    case 23: m_form = kUtf16Be; break;
    case 31:
    case 32: m_form = kUtf32Le; break;
    case 33: m_form = kUtf32Be; break;
    default: m_form = kUtf16Le; break;
    }
  }

  // Must come before the first write, since odDbDecodeLinetypeFileText picks its decoder from
  // these leading bytes. A code-page file gets no mark; on reading it is told apart only by not
  // being valid UTF-8.
  void writeMark()
  {
    static const OdUInt8 utf8[] = {0xEF, 0xBB, 0xBF}, le16[] = {0xFF, 0xFE}, be16[] = {0xFE, 0xFF},
                         le32[] = {0xFF, 0xFE, 0, 0}, be32[] = {0, 0, 0xFE, 0xFF};
    switch (m_form) {
    case kCodePage: break;
    case kUtf8: m_stream->putBytes(utf8, 3); break;
    case kUtf16Le: m_stream->putBytes(le16, 2); break;
    case kUtf16Be: m_stream->putBytes(be16, 2); break;
    case kUtf32Le: m_stream->putBytes(le32, 4); break;
    case kUtf32Be: m_stream->putBytes(be32, 4); break;
    }
  }

  // The code-page form converts the whole string at once; the Unicode forms go character by
  // character through put. The bytes are gathered first and reach the stream in a single call.
  void write(const OdString& text)
  {
    std::string bytes;
    if (m_form == kCodePage) {
      // Without a running runtime there are no system services to ask, so code page 0 is passed.
      const int codePage = odRuntimeIsRunning() ? odRuntimeSystemServices()->systemCodePage() : 0;
      OdAnsiString narrow(text, codePage);
      bytes.assign(narrow.c_str(), size_t(narrow.getLength()));
    } else {
      const OdChar* units = text.c_str();
      const int count = text.getLength();
      for (int i = 0; i < count; ++i) {
        OdUInt32 c = OdUInt16(units[i]);
        // A high and a low surrogate are joined into one character, because UTF-8 and UTF-32
        // encode the character and not its halves. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
        // = 0x1F600, and the extra step of i skips the second half. The test on i + 1 keeps the
        // look-ahead inside the text.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && OdUInt16(units[i + 1]) >= 0xDC00 &&
            OdUInt16(units[i + 1]) < 0xE000) {
          c = 0x10000 + ((c - 0xD800) << 10) + (OdUInt16(units[i + 1]) - 0xDC00);
          ++i;
        }
        put(bytes, c);
      }
    }
    if (!bytes.empty()) m_stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
  }

private:
  enum Form { kCodePage, kUtf8, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be };

  // Appends one whole character in the encoder's form; write has already joined surrogate pairs
  // and handles the code-page form itself.
  void put(std::string& out, OdUInt32 c) const
  {
    // Keeps the low eight bits only, so the callers below can shift a value without masking it.
    auto byte = [&](OdUInt32 b) { out.push_back(char(OdUInt8(b))); };
    switch (m_form) {
    case kUtf8:
      // The size of the character decides the number of bytes: 0xE9 lies below 0x800 and becomes
      // C3 A9, 0x20AC lies below 0x10000 and becomes E2 82 AC.
      if (c < 0x80) byte(c);
      else if (c < 0x800) { byte(0xC0 | (c >> 6)); byte(0x80 | (c & 0x3F)); }
      else if (c < 0x10000) { byte(0xE0 | (c >> 12)); byte(0x80 | ((c >> 6) & 0x3F)); byte(0x80 | (c & 0x3F)); }
      else { byte(0xF0 | (c >> 18)); byte(0x80 | ((c >> 12) & 0x3F)); byte(0x80 | ((c >> 6) & 0x3F)); byte(0x80 | (c & 0x3F)); }
      break;
    case kUtf16Le:
    case kUtf16Be: {
      OdUInt32 units[2] = {c, 0};
      int n = 1;
      // The reverse of the joining in write: 0x1F600 less 0x10000 is 0xF600, whose upper ten bits
      // 0x3D give D83D and whose lower ten bits 0x200 give DE00.
      if (c >= 0x10000) {
        units[0] = 0xD800 + ((c - 0x10000) >> 10);
        units[1] = 0xDC00 + ((c - 0x10000) & 0x3FF);
        n = 2;
      }
      for (int i = 0; i < n; ++i) {
        if (m_form == kUtf16Le) { byte(units[i]); byte(units[i] >> 8); }
        else { byte(units[i] >> 8); byte(units[i]); }
      }
      break;
    }
    case kUtf32Le: byte(c); byte(c >> 8); byte(c >> 16); byte(c >> 24); break;
    case kUtf32Be: byte(c >> 24); byte(c >> 16); byte(c >> 8); byte(c); break;
    case kCodePage: break;
    }
  }

  OdStreamBuf* m_stream;
  Form m_form = kUtf16Le;
};

// Fixed form with six decimals, trailing zeros dropped, "-0." written "-.".
OdString numberText(double value)
{
  // Six decimals and then the trim: 1.5 goes from "1.500000" to "1.5", and 2 becomes "2." because
  // only zeros are dropped, not the point.
  std::string text = odFormatDoubleText(value, 'f', 6, 0);
  // Zeros are trimmed only behind a decimal point; without this test a text such as "100" would
  // shrink to "1".
  if (text.find('.') != std::string::npos)
    while (!text.empty() && text.back() == '0') text.pop_back();
  // Takes out the zero before the point of a negative fraction, so -0.25 is written "-.25"; a
  // positive 0.25 keeps its zero.
  if (text.compare(0, 3, "-0.") == 0) text.erase(1, 1);
  return OdString(text.c_str(), 0);
}

// The pattern line of a linetype; a shape whose name cannot be found raises, naming the
// linetype and the reason (a file would not load back with the name left out).
OdString patternLine(const OdDbLinetypeTableRecord* linetype)
{
  OdString line(linetype->isScaledToFit() ? u"S" : u"A");
  const int dashes = linetype->numDashes();
  for (int i = 0; i < dashes; ++i) {
    const double length = linetype->dashLengthAt(i);
    // Zero is written apart as a bare "0", since numberText would leave the point and give "0.".
    line += length == 0.0 ? OdString(u",0") : OdString(u",") + numberText(length);
    const OdDbObjectId styleId = linetype->shapeStyleAt(i);
    // A dash without a style has no text or shape, so its length is all that is written.
    if (styleId.isNull()) continue;
    OdDbObjectPtr styleObject = styleId.openObject(OdDbObject::kForRead);
    const OdDbTextStyleTableRecord* style = dynamic_cast<const OdDbTextStyleTableRecord*>(styleObject.get());
    line += u",[";
    // Text on the dash marks a text element, written in quotes; an empty text means a shape,
    // written by its bare name.
    const OdString text = linetype->textAt(i);
    if (!text.isEmpty()) {
      line += OdString(u"\"") + text + u"\"";
    } else {
      // The record holds only the shape's number while the definition text carries its name, so
      // the name is looked up in the style's shape file.
      OdString shapeName;
      const OdDbLookupResult found = odDbShapeNameInFile(linetype->database(), style ? style->fileName() : OdString(),
                                                         linetype->shapeNumberAt(i), shapeName);
      if (found.code != eOk)
        throw odErrorWithDetail(found.code, OdString(u": linetype ") + linetype->getName() + u": " + found.detail);
      line += shapeName;
    }
    line += u",";
    // Styles made by addShapeStyles are given a file name but no name. For these the file name is
    // written, which is what resolve searches by when a shape element is loaded again.
    if (style) line += style->getName().isEmpty() ? style->fileName() : style->getName();
    const double rotation = linetype->shapeRotationAt(i);
    if (rotation != 0.0) {
      OdString degrees = numberText(rotation / kPi * 180.0);
      // A whole number of degrees loses the point that numberText leaves: "90." becomes "90",
      // while "22.5" stays as it is.
      if (degrees.getLength() > 0 && degrees.getAt(degrees.getLength() - 1) == u'.')
        degrees = degrees.left(degrees.getLength() - 1);
      line += OdString(u",r=") + degrees;
    }
    const OdGeVector2d offset = linetype->shapeOffsetAt(i);
    // The two offsets go out together when either is not zero, so an offset of 0 and -0.1 is
    // written "x=0.,y=-.1".
    if (offset.x != 0.0 || offset.y != 0.0)
      line += OdString(u",x=") + numberText(offset.x) + u",y=" + numberText(offset.y);
    const double scale = linetype->shapeScaleAt(i);
    if (scale != 0.0) line += OdString(u",s=") + numberText(scale);
    line += u"]";
  }
  return line;
}

// Loading --------------------------------------------------------------------------------

OdDbObjectId findShapeFileStyle(OdDbSymbolTable* textStyles, const OdString& fileName)
{
  // Returns the first style in the iterator's order whose file name matches without regard to
  // case, and a null id when there is none; resolve takes the null id as a style still to be made.
  for (OdDbSymbolTableIteratorPtr it = textStyles->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->getRecord(OdDbObject::kForRead);
    const OdDbTextStyleTableRecord* style = dynamic_cast<const OdDbTextStyleTableRecord*>(object.get());
    if (style && style->fileName().compareNoCase(fileName) == 0) return it->getRecordId();
  }
  return OdDbObjectId();
}

// What one dash's element refers to once resolved: its style (or, for a shape file that no
// style uses yet, the index of the style to make) and its shape number.
struct Element
{
  OdDbObjectId styleId;
  // An index into newShapeFiles, or -1 when styleId is already known or the dash has no element.
  int newStyle = -1;
  OdUInt16 shape = 0;
};

// Everything a definition refers to, found without changing any table.
struct Resolved
{
  OdArray<Element> elements;       // one per dash
  OdArray<OdString> newShapeFiles;  // shape files that need a style of their own
};

bool fail(OdDbLookupResult* why, OdResult code, const OdString& detail)
{
  // The reason is optional, so a null pointer is accepted. The result is false in every case,
  // which lets callers report and leave in one statement.
  if (why) why->code = code, why->detail = detail;
  return false;
}

// Finds the styles and shape numbers of the definition's elements. False, with the reason,
// when a text style or a shape is not found.
bool resolve(const OdDbLinetypeDefinition& definition, OdDbSymbolTable* textStyles, Resolved& out,
             OdDbLookupResult* why)
{
  const unsigned count = definition.dashes.size();
  // One entry per dash, also for dashes without an element, so that apply can use the same index
  // for the dash and its entry.
  out.elements.resize(count);
  for (unsigned i = 0; i < count; ++i) {
    const OdDbLinetypeDash& dash = definition.dashes[i];
    if (!dash.hasElement) continue;
    Element& element = out.elements[i];
    if (dash.isText) {
      // A text style is looked up by name and must already exist; unlike a shape-file style it is
      // not made on demand.
      element.styleId = textStyles->getAt(dash.styleName);
      if (element.styleId.isNull()) return fail(why, eKeyNotFound, OdString(u"no text style ") + dash.styleName);
      continue;
    }
    element.styleId = findShapeFileStyle(textStyles, dash.styleName);
    if (element.styleId.isNull()) {
      // Dashes that name the same missing shape file share one new style. If two dashes name
      // "a.shx" and "A.SHX", the first adds the file at index 0 and the second finds it there, so
      // both get newStyle 0 and one style is made.
      for (unsigned k = 0; k < out.newShapeFiles.size() && element.newStyle < 0; ++k)
        if (out.newShapeFiles[k].compareNoCase(dash.styleName) == 0) element.newStyle = int(k);
      if (element.newStyle < 0) {
        element.newStyle = int(out.newShapeFiles.size());
        out.newShapeFiles.push_back(dash.styleName);
      }
    }
    // The shape is looked up in the file itself, not through a style, so this works before the new
    // style exists.
    const OdDbLookupResult found =
        odDbShapeNumberInFile(textStyles->database(), dash.styleName, dash.shapeName, element.shape);
    if (found.code != eOk) return fail(why, found.code, found.detail);
  }
  return true;
}

// Erases the styles a failed store made.
void eraseStyles(const OdArray<OdDbObjectId>& made)
{
  for (const OdDbObjectId& id : made) {
    // The errors are caught for each style separately, so one that cannot be erased does not keep
    // the others in the table.
    try {
      OdDbObjectPtr style = id.openObject(OdDbObject::kForWrite);
      if (!style.isNull()) style->erase(true);
    } catch (const OdError&) {
      // Nothing more can be undone.
    }
  }
}

// Makes the shape-file styles the definition needs and points its elements at them; all or
// none (a failed add erases those made before it).
bool addShapeStyles(OdDbSymbolTable* textStyles, Resolved& resolved, OdArray<OdDbObjectId>& made,
                    OdDbLookupResult* why)
{
  for (const OdString& fileName : resolved.newShapeFiles) {
    OdSmartPtr<OdDbTextStyleTableRecord> style = odDbCreateObject<OdDbTextStyleTableRecord>();
    style->setFileName(fileName);
    style->setIsShapeFile(true);
    style->setIsVertical(false);
    OdDbObjectId id;
    // The reason reported when add returns a null id without raising; an error raised by add
    // replaces it with its own code.
    OdResult code = eNullObjectId;
    try {
      id = textStyles->add(style.get());
    } catch (const OdError& e) {
      code = e.code();
    }
    // The styles made so far are erased and the list emptied, so the caller has nothing left to
    // undo when this returns false.
    if (id.isNull()) {
      eraseStyles(made);
      made.clear();
      return fail(why, code, OdString(u"no text style could be made for shape file ") + fileName);
    }
    made.push_back(id);
  }
  // The ids in made stand in the same order as newShapeFiles, so newStyle indexes both. This waits
  // until every style exists; elements with newStyle -1 keep the id that resolve found.
  for (Element& element : resolved.elements)
    if (element.newStyle >= 0) element.styleId = made[unsigned(element.newStyle)];
  return true;
}

// The record's definition becomes the definition given, its elements as resolved; only
// setters run, so nothing fails half way.
void apply(OdDbLinetypeTableRecord* record, const OdDbLinetypeDefinition& definition, const Resolved& resolved)
{
  record->setDescription(definition.description);
  record->setIsScaledToFit(definition.scaledToFit);
  const int count = int(definition.dashes.size());
  // The count is set before the loop because the setters below address dashes by index, from 0 to
  // count - 1.
  record->setNumDashes(count);
  for (int i = 0; i < count; ++i) {
    const OdDbLinetypeDash& dash = definition.dashes[unsigned(i)];
    record->setDashLengthAt(i, dash.length);
    if (!dash.hasElement) continue;
    const Element& element = resolved.elements[unsigned(i)];
    record->setShapeStyleAt(i, element.styleId);
    record->setShapeOffsetAt(i, OdGeVector2d(dash.offsetX, dash.offsetY));
    record->setRotationAbsoluteAt(i, dash.absoluteRotation);
    record->setShapeRotationAt(i, dash.rotation);
    record->setShapeScaleAt(i, dash.scale);
    // An element is either text or a shape, and only the matching value is set; for text,
    // element.shape was never looked up.
    if (dash.isText)
      record->setTextAt(i, dash.text);
    else
      record->setShapeNumberAt(i, element.shape);
  }
  record->setPatternLength(definition.patternLength);
}

// UTF-8 from start on, each character handed to append; false at the first bad sequence.
template <class Append>
bool decodeUtf8(const std::string& bytes, size_t start, Append& append)
{
  const size_t n = bytes.size();
  for (size_t i = start; i < n;) {
    const OdUInt32 b = OdUInt8(bytes[i]);
    size_t extra;
    OdUInt32 c;
    // The leading bits of the first byte give the number of bytes that follow and the bits it
    // contributes: for C3 A9, extra is 1 and c starts as 3, then (3 << 6) | 0x29 = 0xE9.
    if (b < 0x80) { extra = 0; c = b; }
    else if ((b & 0xE0) == 0xC0) { extra = 1; c = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { extra = 2; c = b & 0x0F; }
    else if ((b & 0xF8) == 0xF0) { extra = 3; c = b & 0x07; }
    else return false;
    // A sequence cut off by the end of the bytes counts as bad, and the test keeps the loop below
    // from reading past the end. A lone C3 as the last byte fails here.
    if (i + extra >= n && extra > 0) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const OdUInt32 next = OdUInt8(bytes[i + k]);
      // This is where text in a single-byte code page usually fails: an E9 followed by a plain
      // letter announces two more bytes, but the letter is not of the form 10xxxxxx.
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    append(c);
    i += extra + 1;
  }
  return true;
}

// "Undefined LineType" (156) naming the pattern line that failed, as "N: text".
OdError linetypeLineError(const OdString& line)
{
  return odErrorWithDetail(eUndefinedLineType, line.isEmpty() ? OdString() : OdString(u", line ") + line);
}
}  // namespace

// The byte order mark chooses the decoding; without one the bytes are tried as UTF-8 and then
// taken in the system code page. In the UTF-16 and UTF-32 forms, bytes at the end that do not fill
// a whole unit are ignored.
OdString odDbDecodeLinetypeFileText(const std::string& bytes)
{
  const auto at = [&](size_t i) { return OdUInt32(OdUInt8(bytes[i])); };
  const size_t n = bytes.size();
  std::u16string out;
  auto append = [&](OdUInt32 c) {
    // Values above 0x10FFFF are not characters and could not be split into a surrogate pair, so
    // the replacement character stands in for them.
    if (c >= 0x110000) c = 0xFFFD;
    if (c >= 0x10000) {
      out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(char16_t(c));
    }
  };
  // The four-byte marks must be tested before the two-byte ones: the UTF-32 little-endian mark FF
  // FE 00 00 begins with the UTF-16 mark FF FE and would otherwise be read as UTF-16.
  if (n >= 4 && at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0) {
    for (size_t i = 4; i + 3 < n; i += 4) append(at(i) | at(i + 1) << 8 | at(i + 2) << 16 | at(i + 3) << 24);
  } else if (n >= 4 && at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) {
    for (size_t i = 4; i + 3 < n; i += 4) append(at(i) << 24 | at(i + 1) << 16 | at(i + 2) << 8 | at(i + 3));
  } else if (n >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
    // UTF-16 units are copied as they come, without append, because surrogate pairs are already in
    // the form the result needs.
    for (size_t i = 2; i + 1 < n; i += 2) out.push_back(char16_t(at(i) | at(i + 1) << 8));
  } else if (n >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
    for (size_t i = 2; i + 1 < n; i += 2) out.push_back(char16_t(at(i) << 8 | at(i + 1)));
  } else {
    const size_t start = (n >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) ? 3 : 0;
    // Decoding runs first and fills out as it goes. If it fails in a file without a mark, that
    // partial text is dropped and all the bytes are converted again from the code page; a file
    // with the UTF-8 mark never takes this way.
    if (!decodeUtf8(bytes, start, append) && start == 0) {
      const int codePage = odRuntimeIsRunning() ? odRuntimeSystemServices()->systemCodePage() : 0;
      return OdString(bytes.c_str(), int(n), codePage);
    }
  }
  return OdString(out.c_str(), int(out.size()));
}

void odDbWriteLinetypeFile(OdDbDatabase* database, OdStreamBuf* stream, int encoding)
{
  if (!database || !stream) throw OdError(eInvalidInput);
  OdSmartPtr<OdDbSymbolTable> table = odDbOpenAs<OdDbSymbolTable>(database->getLinetypeTableId(), OdDbObject::kForRead);
  // The Continuous lookup refreshes all three cached standard linetypes.
  OdDbObjectId continuous = database->getLinetypeContinuousId();
  // When the database has no cached id, the record is looked up by name, so that Continuous is
  // still left out below.
  if (continuous.isNull()) continuous = table->getAt(OdString(u"Continuous"));
  const OdDbObjectId byLayer = database->getLinetypeByLayerId();
  const OdDbObjectId byBlock = database->getLinetypeByBlockId();
  // Every line is made before the first byte goes out, so a linetype that cannot be written
  // leaves the stream untouched.
  OdString text;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step()) {
    const OdDbObjectId id = it->getRecordId();
    // The three standard linetypes are recognised by id, not by name, and are not written.
    if (id == byLayer || id == byBlock || id == continuous) continue;
    OdDbObjectPtr object = it->getRecord(OdDbObject::kForRead);
    const OdDbLinetypeTableRecord* linetype = dynamic_cast<const OdDbLinetypeTableRecord*>(object.get());
    if (!linetype) continue;
    // Two lines for each linetype: "*NAME,description" and then the pattern. Dashes of 0.5 and
    // -0.25 without scaling to fit give "A,0.5,-.25".
    text += OdString(u"*") + linetype->getName() + u"," + linetype->description() + u"\r\n";
    text += patternLine(linetype) + u"\r\n";
  }
  Encoder out(stream, encoding);
  out.writeMark();
  out.write(text);
}

bool odDbStoreLinetypeDefinition(const OdDbLinetypeDefinition& definition, OdDbSymbolTable* textStyles,
                                 OdDbSymbolTable* linetypes, int duplicateOption, OdDbLookupResult* why)
{
  // The new definition is resolved aside; the tables change only once all of it is found.
  Resolved resolved;
  // Resolving comes before the search for an existing record, so a definition with a missing text
  // style or shape returns false even when duplicateOption is 1.
  if (!resolve(definition, textStyles, resolved, why)) return false;
  const OdDbObjectId existing = linetypes->getAt(definition.name);
  if (!existing.isNull()) {
    // Option 1 keeps the existing linetype and counts as success, option 2 redefines it, and any
    // other value raises with the id of the existing record.
    if (duplicateOption == 1) return true;
    if (duplicateOption != 2) throw OdError_DuplicateRecordName(existing);
  }
  OdSmartPtr<OdDbLinetypeTableRecord> record;
  if (existing.isNull()) {
    record = odDbCreateObject<OdDbLinetypeTableRecord>();
    if (record.isNull()) throw OdError(eNullObjectPointer);
    record->setName(definition.name);
  } else {
    // The existing record is changed in place, so its id stays the same for whatever refers to it.
    record = odDbOpenAs<OdDbLinetypeTableRecord>(existing, OdDbObject::kForWrite);
  }
  OdArray<OdDbObjectId> made;
  // The last step that can return false. It runs before apply, so an existing record is still
  // unchanged if a style cannot be made.
  if (!addShapeStyles(textStyles, resolved, made, why)) return false;
  apply(record.get(), definition, resolved);
  // A redefined record is already in the table; only a new one has to be added.
  if (!existing.isNull()) return true;
  try {
    linetypes->add(record.get());
  } catch (...) {
    // The new styles were made for this linetype alone, so they are taken out again before the
    // error goes on to the caller.
    eraseStyles(made);
    throw;
  }
  return true;
}

void odDbLoadLinetypeText(OdDbDatabase* database, const OdString& namePattern, const OdString& text,
                          int duplicateOption)
{
  if (!database) throw OdError(eInvalidInput);
  // Both tables are held open for writing over the whole load, because any definition may add a
  // linetype as well as shape-file styles.
  OdSmartPtr<OdDbSymbolTable> linetypes = odDbOpenAs<OdDbLinetypeTable>(database->getLinetypeTableId(), OdDbObject::kForWrite);
  OdSmartPtr<OdDbSymbolTable> textStyles = odDbOpenAs<OdDbTextStyleTable>(database->getTextStyleTableId(), OdDbObject::kForWrite);
  OdArray<OdDbLinetypeDefinition> definitions;
  OdString badLine;
  // The result is kept and raised only after the loop. With a bad third definition, the two before
  // it are stored and then the error names the bad line.
  const OdResult read = odDbReadLinetypeDefinitions(text, namePattern, definitions, &badLine);
  // What was read before a bad line is stored all the same.
  for (unsigned i = 0; i < definitions.size(); ++i) {
    OdDbLookupResult why;
    // The first definition that cannot be stored ends the load, and those stored before it stay. A
    // duplicate name raises from inside this call and passes through without the line text added
    // below.
    if (odDbStoreLinetypeDefinition(definitions[i], textStyles.get(), linetypes.get(), duplicateOption, &why)) continue;
    OdError error = linetypeLineError(definitions[i].origin);
    // The outer error names the line in the file; the cause, such as a missing text style, is
    // attached as the previous error.
    if (why.code != eOk) error.setPreviousError(odErrorWithDetail(why.code, OdString(u": ") + why.detail));
    throw error;
  }
  if (read != eOk) throw linetypeLineError(badLine);
}

void odDbLoadLinetypeFile(OdDbDatabase* database, const OdString& namePattern, const OdString& fileName,
                          int duplicateOption)
{
  if (!database || !odRuntimeIsRunning()) throw OdError(eInvalidInput);
  // Opened for reading, without sharing, and only if the file exists.
  OdStreamBufPtr stream = odRuntimeSystemServices()->openFileStream(fileName, 0x80000000u, 0, 3);
  if (stream.isNull()) throw OdError(eFileNotFound);
  std::string bytes;
  const OdUInt64 length = stream->length();
  // The limit of 1 GiB keeps the length within the 32-bit count of getBytes and the int length
  // used when decoding.
  if (length > 0x40000000u) throw OdError(eInvalidInput);
  bytes.resize(size_t(length));
  // An empty file skips the read and is loaded as empty text.
  if (length) stream->getBytes(&bytes[0], OdUInt32(length));
  odDbLoadLinetypeText(database, namePattern, odDbDecodeLinetypeFileText(bytes), duplicateOption);
}

void OdDbDatabase::writeLinetypeFile(OdStreamBuf* stream, int encoding) { odDbWriteLinetypeFile(this, stream, encoding); }

void OdDbDatabase::loadLineTypeFile(const OdString& namePattern, const OdString& fileName, int duplicateOption)
{
  odDbLoadLinetypeFile(this, namePattern, fileName, duplicateOption);
}
