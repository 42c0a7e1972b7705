// OdDwgInController: the stream and the preview image block.
#include "filers/dwg/OdDwgInController.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

// Reads the preview image block of a DWG file. loadPreviewImage takes the block's address from
// byte 13 of the file into previewAddress, and readPreviewImage follows it to the parts. An
// OdError on the way leaves the preview empty, while a missing stream leaves it untouched.
KIT_RX_DEFINE(OdDwgInController, OdDwgFileController);

OdDwgInController::OdDwgInController() = default;
OdDwgInController::~OdDwgInController() = default;

void OdDwgInController::setStream(OdStreamBuf* stream) { OdDwgFileController::setStream(stream); }

namespace {
// Low byte first, whatever the host: 10 02 00 00 gives 0x210.
OdUInt32 readLong(OdStreamBuf& s)
{
  OdUInt8 b[4];
  s.getBytes(b, 4);
  return OdUInt32(b[0]) | (OdUInt32(b[1]) << 8) | (OdUInt32(b[2]) << 16) | (OdUInt32(b[3]) << 24);
}

void readPreviewParts(OdStreamBuf& s, OdUInt32 address, OdDwgPreviewImage& preview)
{
  s.seek(OdInt64(address) + 16, kOdSeekFromStart);
  readLong(s);  // overall size, not used
  const OdUInt8 count = s.getByte();
  if (count == 0 || count >= 4) return;
  OdBinaryData* parts[3] = {&preview.header, &preview.bitmap, &preview.wmf};
  OdUInt32 starts[3] = {0, 0, 0};
  bool seen[3] = {false, false, false};
  const OdUInt64 length = s.length();
  for (OdUInt8 i = 0; i < count; ++i) {
    const OdUInt8 code = s.getByte();
    if (code < 1 || code > 3) break;  // the entries read so far stay
    if (seen[code - 1]) {
      // The first entry of a code wins; the 8 bytes skipped are the repeat's start and size.
      s.seek(8, kOdSeekFromCurrent);
      continue;
    }
    seen[code - 1] = true;
    starts[code - 1] = readLong(s);
    const OdUInt32 size = readLong(s);
    // A part the file cannot hold is refused before anything is allocated.
    const OdInt64 start = OdInt32(starts[code - 1]);
    // Start is checked first, so the subtraction cannot wrap: in 1000 bytes, a part at 900 may
    // have at most 100.
    if (start < 0 || OdUInt64(start) > length || size > length - OdUInt64(start)) throw OdError(eInvalidInput);
    parts[code - 1]->resize(size);
  }
  // A second pass, because seeking to a part would leave the entry table.
  for (int i = 0; i < 3; ++i) {
    if (parts[i]->isEmpty()) continue;
    s.seek(OdInt64(OdInt32(starts[i])), kOdSeekFromStart);
    s.getBytes(parts[i]->mutableData(), parts[i]->length());
  }
}
}  // namespace

void OdDwgInController::readPreviewImage(OdDwgPreviewImage& preview)
{
  OdStreamBuf* s = stream();
  if (!s) return;
  try {
    readPreviewParts(*s, previewAddress, preview);
  } catch (const OdError&) {
    // Drops parts already sized or filled.
    preview = OdDwgPreviewImage();
  }
}

void OdDwgInController::loadPreviewImage(OdDwgPreviewImage& preview)
{
  OdStreamBuf* s = stream();
  if (!s) return;
  try {
    s->seek(13, kOdSeekFromStart);
    previewAddress = readLong(*s);
  } catch (const OdError&) {
    preview = OdDwgPreviewImage();
    return;
  }
  readPreviewImage(preview);
}

void OdDwgInController::readPreview(void* out)
{
  // The cast is unchecked: out must point to an OdDwgPreviewImage.
  if (out) loadPreviewImage(*static_cast<OdDwgPreviewImage*>(out));
}
