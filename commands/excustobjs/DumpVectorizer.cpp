// DumpVectorizer and the command dumpText of the group "DrxDebug".
#include "commands/excustobjs/DumpVectorizer.h"

#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/entities/OdDbEntity.h"
#include "database/selection/OdDbSelectionSet.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/OdStaticRxObject.h"

DumpVectorizer::DumpVectorizer(OdEdUserIO* io) : m_io(io)
{
  OdGiGeometrySimplifier::setDrawContext(this);
  output().setDestination(static_cast<OdGiGeometrySimplifier&>(*this));
}

DumpVectorizer::~DumpVectorizer()
{
  OdGiGeometrySimplifier::setDrawContext(nullptr);
  setContext(nullptr);
}

void DumpVectorizer::dump(const OdDbEntity* entity, OdGiContext* context)
{
  setContext(context);
  startVectorization();
  // The vectorization ends however the drawing does.
  struct Finish
  {
    OdGiBaseVectorizer& vectorizer;
    ~Finish() { vectorizer.finishVectorization(); }
  } finish{*this};
  OdSmartPtr<OdGiDrawable> drawable = OdGiContextForDbDatabase::drawableOf(const_cast<OdDbEntity*>(entity));
  if (drawable.get()) draw(drawable.get());
}

void DumpVectorizer::polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList)
{
  OdString line;
  line.format(u"%d points:", int(numPoints));
  m_io->putString(line);
  for (OdInt32 i = 0; i < numPoints; ++i) {
    line.format(u"(%g,%g,%g)", vertexList[i].x, vertexList[i].y, vertexList[i].z);
    m_io->putString(line);
  }
}

void DumpVectorizer::polygonOut(OdInt32, const OdGePoint3d*, const OdGeVector3d*) {}

void exCustCmddumpText(OdEdCommandContext* context)
{
  OdDbCommandContext* command = OdDbCommandContext::cast(context);
  OdDbDatabasePtr database = command->database();
  OdDbUserIO* io = command->dbUserIO();
  OdDbSelectionSetPtr selection = io->select(OdString(), 0);
  const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
  selection.release();
  for (unsigned i = 0; i < ids.size(); ++i) {
    OdDbObjectPtr object = ids[i].openObject();
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    if (entity.isNull()) continue;  // not opened, or no entity: passed over
    OdStaticRxObject<OdGiContextForDbDatabase> graphics;
    graphics.setDatabase(database.get(), false);
    OdStaticRxObject<DumpVectorizer> dumper(io);
    dumper.dump(entity.get(), &graphics);
  }
}
