// The image definitions of a sheet's W2D images.
#include "import/dwf/w2d/DwfImageCache.h"

#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/objects/OdDbDictionary.h"
#include "export/dwftoolkit/DwfGraphicsStream.h"
#include "import/dwf/DwfEventReactor.h"
#include "import/dwf/DwfTemporaryFile.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/raster/OdGiPixelBudget.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/raster/OdGiRasterImageBGRA32Copy.h"
#include "runtime/raster/OdGiRasterImageDesc.h"
#include "runtime/raster/OdRxRasterServices.h"

namespace {
// Images without an identifier are numbered on from here, for the whole process.
std::uint32_t s_nextIdentifier = 65535;

void put16(std::string& out, std::uint32_t v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); }
void put32(std::string& out, std::uint32_t v) { put16(out, v & 0xFFFF), put16(out, v >> 16); }

bool storedAsIs(int format)
{
  return format == DwfImage::kGroup3x || format == DwfImage::kJpeg ||
         format == DwfImage::kGroup4 || format == DwfImage::kPng || format == DwfImage::kGroup4x;
}

// The pixels of an RGB or RGBA image (alpha its opacity; an RGB pixel is opaque) as a picture
// of its own, rows from the bottom; null for the other formats or too few bytes.
OdGiRasterImagePtr pixelsOf(const DwfImage& image)
{
  if (image.format != DwfImage::kRgb && image.format != DwfImage::kRgba) return OdGiRasterImagePtr();
  const std::uint32_t p = image.format == DwfImage::kRgb ? 3 : 4;
  const std::uint64_t count = std::uint64_t(image.columns) * image.rows;
  if (count == 0 || count * p > image.data.size() || !odGiSpendPixels(image.columns, image.rows))
    return OdGiRasterImagePtr();
  std::vector<OdUInt32> pixels(static_cast<size_t>(count));
  const auto* src = reinterpret_cast<const std::uint8_t*>(image.data.data());
  for (std::uint32_t r = 0; r < image.rows; ++r) {
    OdUInt32* out = pixels.data() + size_t(image.rows - 1 - r) * image.columns;
    for (std::uint32_t x = 0; x < image.columns; ++x, src += p)
      out[x] = OdUInt32(src[2]) | OdUInt32(src[1]) << 8 | OdUInt32(src[0]) << 16 | OdUInt32(p == 4 ? src[3] : 0xFF) << 24;
  }
  OdGiImageBGRA32 block;
  block.m_pPixels = pixels.data();
  block.m_width = image.columns;
  block.m_height = image.rows;
  return OdGiRasterImagePtr(OdGiRasterImageBGRA32Copy::createObject(&block).get());
}

// The picture the host's raster services read from the bytes (through a file of the extension);
// else, for raster services that do not read the BMP made of an RGB or RGBA image, its own
// pixels; else a picture of the image's size without pixels.
OdGiRasterImagePtr pictureOf(const DwfImage& image, const std::string& bytes, const OdString& extension)
{
  const OdUInt32 refusedBefore = odGiPicturesRefused();
  try {
    OdRxDynamicLinker* linker = odRuntimeLinker();
    OdRxRasterServicesPtr services =
        linker ? OdRxRasterServices::castFrom(linker->acquireModule(OD_T("RxRasterServices"), true).get())
               : OdRxRasterServicesPtr();
    if (!services.isNull()) {
      DwfTemporaryFile file(bytes, std::string(extension.c_str(), extension.c_str() + extension.getLength()));
      if (!file.path().empty()) {
        OdGiRasterImagePtr read = OdGiRasterImage::castFrom(services->loadRasterImage(OdString(file.path().c_str())).get());
        if (!read.isNull()) return read;
      }
    }
  } catch (const OdError&) {
  }
  // A picture the budget of decoded pixels refused is not decoded another way.
  OdGiRasterImagePtr own = odGiPicturesRefused() == refusedBefore ? pixelsOf(image) : OdGiRasterImagePtr();
  if (!own.isNull()) return own;
  return OdGiRasterImagePtr(OdGiRasterImageDesc::createObject(image.columns, image.rows).get());
}
}  // namespace

DwfImageCache::DwfImageCache(OdDbDatabase* database, bool stableNames) : m_db(database), m_stableNames(stableNames) {}

bool DwfImageCache::transparentFormat(int format)
{
  return format == DwfImage::kRgba || format == DwfImage::kGroup4 || format == DwfImage::kPng ||
         format == DwfImage::kGroup4x;
}

OdString DwfImageCache::imageFileExtension(int format)
{
  switch (format) {
    case DwfImage::kGroup3x: return OD_T(".g3x");
    case DwfImage::kJpeg: return OD_T(".jpg");
    case DwfImage::kGroup4:
    case DwfImage::kGroup4x: return OD_T(".tif");
    case DwfImage::kPng: return OD_T(".png");
    default: return OD_T(".bmp");
  }
}

std::string DwfImageCache::imageFileBytes(const DwfImage& image)
{
  if (storedAsIs(image.format)) return image.data;
  const std::uint32_t p = image.format == DwfImage::kRgb ? 3 : image.format == DwfImage::kRgba ? 4 : 1;
  // A bitonal image keeps its bit a pixel (most significant first, as a BMP has them).
  const std::uint32_t bits = image.format == DwfImage::kBitonal ? 1 : p * 8;
  const std::uint64_t row = (std::uint64_t(image.columns) * bits + 7) / 8;
  const std::uint64_t pad = 3 - (row + 3) % 4;
  const std::uint32_t palette = 4 * std::uint32_t(image.colorMap.size());
  // The parser has checked the rows against the bytes; a shorter image is not written.
  if (row * image.rows > image.data.size()) return std::string();
  std::string out;
  out.reserve(size_t(image.rows * (row + pad) + palette + 54));
  out += "BM";
  put32(out, std::uint32_t(image.rows * (row + pad) + palette + 54));
  put32(out, 0);
  put32(out, palette + 54);
  put32(out, 40);
  put32(out, image.columns);
  put32(out, image.rows);
  put16(out, 1);
  put16(out, bits);
  for (int i = 0; i < 6; ++i) put32(out, 0);
  // The map's entries as 0xAARRGGBB read little-endian: blue, green, red, alpha.
  for (std::uint32_t c : image.colorMap) put32(out, c);
  for (std::uint32_t r = image.rows; r-- > 0;) {
    const char* src = image.data.data() + size_t(r * row);
    if (p == 1) {
      out.append(src, size_t(row));
    } else {
      for (std::uint32_t x = 0; x < image.columns; ++x, src += p) {
        out += src[2], out += src[1], out += src[0];
        if (p == 4) out += src[3];
      }
    }
    for (std::uint64_t i = 0; i < pad; ++i) out += image.data.empty() ? '\0' : image.data[size_t(i % image.data.size())];
  }
  return out;
}

OdDbObjectId DwfImageCache::definitionFor(const DwfImage& image)
{
  const std::uint32_t identifier = image.identifier ? image.identifier : s_nextIdentifier++;
  auto found = m_definitions.find(identifier);
  if (found != m_definitions.end()) return found->second;

  OdDbObjectPtr dictionaryObject = OdDbRasterImageDef::getOrCreateImageDictionaryId(m_db).openObject(OdDbObject::kForWrite);
  OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(dictionaryObject.get());
  if (!dictionary) throw OdError(eNotThatKindOfClass);
  // A sheet's picture has no frame of its own: a frame the drawing showed is in the sheet as
  // lines. The drawing's first images, when it has no setting of its own, come without frames
  // (a drawing with images or a setting before keeps what it had).
  if (dictionary->numEntries() == 0 &&
      OdDbRasterVariables::openImageVariables(m_db, OdDbObject::kForRead, false).isNull()) {
    OdDbRasterVariablesPtr variables = OdDbRasterVariables::openImageVariables(m_db, OdDbObject::kForWrite, true);
    if (!variables.isNull()) variables->setImageFrame(0);
  }
  OdString key;
  do {
    key.format(OD_T("Image%d"), m_nextKey++);
  } while (dictionary->has(key));
  const OdString extension = imageFileExtension(image.format);
  const std::string bytes = imageFileBytes(image);
  OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
  const OdDbObjectId id = dictionary->setAt(key, definition.get());
  const std::string content =
      std::string(extension.c_str(), extension.c_str() + extension.getLength()) + '\0' + bytes;
  auto picture = m_pictures.find(content);
  if (picture == m_pictures.end())
    picture = m_pictures.emplace(content, OdRxObjectPtr(pictureOf(image, bytes, extension).get())).first;
  definition->setImage(OdGiRasterImage::castFrom(picture->second.get()).get());
  OdSmartPtr<DwfEventReactor> reactor = DwfEventReactor::forDatabase(m_db);
  if (!reactor.isNull()) reactor->addImage(id, extension, m_stableNames ? key : OdString(), bytes);
  m_definitions[identifier] = id;
  return id;
}
