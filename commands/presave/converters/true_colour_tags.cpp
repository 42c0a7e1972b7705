// True-colour tags ("TAG_RGB"): releases before 2004 keep only the nearest colour index of a
// true colour, so the pass records each true colour of a layer or an entity in extended data
// before such a save, and puts it back from there when a later conversion asks ("/RGB").
#include <cstdio>

#include "commands/presave/block_walk.h"
#include "commands/presave/converters/xdata_chain.h"
#include "commands/presave/presave_converters.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdCmColor.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"

namespace {
const OdChar* const kRgbApp = u"TAG_RGB";
const OdUInt8 kMethodByColor = 0xC2;

OdString rgbText(OdUInt32 packed)
{
  char text[16];
  std::snprintf(text, sizeof text, "%d,%d,%d", int((packed >> 16) & 0xFF), int((packed >> 8) & 0xFF),
                int(packed & 0xFF));
  OdString out;
  out = text;
  return out;
}

// The tag's application once the chain is parsed: its 1001 lone, which removes the data.
void dropTag(OdDbObject* object) { object->setXData(xdata_chain(kRgbApp).head()); }

OdCmColor trueColour(int red, int green, int blue)
{
  OdCmColor colour;
  colour.setRGB(OdUInt8(red & 0xFF), OdUInt8(green & 0xFF), OdUInt8(blue & 0xFF));
  return colour;
}
}  // namespace

// 1 when the chain holds a "TAG_RGB" application (any case) whose first 1000 group reads as
// three integers "%d,%d,%d".
int read_true_colour_tag(const OdResBuf* chain, int& red, int& green, int& blue)
{
  bool started = false;
  for (const OdResBuf* item = chain; item; item = item->next().get()) {
    if (item->restype() == 1001 && item->getString().compareNoCase(kRgbApp) == 0)
      started = true;
    else if (started && item->restype() == 1000) {
      return std::sscanf(item->getString().ansiChars(), "%d,%d,%d", &red, &green, &blue) == 3 ? 1 : 0;
    }
  }
  return 0;
}

int write_true_colour_tags(OdDbDatabase* database)
{
  int tagged = 0;
  walk_table_records(database->getLayerTableId(), [&tagged](OdDbObject* object) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(object);
    if (layer.isNull()) return;
    const OdCmColor colour = layer->color();
    if (colour.colorMethod() != kMethodByColor) return;
    layer->setXData(xdata_chain(kRgbApp).text(rgbText(colour.color())).head());
    ++tagged;
  });
  tagged += walk_blocks(
      database,
      [](OdDbBlockTableRecord* block) {
        return walk_entities(block, [](OdDbEntity* entity) {
          const OdUInt32 packed = entity->entityColor();
          if (entity->ownerId().isNull() || (packed >> 24) != kMethodByColor) return 0;
          entity->setXData(xdata_chain(kRgbApp).text(rgbText(packed)).head());
          return 1;
        });
      },
      OdDbObject::kForWrite);
  return tagged;
}

void restore_true_colour_tags(OdDbDatabase* database)
{
  bool registered = false;
  walk_table_records(
      database->getRegAppTableId(),
      [&registered](OdDbObject* object) {
        OdDbSymbolTableRecordPtr app = OdDbSymbolTableRecord::castFrom(object);
        registered = registered || (!app.isNull() && app->getName().compareNoCase(kRgbApp) == 0);
      },
      OdDbObject::kForRead);
  if (!registered) return;
  walk_table_records(database->getLayerTableId(), [](OdDbObject* object) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(object);
    int red = 0, green = 0, blue = 0;
    if (layer.isNull() || !read_true_colour_tag(layer->xData().get(), red, green, blue)) return;
    dropTag(layer.get());
    layer->setColor(trueColour(red, green, blue));
  });
  walk_blocks(
      database,
      [](OdDbBlockTableRecord* block) {
        return walk_entities(block, [](OdDbEntity* entity) {
          int red = 0, green = 0, blue = 0;
          if (!read_true_colour_tag(entity->xData().get(), red, green, blue)) return 0;
          dropTag(entity);
          entity->setColor(trueColour(red, green, blue), true);
          return 1;
        });
      },
      OdDbObject::kForWrite);
}
