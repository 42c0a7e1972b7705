// OLE frames replaced by raster images of bitmap files written beside the output, so that the
// saved drawing shows the same picture to readers without OLE. No OLE server runs here: the
// picture is the object's cached presentation in its document, drawn by the platform's reader
// over the frame's extents (longer side 1024 pixels). A frame whose document holds no picture
// that reader draws, or whose bitmap cannot be written, stays as it is and a line says why.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands/presave/block_walk.h"
#include "commands/presave/presave_converters.h"
#include "commands/presave/presave_pass.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/ole/OdDbOle2Frame.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/objects/OdDbDictionary.h"
#include "graphics/devices/bitmap/RasterImageBmp.h"
#include "graphics/rasterprocessor/OdRasterImageImpl.h"
#include "platform/fs/fs_side.h"
#include "platform/ole/compound_file.h"
#include "platform/ole/ole_presentation.h"
#include "platform/text/utf8.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"

namespace
{
const int kLongSide = 1024;
const int kNameCapacity = 259;  // characters of a bitmap file name

struct ole_walk
{
  const presave_options* options = nullptr;
  int counter = 0;
};

void reportKept(const presave_options& o, const OdDbEntity* frame, const std::string& what)
{
  if (!o.report) return;
  char head[64];
  std::snprintf(head, sizeof head, "OLE frame %llX: ", static_cast<unsigned long long>(OdUInt64(frame->objectId().getHandle())));
  o.report((head + what + ", the frame is kept").c_str());
}

// True when one side of the frame runs along x and the other along y (either way round): the
// object is then drawn upright over the frame's extents, as a Windows device draws it.
bool axisAligned(const OdGePoint3d corners[4])
{
  const OdGeVector3d across = corners[3] - corners[2], up = corners[0] - corners[2];
  const double tol = 1e-9 * (across.length() + up.length());
  const bool acrossX = std::fabs(across.y) <= tol && std::fabs(up.x) <= tol;
  const bool acrossY = std::fabs(across.x) <= tol && std::fabs(up.y) <= tol;
  return (acrossX || acrossY) && std::fabs(across.z) <= tol && std::fabs(up.z) <= tol;
}

OdSmartPtr<OdRasterImageImpl> imageOf(const ole_picture& picture)
{
  OdSmartPtr<OdRasterImageImpl> image = OdRasterImageImpl::createObject();
  OdGiRasterImage::PixelFormatInfo format;  // blue in the lowest byte, as bitmap files keep it
  format.redOffset = 16, format.numRedBits = 8, format.greenOffset = 8, format.numGreenBits = 8;
  format.blueOffset = 0, format.numBlueBits = 8, format.bitsPerPixel = 24;
  image->setImage(picture.width, picture.height, 24, 4, format);
  OdUInt8* rows = image->mutablePixels();
  const OdUInt32 stride = image->scanLineSize();
  for (OdUInt32 y = 0; y < picture.height; ++y)
    std::copy_n(&picture.bgr[std::size_t(y) * picture.width * 3], std::size_t(picture.width) * 3, rows + std::size_t(y) * stride);
  return image;
}

// The bitmap file written whole or not at all: an error text, empty on success.
std::string writeBitmap(const OdGiRasterImage* image, const OdString& fileName)
{
  OdMemoryStreamPtr bytes = OdMemoryStream::createNew(1 << 16);
  writeRasterImageBmp(image, bytes.get());
  std::vector<OdUInt8> data(std::size_t(bytes->length()));
  bytes->rewind();
  if (!data.empty()) bytes->getBytes(data.data(), OdUInt32(data.size()));
  std::string path;
  platform::utf16ToUtf8(reinterpret_cast<const char16_t*>(fileName.c_str()), std::size_t(fileName.getLength()), path);
  // Written as a side file of the output: in place only once the output is.
  const char* refused = nullptr;
  const int staged = fs_side_stage(path.c_str(), data.data(), data.size(), 0644, &refused);
  if (staged == -2) return "the output " + path + " is " + refused + " and is not replaced";
  if (staged != 0) return "the bitmap " + path + " cannot be written (" + std::strerror(errno) + ")";
  return std::string();
}

// One frame: 1 when it was replaced by an image, else 0 (reported).
int extractFrame(OdDbOle2Frame* frame, OdDbBlockTableRecord* block, ole_walk& walk)
{
  const presave_options& o = *walk.options;
  const int number = ++walk.counter;
  OdGePoint3d corners[4];
  frame->position(corners);
  OdGePoint3d low = corners[0], high = corners[0];
  for (const OdGePoint3d& c : corners)
    for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], c[i]), high[i] = std::max(high[i], c[i]);
  const double width = high.x - low.x, height = high.y - low.y;
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
    return reportKept(o, frame, "a frame without area has no picture"), 0;
  if (!axisAligned(corners)) return reportKept(o, frame, "a frame turned off the axes shows no picture"), 0;
  const double longer = std::max(width, height);
  const OdUInt32 w = width >= height ? kLongSide : OdUInt32(std::max(1.0, std::floor(width * kLongSide / longer + 0.5)));
  const OdUInt32 h = height >= width ? kLongSide : OdUInt32(std::max(1.0, std::floor(height * kLongSide / longer + 0.5)));
  const double unitsPerPixel = longer / kLongSide;

  OdMemoryStreamPtr document = OdMemoryStream::createNew(1 << 16);
  frame->getCompoundDocument(document.get());
  std::vector<OdUInt8> bytes(std::size_t(document->length()));
  document->rewind();
  if (!bytes.empty()) document->getBytes(bytes.data(), OdUInt32(bytes.size()));
  ole_compound_file file;
  if (!file.open(bytes.data(), bytes.size())) return reportKept(o, frame, "its document is no readable compound file"), 0;
  ole_picture picture;
  std::string why;
  if (ole_draw_presentation(file, w, h, picture, why) != kOlePresentationDrawn) return reportKept(o, frame, why), 0;
  if (!why.empty() && o.report) o.report(("OLE frame picture: " + why).c_str());

  OdString fileName;
  if (o.oleGroup >= 1)
    fileName.format(OD_T("%ls_OLE_%03d%03d.bmp"), o.oleBase.c_str(), o.oleGroup, number);
  else
    fileName.format(OD_T("%ls_OLE_%03d.bmp"), o.oleBase.c_str(), number);
  if (fileName.getLength() > kNameCapacity) return reportKept(o, frame, "the bitmap's file name is too long"), 0;
  OdSmartPtr<OdRasterImageImpl> image = imageOf(picture);
  const std::string failed = writeBitmap(image.get(), fileName);
  if (!failed.empty()) return reportKept(o, frame, failed), 0;

  OdDbDatabase* database = frame->database();
  frame->erase();
  OdDbObjectPtr dictionaryObject = OdDbRasterImageDef::getOrCreateImageDictionaryId(database).openObject(OdDbObject::kForWrite);
  OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(dictionaryObject.get());
  if (!dictionary) throw OdError(eNotThatKindOfClass);
  OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
  OdString key;
  key.format(OD_T("OLE_%03d"), number);
  const OdDbObjectId definitionId = dictionary->setAt(key, definition.get());
  // A reader looks for an image of a relative path from the drawing's own folder, where the
  // bitmap is written beside it: the name alone. An absolute output keeps the absolute path.
  OdString sourcePath = fileName;
  if (!fileName.isEmpty() && fileName[0] != OdChar('/') && fileName[0] != OdChar('\\') &&
      !(fileName.getLength() > 1 && fileName[1] == OdChar(':'))) {
    int slash = -1;
    for (int i = 0; i < fileName.getLength(); ++i)
      if (fileName[i] == OdChar('/') || fileName[i] == OdChar('\\')) slash = i;
    sourcePath = fileName.mid(slash + 1);
  }
  definition->setSourcePath(sourcePath);
  definition->setImage(image.get());
  definition->setResolutionUnit(0);
  const OdResult sized = definition->setPixelSize(OdGeVector2d(unitsPerPixel, unitsPerPixel));
  if (sized != eOk) throw OdError(sized);

  OdDbRasterImagePtr raster = OdDbRasterImage::createObject();
  raster->setDatabaseDefaults(database);
  block->appendOdDbEntity(raster.get());
  raster->setDefinitionId(definitionId);
  if (!raster->setPlacement(low, OdGeVector3d(w * unitsPerPixel, 0, 0), OdGeVector3d(0, h * unitsPerPixel, 0)))
    throw OdError(eInvalidInput);
  raster->setDisplayFlag(OdDbRasterImage::kShow, true);
  raster->setDisplayFlag(OdDbRasterImage::kShowUnAligned, true);
  return 1;
}
}  // namespace

int extract_ole_frames(OdDbDatabase* database, const presave_options& options)
{
  ole_walk walk;
  walk.options = &options;
  const int replaced = walk_blocks(database, [&walk](OdDbBlockTableRecord* block) {
    return walk_entities(block, [&walk, block](OdDbEntity* entity) {
      if (is_kind(entity, OdDbOle2Frame::desc())) return extractFrame(static_cast<OdDbOle2Frame*>(entity), block, walk);
      // An older OLE frame keeps no document: there is nothing to draw.
      if (is_kind(entity, OdDbOleFrame::desc())) {
        ++walk.counter;
        reportKept(*walk.options, entity, "an R13 OLE frame holds no document");
      }
      return 0;
    });
  }, OdDbObject::kForWrite);
  // Frames are not shown around the new images.
  if (replaced > 0) {
    OdSmartPtr<OdDbRasterVariables> variables = OdDbRasterVariables::openImageVariables(database, OdDbObject::kForWrite, true);
    if (!variables.isNull()) variables->setImageFrame(0);
  }
  return replaced;
}
