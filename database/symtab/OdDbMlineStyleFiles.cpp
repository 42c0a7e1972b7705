// Multiline-style library files: minimal controller, text encodings, saving and loading.
#include "database/symtab/OdDbMlineStyleFiles.h"
#include <string>
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbWildcardMatch.h"
#include "database/filing/DxfText.h"
#include "database/filing/OdDbDxfFilerMaker.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxClass.h"

// Writes multiline styles to a text stream as consecutive "MLSTYLE" sections and reads them back
// into a database's dictionary. Saving and loading both set up a DXF filer whose controller
// supplies the database and the stream. They also move or write that stream directly, so filer and
// section code share one position and byte counts must agree. Loading first turns UTF-16 or UTF-32
// input into UTF-8, then alternates between reading one style's fields and searching for the next
// section.
LStyleFilerController::LStyleFilerController(OdDbDxfFiler* filer, OdDbDatabase* database)
{
  if (filer) filer->setController(this);
  setDatabase(database);
}

OdDbFilerControllerPtr LStyleFilerController::create(OdDbDxfFiler* filer, OdDbDatabase* database)
{
  return OdDbFilerControllerPtr(new OdRxObjectImpl<LStyleFilerController>(filer, database), kOdRxObjAttach);
}


OdStreamBufPtr odDbMlineStyleTextStream(OdStreamBuf* stream)
{
  const OdUInt64 length = stream->length();
  // Filled with ones so that bytes a short file does not supply cannot pass for the zeros of a
  // UTF-32 mark.
  OdUInt8 head[4] = {1, 1, 1, 1};
  stream->seek(0, kOdSeekFromStart);
  const OdUInt32 got = OdUInt32(length < 4 ? length : 4);
  if (got) stream->getBytes(head, got);
  int unit = 0;
  bool bigEndian = false;
  OdUInt32 skip = 0;
  if (got >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
    stream->seek(3, kOdSeekFromStart);
    return OdStreamBufPtr(stream);
  }
  // Tested before UTF-16 because the little-endian UTF-32 mark FF FE 00 00 also begins with the
  // UTF-16 mark FF FE.
  if (got >= 4 && head[0] == 0xFF && head[1] == 0xFE && head[2] == 0 && head[3] == 0) unit = 4, skip = 4;
  else if (got >= 4 && head[0] == 0 && head[1] == 0 && head[2] == 0xFE && head[3] == 0xFF) unit = 4, skip = 4, bigEndian = true;
  else if (got >= 2 && head[0] == 0xFF && head[1] == 0xFE) unit = 2, skip = 2;
  else if (got >= 2 && head[0] == 0xFE && head[1] == 0xFF) unit = 2, skip = 2, bigEndian = true;
  if (!unit) {
    stream->seek(0, kOdSeekFromStart);
    return OdStreamBufPtr(stream);
  }
  // The text in UTF-8 without its mark.
  std::string bytes(size_t(length - skip), '\0');
  stream->seek(skip, kOdSeekFromStart);
  if (!bytes.empty()) stream->getBytes(&bytes[0], OdUInt32(bytes.size()));
  std::string text;
  text.reserve(bytes.size() + 10);
  // Puts one code unit together in the file's byte order: 4D 00 little-endian and 00 4D big-endian
  // both give 0x4D.
  auto unitAt = [&](size_t at) -> OdUInt32 {
    OdUInt32 v = 0;
    for (int i = 0; i < unit; ++i) {
      OdUInt32 b = OdUInt8(bytes[at + size_t(i)]);
      v |= bigEndian ? b << (8 * (unit - 1 - i)) : b << (8 * i);
    }
    return v;
  };
  // Incomplete bytes at the end that do not fill a unit are dropped.
  for (size_t at = 0; at + size_t(unit) <= bytes.size(); at += size_t(unit)) {
    OdUInt32 c = unitAt(at);
    if (unit == 2 && c >= 0xD800 && c < 0xDC00 && at + 4 <= bytes.size()) {
      OdUInt32 low = unitAt(at + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
        // step of 2 passes the low half; an unpaired surrogate goes on unchanged.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      }
    }
    dxfAppendUtf8(text, c);
  }
  OdMemoryStreamPtr memory = OdMemoryStream::createNew();
  if (!text.empty()) memory->putBytes(text.data(), OdUInt32(text.size()));
  memory->seek(0, kOdSeekFromStart);
  return OdStreamBufPtr(memory.get());
}

// ---- saving and loading ----------------------------------------------------------------------

namespace {
OdDbDictionaryPtr openStyles(OdDbDatabase* database, OdDbObject::OpenMode mode)
{
  OdDbObjectId id = OdDbAccess::mlineStyleDictionaryId(database, true);
  OdDbObjectPtr object = id.openObject(mode);
  OdDbDictionary* styles = dynamic_cast<OdDbDictionary*>(object.get());
  // The cast yields null for a missing object as well as for one of another class, so both end in
  // this error.
  if (!styles) throw OdError(eNullObjectId);
  return OdDbDictionaryPtr(styles);
}

const char kSectionStart[] = "MLSTYLE";

// The stream from its current position on to the start of the next "MLSTYLE" line, or to
// its end; 46 at the end.
void findNextSection(OdStreamBuf* stream)
{
  const OdInt64 width = OdInt64(sizeof(kSectionStart) - 1);
  char window[sizeof(kSectionStart) - 1];
  for (;;) {
    // Stepping back 6 and reading 7 moves the window on by one byte per turn, so a match at any
    // offset is found. The first window also covers the 6 bytes before the starting position.
    stream->seek(-(width - 1), kOdSeekFromCurrent);
    stream->getBytes(window, OdUInt32(width));
    if (std::string(window, size_t(width)) == kSectionStart) {
      stream->seek(-width, kOdSeekFromCurrent);
      return;
    }
  }
}
}  // namespace

void odDbSaveMlineStyleFile(OdDbDatabase* database, OdStreamBuf* stream)
{
  if (!database || !stream) throw OdError(eNullObjectPointer);
  OdDbDictionaryPtr styles = openStyles(database, OdDbObject::kForRead);
  OdDbDxfFilerPtr filer = odDbNewDxfFiler(kOdDbDxfTextFiler);
  if (filer.isNull()) throw OdError(eNotInitializedYet);
  OdDbFilerControllerPtr controller = LStyleFilerController::create(filer.get(), database);
  controller->setStreamAndCompanion(stream, nullptr);
  for (OdDbDictionaryIteratorPtr it = styles->newIterator(OdDbDictionary::kDictCollated); !it->done(); it->next()) {
    OdDbObjectPtr entry = it->getObject(OdDbObject::kForRead);
    if (entry.isNull()) continue;
    if (!dynamic_cast<OdDbMlineStyle*>(entry.get())) throw OdError_NotThatKindOfClass(entry->isA(), OdDbMlineStyle::desc());
    // Seven letters plus CR LF; the loader skips exactly these 9 bytes.
    stream->putBytes("MLSTYLE\r\n", 9);
    odDbWriteMlineStyleFields(static_cast<OdDbMlineStyle*>(entry.get()), filer.get());
    // Ends the fields with a group code whose value is the next section's "MLSTYLE" line; after
    // the last style no value follows.
    stream->putBytes("0\r\n", 3);
  }
}

void odDbLoadMlineStyleFile(OdDbDatabase* database, const OdString& pattern, OdStreamBuf* file, int duplicates)
{
  if (!database || !file) throw OdError(eNullObjectPointer);
  OdStreamBufPtr stream = odDbMlineStyleTextStream(file);
  OdDbDxfFilerPtr filer = odDbNewDxfFiler(kOdDbDxfTrimmingTextFiler);
  if (filer.isNull()) throw OdError(eNotInitializedYet);
  OdDbFilerControllerPtr controller = LStyleFilerController::create(filer.get(), database);
  controller->setStreamAndCompanion(stream.get(), nullptr);

  while (!stream->isEof()) {
    if (!OdDbMlineStyle::desc()) throw OdError(eNotInitializedYet);
    OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
    bool ended = false;
    try {
      // Moving through the filer drops the group it holds from the previous style (the "0"
      // and "MLSTYLE" lines); otherwise each later style would end at once, empty.
      filer->seek(9, kOdSeekFromCurrent);
      OdResult result = odDbReadMlineStyleFields(style.get(), filer.get());
      // Thrown so that a returned end-of-file result reaches the same handler as a thrown one.
      if (result != eOk) throw OdError(result);
      // If the filer has just consumed "MLSTYLE\r\n", going back 3 leaves the stream after
      // "MLSTYL", and the first search window is exactly "MLSTYLE". Without this step that section
      // would be missed.
      filer->seek(-3, kOdSeekFromCurrent);
      findNextSection(stream.get());
    } catch (const OdError& e) {
      // Also reached after a complete last style, when the search finds no further section.
      if (e.code() != eUnexpectedEndOfFile) throw;
      ended = true;
    }

    const OdString name = style->name();
    // Outside the try block, so a style cut short by the end of the file is still stored, and a
    // duplicate-name error leaves the function.
    if (odDbMatchWildcard(name, pattern)) {
      OdDbDictionaryPtr styles = openStyles(database, OdDbObject::kForWrite);
      OdDbObjectId existing = styles->getAt(name);
      if (existing.isNull()) {
        styles->setAt(name, style.get());
      } else if (duplicates == kOdDbMlineStyleRefuse) {
        throw OdError_DuplicateRecordName(existing);
      } else if (duplicates == kOdDbMlineStyleReplace) {
        OdDbObjectPtr target = existing.openObject(OdDbObject::kForWrite);
        // Copies into the existing object instead of replacing the dictionary entry, so references
        // to its id stay valid.
        if (!target.isNull()) target->copyFrom(style.get());
      }
    }
    if (ended) break;
  }
}
