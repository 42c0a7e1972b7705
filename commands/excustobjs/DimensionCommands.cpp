// The dimension commands: TESTDIM (group "DrxDebug") places a new annotative rotated dimension
// whose dimension line follows the cursor; DIMINSPECT (group "Dimensions") adds inspection data
// to the selected dimensions, or takes it away; DIMJOGLINE (group "Dimensions") puts the jog on
// linear dimensions, or takes it off.
#include "commands/excustobjs/ClassFilter.h"
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/selection/OdDbSelectionSet.h"
#include "graphics/gs/OdGsView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/edit/OdEdException.h"
#include "runtime/edit/OdEdPointTracker.h"
#include "runtime/gi/OdGiDrawable.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
// Admits dimensions only; anything may leave the selection.
class DimSelectTracker : public ClassFilter
{
public:
  DimSelectTracker() : ClassFilter(OdDbDimension::desc()) {}
  bool acceptsRemoveId(const OdDbObjectId&, const OdDbSelectionMethod*) override { return true; }
};

OdArray<OdDbObjectId> selectDimensions(OdDbUserIO* io, const char16_t* prompt = u"Select dimensions:", int options = 0,
                                       const OdString& keywords = OdString())
{
  DimSelectTracker filter;
  OdDbSelectionSetPtr selection = io->select(OdString(prompt), options, nullptr, keywords, &filter);
  return selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
}

// Feedback while the dimension line is placed: each point moves the dimension line and
// rebuilds the dimension's block, which the view shows.
class DimTracker : public OdEdPointTracker
{
public:
  explicit DimTracker(OdDbRotatedDimension* dimension)
      : m_dimension(dimension), m_drawable(OdGiContextForDbDatabase::drawableOf(dimension))
  {
  }
  int addDrawables(OdGsView* view) override
  {
    if (m_drawable.get()) view->add(m_drawable.get(), nullptr);
    return 1;
  }
  void removeDrawables(OdGsView* view) override
  {
    if (m_drawable.get()) view->erase(m_drawable.get());
  }
  void setValue(const OdGePoint3d& value) override
  {
    m_dimension->setDimLinePoint(value);
    odDimRecomputeBlock(m_dimension.get(), true);
  }

private:
  OdDbRotatedDimensionPtr m_dimension;
  OdSmartPtr<OdGiDrawable> m_drawable;  // the dimension as the view draws it
};

// The jog of a rotated or aligned dimension on or off, at the point given when on; other
// dimensions are left alone.
void setJog(const OdDbObjectId& id, bool on, const OdGePoint3d& position = OdGePoint3d())
{
  OdDbDimensionPtr dimension = exCustOpenAs<OdDbDimension>(id, OdDbObject::kForWrite);
  OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::castFrom(dimension.get());
  OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::castFrom(dimension.get());
  if (!rotated.isNull()) {
    rotated->setJogSymbolOn(on);
    if (on) rotated->setJogPosition(position);
  } else if (!aligned.isNull()) {
    aligned->setJogSymbolOn(on);
    if (on) aligned->setJogSymbolPosition(position);
  }
}
}  // namespace

void exCustCmdTESTDIM(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr space = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getActiveLayoutBTRId(), OdDbObject::kForWrite);
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  OdStaticRxObject<DimTracker> tracker(dimension.get());
  dimension->setDatabaseDefaults(cmd.database.get());
  space->appendEntity(dimension.get());
  odDimRecomputeBlock(dimension.get(), true);
  OdDbAnnotativeObjectPEPtr annotative = odDbAnnotativeObjectPE(dimension.get());
  if (annotative.isNull()) throw OdError_NotThatKindOfClass(dimension->isA(), OdDbAnnotativeObjectPE::desc());
  annotative->setAnnotative(dimension.get(), true);
  dimension->setXLine1Point(cmd.io->getPoint(OdString(u"Specify first extension line origin:"), 0));
  dimension->setXLine2Point(cmd.io->getPoint(OdString(u"Specify second extension line origin:"), 4));
  // The point the prompt returns has reached the tracker already.
  cmd.io->getPoint(OdString(u"Specify dimension line location:"), 0, nullptr, OdString(), &tracker);
}

void exCustCmdDIMJOGLINE(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdArray<OdDbObjectId> ids;
  try {
    ids = selectDimensions(cmd.io, u"Select dimension to add jog or [Remove]:", 2, OdString(u"Remove"));
  } catch (const OdEdKeyword& keyword) {
    if (keyword.keywordIndex() != 0) return;
    for (const OdDbObjectId& id : selectDimensions(cmd.io, u"Select jog to remove:", 2)) setJog(id, false);
    return;
  }
  for (const OdDbObjectId& id : ids) {
    const OdGePoint3d position = cmd.io->getPoint(OdString(u"Specify jog location (or press ENTER):"), 0);
    setJog(id, true, position);
  }
}

void exCustCmdDIMINSPECT(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const bool add = cmd.io->getKeyword(OdString(u"Add inspection data or [Remove] <Add>:"), OdString(u"Add Remove"), 0, 0) == 0;
  const OdArray<OdDbObjectId> ids = selectDimensions(cmd.io);
  if (!add) {
    for (unsigned i = 0; i < ids.size(); ++i)
      exCustOpenAs<OdDbDimension>(ids[i], OdDbObject::kForWrite)->setInspection(false);
    return;
  }
  if (ids.isEmpty()) return;
  const OdInt32 shape =
      cmd.io->getKeyword(OdString(u"Enter shape option [Round/Angular/None] <Round>:"), OdString(u"Round Angular None"), 0, 0);
  const OdString label = cmd.io->getString(OdString(u"Enter label data or <None>:"), 0, OdString());
  const OdString rate = cmd.io->getString(OdString(u"Enter inspection rate <100%>:"), 0, OdString(u"100%"));
  // Bit 0 round, 1 angular, 2 none; 16 a label, 32 a rate.
  const OdInt16 frame = OdInt16((1 << shape) | (label.isEmpty() ? 0 : 16) | (rate.isEmpty() ? 0 : 32));
  for (unsigned i = 0; i < ids.size(); ++i) {
    OdDbDimensionPtr dimension = exCustOpenAs<OdDbDimension>(ids[i], OdDbObject::kForWrite);
    dimension->setInspection(true);
    dimension->setInspectionFrameFlags(frame);
    dimension->setInspectionLabel(label);
    dimension->setInspectionRate(rate);
  }
}
