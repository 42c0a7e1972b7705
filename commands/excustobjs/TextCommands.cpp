// The text commands of the group "DrxDebug": ADJUSTTEXT recomputes the alignment of every text
// of the drawing's named blocks, ANNOTATION_TEST prints a text's alignment before and after,
// DUMPMTEXTFRAGMENTS prints the laid-out fragments of multiline texts, and
// CONVERTTOMTEXTATTRIBUTE turns the attributes of block references into multiline or
// single-line attributes.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/MTextFragment.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"

namespace
{
// The selected objects of a prompt without text, in order.
OdArray<OdDbObjectId> selectedIds(ExCustDrawingCommand& cmd)
{
  // Ids are gathered before any work is done, so the callers open and change objects without a
  // live selection iterator.
  OdArray<OdDbObjectId> ids;
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 0);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next())
    ids.append(it->objectId());
  return ids;
}

void printAlignmentPoint(OdDbUserIO* io, const OdDbText* text)
{
  const OdGePoint3d point = text->alignmentPoint();
  OdString line;
  // %g keeps six significant digits: 12.3456789 prints as 12.3457. A smaller shift of the
  // alignment point does not show between the two prints of ANNOTATION_TEST.
  line.format(u"alignmentPoint() = {%g,%g,%g}", point.x, point.y, point.z);
  io->putString(line);
}

// Prints one fragment: its text, its place and whether it is italic and bold.
int dumpMTextFragment(MTextFragment* fragment, void* user)
{
  // The cast is unchecked, so whoever passes this callback to explodeFragments must hand over the
  // user IO as its second argument.
  OdDbUserIO* io = static_cast<OdDbUserIO*>(user);
  io->putString(fragment->text);
  OdString line;
  line.format(u"x - %-10.4f y - %-10.4f", fragment->location.x, fragment->location.y);
  io->putString(line);
  // A property that is not set prints as an empty string but keeps its separator, so a fragment
  // that is only bold gives two spaces before Bold.
  line.format(u"Property - %ls %ls", fragment->italic ? u"Ital" : u"", fragment->bold ? u"Bold" : u"");
  io->putString(line);
  // A nonzero result asks for the next fragment; zero would stop the enumeration after this one.
  return 1;
}
}  // namespace

void exCustCmdADJUSTTEXT(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  cmd.database->startUndoRecord();
  OdDbBlockTablePtr table = exCustOpenAs<OdDbBlockTable>(cmd.database->getBlockTableId(), OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr blocks = table->newIterator(); !blocks->done(); blocks->step()) {
    OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(blocks->getRecordId(), OdDbObject::kForRead);
    // Texts inside anonymous blocks, such as those that draw tables, are left as they are.
    if (block->isAnonymous()) continue;
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
      // Attribute definitions derive from OdDbText, so this branch adjusts them along with plain
      // texts.
      if (OdDbTextPtr text = OdDbText::castFrom(entity.get())) {
        text->adjustAlignment();
        continue;
      }
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity.get());
      if (reference.isNull()) continue;
      // Attributes belong to their block reference and are not met in the walk over the block's
      // entities, so they need this loop of their own. They too derive from OdDbText, hence the
      // same cast.
      for (OdDbObjectIteratorPtr attributes = reference->attributeIterator(); !attributes->done(); attributes->step())
        if (OdDbTextPtr attribute = OdDbText::castFrom(attributes->entity(OdDbObject::kForWrite).get()))
          attribute->adjustAlignment();
    }
  }
}

// Handles only the texts picked directly; unlike ADJUSTTEXT it does not go into the attributes of
// a picked block reference. Objects that do not open for write or are no text are skipped without
// a message.
void exCustCmdANNOTATION_TEST(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  for (const OdDbObjectId& id : selectedIds(cmd)) {
    OdDbObjectPtr object;
    if (id.openObjectResult(object, OdDbObject::kForWrite) != eOk) continue;
    OdDbTextPtr text = OdDbText::castFrom(object.get());
    if (text.isNull()) continue;
    printAlignmentPoint(cmd.io, text.get());
    OdString line;
    line.format(u"rotation()=%g", text->rotation());
    cmd.io->putString(line);
    line.format(u"height()=%g", text->height());
    cmd.io->putString(line);
    // The mode is an enumeration and goes through a variable argument list, so it is cast to the
    // int that %d reads.
    line.format(u"horizontalMode()=%d", int(text->horizontalMode()));
    cmd.io->putString(line);
    text->adjustAlignment(cmd.database.get());
    printAlignmentPoint(cmd.io, text.get());
  }
}

void exCustCmdDUMPMTEXTFRAGMENTS(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  for (const OdDbObjectId& id : selectedIds(cmd)) {
    OdDbMTextPtr mtext = OdDbMText::castFrom(id.openObject().get());
    // The IO object travels through the untyped second argument and comes back to
    // dumpMTextFragment as user.
    if (!mtext.isNull()) mtext->explodeFragments(&dumpMTextFragment, cmd.io);
  }
}

void exCustCmdCONVERTTOMTEXTATTRIBUTE(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"select block reference"), 256);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(it->objectId().openObject().get());
    if (reference.isNull()) continue;
    // getKeyword returns the position of the answer in the list "M S": M is 0 and makes multiline
    // true, S is 1 and makes it false. The question comes once per block reference, so references
    // of one selection can be converted in different directions.
    const bool multiline =
        cmd.io->getKeyword(OdString(u"Convert to multiline attribute (M)/Convert to single line attribute (S)"),
                           OdString(u"M S"), 0) == 0;
    for (OdDbObjectIteratorPtr attributes = reference->attributeIterator(); !attributes->done(); attributes->step()) {
      OdDbEntityPtr entity = attributes->entity(OdDbObject::kForWrite);
      OdDbAttributePtr attribute = OdDbAttribute::castFrom(entity.get());
      // The throw leaves both loops, so the remaining attributes and references are not processed.
      if (attribute.isNull()) throw OdError_NotThatKindOfClass(entity->isA(), OdDbAttribute::desc());
      attribute->convertToMTextForm(multiline);
    }
  }
}
