// OdDbAttributeDefinition: what a definition shows: its tag where it stands in a layout, its
// text in a block definition only when it is constant (by ATTMODE), else nothing.
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbAttributeDefinitionImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/fields/OdDbField.h"
#include "database/fields/OdValue.h"
#include "database/text/OdDbMText.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Decides anew in each draw call whether a definition shows its tag, its text or nothing, and
// draws that part. Both draw methods put the question to shownPart first, then switch on the
// answer. The tag goes through the implementation's drawText; the text goes through the multiline
// form when one is held, else through the text base. An annotative tag or form is refused in the
// world pass on display, so that the viewport pass can draw it.
enum class Shown { kTag, kText, kNothing };

// The tests run from the loosest placement to the strictest: no owner or no database gives the
// tag, then a layout is examined, and what remains is a block definition. The context's database
// goes before the definition's own, so ATTMODE and the layout ids come from the drawing being
// shown.
Shown shownPart(const OdDbAttributeDefinition* definition, OdGiCommonDraw* draw)
{
  const OdDbObjectId owner = definition->ownerId();
  if (owner.isNull()) return Shown::kTag;
  OdGiContext* context = draw->context();
  OdRxObject* contextDatabase = context ? context->database() : nullptr;
  OdDbDatabase* database = dynamic_cast<OdDbDatabase*>(contextDatabase);
  if (contextDatabase && !database) throw OdError_NotThatKindOfClass(contextDatabase->isA(), OdDbDatabase::desc());
  if (!database) database = definition->database();
  if (!database) return Shown::kTag;
  // Standing in a layout (model space or any paper space): the tag, or the text when a "TEXT"
  // field asks for it (no "ACFD_FIELDTEXT_ATTDEF" value, or a zero one).
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(owner.openObject().get());
  if (owner == database->getModelSpaceId() || owner == database->getPaperSpaceId() ||
      (!block.isNull() && block->isLayout())) {
    // Extents settle on the tag before the field is looked up.
    if (draw->regenType() == kOdGiForExtents || !definition->hasFields()) return Shown::kTag;
    OdDbObjectPtr entry = definition->getField(OD_T("TEXT"));
    if (entry.isNull()) return Shown::kTag;
    OdDbFieldPtr field = OdDbField::castFrom(entry.get());
    if (field.isNull()) throw OdError_NotThatKindOfClass(entry->isA(), OdDbField::desc());
    OdInt32 asTag = 0;
    const OdValue value = field->getData(OD_T("ACFD_FIELDTEXT_ATTDEF"));
    // Only a value that converts to a non-zero integer keeps the tag: 1 gives the tag, while 0 or
    // a value that does not convert gives the text.
    if (!value.get(asTag) || asTag == 0) return Shown::kText;
    return Shown::kTag;
  }
  // In a block definition only a constant definition shows, as its block's attribute would.
  if (!definition->isConstant()) return Shown::kNothing;
  // With an invisible constant definition, mode 1 shows nothing and mode 2 shows the text; 0 and
  // other values fall to the default and hide it.
  switch (database->getATTMODE()) {
  case 1: return definition->isInvisible() ? Shown::kNothing : Shown::kText;
  case 2: return Shown::kText;
  default: return Shown::kNothing;
  }
}
}  // namespace

bool OdDbAttributeDefinition::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbAttributeDefinitionImpl* impl = readImpl(this);
  switch (shownPart(this, worldDraw)) {
  case Shown::kTag:
    // Returning false hands the drawing to subViewportDraw; explode and the regen types above it
    // take the geometry here instead.
    if (odDbIsAnnotative(this) && worldDraw->regenType() < kOdGiForExplode) return false;
    const_cast<OdDbAttributeDefinitionImpl*>(impl)->drawText(worldDraw->geometry(), worldDraw, OdString(),
                                                              impl->m_tag, false, this);
    return true;
  case Shown::kText:
    if (impl->m_pMText.isNull()) return OdDbText::subWorldDraw(worldDraw);
    if (odDbIsAnnotative(this) && worldDraw->regenType() < kOdGiForExplode) return false;
    return impl->m_pMText->subWorldDraw(worldDraw);
  case Shown::kNothing: break;
  }
  // Nothing to show still counts as finished, so no viewport pass is requested for it.
  return true;
}

void OdDbAttributeDefinition::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  const OdDbAttributeDefinitionImpl* impl = readImpl(this);
  switch (shownPart(this, viewportDraw)) {
  case Shown::kTag:
    const_cast<OdDbAttributeDefinitionImpl*>(impl)->drawText(viewportDraw->geometry(), viewportDraw, OdString(),
                                                              impl->m_tag, true, this);
    break;
  case Shown::kText:
    if (impl->m_pMText.isNull()) OdDbText::subViewportDraw(viewportDraw);
    else impl->m_pMText->subViewportDraw(viewportDraw);
    break;
  case Shown::kNothing: break;
  }
}
