// Multiline-style library files: blank-trimming filer, minimal controller, text encodings.
#include "database/containers/OdDbMlineStyleFiles.h"
#include <string>
#include "database/filers/DxfText.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxClass.h"

// Reads multiline-style library text through three helpers: a DXF filer that drops trailing blanks
// from strings, a controller that binds that filer to a database, and a function that turns marked
// UTF-16 or UTF-32 text into UTF-8. The stream function looks at the first bytes and either hands
// back the given stream, placed where its text starts, or a new memory stream with the converted
// text.
KIT_RX_DEFINE_DYNAMIC(OdDbMlnDxfFilerImpl, OdDbAsciiDxfFilerImpl);

OdDbMlnDxfFilerImpl::OdDbMlnDxfFilerImpl() = default;
OdDbMlnDxfFilerImpl::~OdDbMlnDxfFilerImpl() = default;

void OdDbMlnDxfFilerImpl::readString(OdString& value)
{
  OdDbAsciiDxfFilerImpl::readString(value);
  value.trimRight();
}

LStyleFilerController::LStyleFilerController(OdDbDxfFiler* filer, OdDbDatabase* database)
{
  // The filer may be null; the controller then only carries the database.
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
  // The four-byte marks are tested first, because FF FE 00 00 also begins with the two-byte mark
  // FF FE.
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
  auto unitAt = [&](size_t at) -> OdUInt32 {
    OdUInt32 v = 0;
    for (int i = 0; i < unit; ++i) {
      OdUInt32 b = OdUInt8(bytes[at + size_t(i)]);
      v |= bigEndian ? b << (8 * (unit - 1 - i)) : b << (8 * i);
    }
    return v;
  };
  // Bytes at the end that do not fill a whole unit are dropped.
  for (size_t at = 0; at + size_t(unit) <= bytes.size(); at += size_t(unit)) {
    OdUInt32 c = unitAt(at);
    if (unit == 2 && c >= 0xD800 && c < 0xDC00 && at + 4 <= bytes.size()) {
      OdUInt32 low = unitAt(at + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2
        // skips the low half; a high half without its partner is passed on as it stands.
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
