// CONVERTTOMTEXTATTRIBUTE of the group "DrxDebug": the attributes of the selected block
// references turned into multiline or single-line attributes.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbObjectIterator.h"

void exCustCmdCONVERTTOMTEXTATTRIBUTE(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"select block reference"), 256);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(it->objectId().openObject().get());
    if (reference.isNull()) continue;
    const bool multiline =
        cmd.io->getKeyword(OdString(u"Convert to multiline attribute (M)/Convert to single line attribute (S)"),
                           OdString(u"M S"), 0) == 0;
    for (OdDbObjectIteratorPtr attributes = reference->attributeIterator(); !attributes->done(); attributes->step()) {
      OdDbEntityPtr entity = attributes->entity(OdDbObject::kForWrite);
      OdDbAttributePtr attribute = OdDbAttribute::castFrom(entity.get());
      if (attribute.isNull()) throw OdError_NotThatKindOfClass(entity->isA(), OdDbAttribute::desc());
      attribute->convertToMTextForm(multiline);
    }
  }
}
