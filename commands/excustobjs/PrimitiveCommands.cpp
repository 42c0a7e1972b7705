// Sphere, Box, SomePyramid and SomeWedge of the group "3D create": one 3D solid built by the
// solid's primitives and appended to the model space; the sphere and the box are reshaped
// through a tracker while their size is entered.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/modeler/OdDb3dSolid.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gs/OdGsView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/edit/OdEdRealTracker.h"

namespace
{
namespace primitives
{
// Rebuilds the solid for the value entered and moves it to the centre; a value of 1.0 is given
// at once, so the solid has a shape before anything is entered.
class RadiusTracker : public OdEdRealTracker
{
public:
  RadiusTracker(const OdGePoint3d& center, OdDb3dSolid* solid, bool box)
      : m_solid(solid), m_drawable(OdGiContextForDbDatabase::drawableOf(solid)), m_center(center), m_box(box)
  {
    setValue(1.0);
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
  // The shape's result is not looked at: a refused size keeps the shape before it.
  void setValue(double value) override
  {
    if (m_box) m_solid->makeBox(2.0 * value, 2.0 * value, 2.0 * value);
    else m_solid->makeSphere(value);
    m_solid->transformBy(OdGeMatrix3d::translation(m_center.asVector()));
  }

private:
  OdDb3dSolidPtr m_solid;
  OdSmartPtr<OdGiDrawable> m_drawable;  // the solid as the view draws it
  OdGePoint3d m_center;
  bool m_box;
};

OdDbBlockTableRecordPtr modelSpaceOf(const ExCustDrawingCommand& cmd)
{
  return exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
}

void shapedByTracker(OdEdCommandContext* context, const char16_t* centerPrompt, const char16_t* sizePrompt, bool box)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = modelSpaceOf(cmd);
  const OdGePoint3d center = cmd.io->getPoint(OdString(centerPrompt), 0);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  solid->setDatabaseDefaults(cmd.database.get(), false);
  {
    OdStaticRxObject<RadiusTracker> tracker(center, solid.get(), box);
    cmd.io->getDistance(OdString(sizePrompt), 1, 0.0, OdString(), &tracker);
  }
  model->appendEntity(solid.get());
}
}  // namespace primitives
}  // namespace

using primitives::shapedByTracker;

void exCustCmdSphere(OdEdCommandContext* context)
{
  shapedByTracker(context, u"Specify sphere center point:", u"Specify sphere radius:", false);
}

void exCustCmdBox(OdEdCommandContext* context)
{
  shapedByTracker(context, u"Specify height center point:", u"Specify box height:", true);
}

void exCustCmdSomePyramid(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = primitives::modelSpaceOf(cmd);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  solid->createPyramid(7.0, 4, 3.0, 0.0);
  model->appendEntity(solid.get());
}

void exCustCmdSomeWedge(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = primitives::modelSpaceOf(cmd);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  solid->makeWedge(3.0, 4.0, 5.0);
  model->appendEntity(solid.get());
}
