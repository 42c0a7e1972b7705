// The command textContourExplode of the group "DrxDebug": one selected entity is replaced by
// the contours of the text it draws, each glyph outline a 2D polyline of the active space.
// A vectorizer draws the entity as the explode collector does; the texts it emits reach a
// conveyor end that has its context render them as outlines and turns those into polylines.
#include <cstdlib>
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdGiExplodeConveyorClasses.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
// Draws an entity for explode (regeneration type 5, traits as the drawables set them) with a
// drawing context of its own that renders text as outlines. Its first base registers the
// conveyor stage classes before the vectorizer is built.
class OdGiDrawTextForContourExplode : private OdGiExplodeConveyorClasses, public OdGiBaseVectorizer
{
public:
  explicit OdGiDrawTextForContourExplode(OdDbDatabase* database)
  {
    setVectorizerFlags(kDrawInvisible | kDrawLayerOff | kDrawLayerFrozen, true);
    m_context.setDatabase(database);
    m_context.setTextAsContours(true);
    setContext(&m_context);
  }
  ~OdGiDrawTextForContourExplode() override { setContext(nullptr); }
  OdGiDrawTextForContourExplode(const OdGiDrawTextForContourExplode&) = delete;
  OdGiDrawTextForContourExplode& operator=(const OdGiDrawTextForContourExplode&) = delete;

  OdGiRegenType regenType() const override { return kOdGiForExplode; }
  void resolveTraits(const OdGiSubEntityTraitsValues*, OdGiSubEntityTraitsValues&) override {}
  const OdGiContext& textContext() const { return m_context; }

  // Draws the entity; the vectorization ends however the drawing does.
  void drawEntity(OdDbEntity* entity)
  {
    startVectorization();
    struct Finish
    {
      OdGiBaseVectorizer& vectorizer;
      ~Finish() { vectorizer.finishVectorization(); }
    } finish{*this};
    OdSmartPtr<OdGiDrawable> drawable = OdGiContextForDbDatabase::drawableOf(entity);
    if (drawable.get()) draw(drawable.get());
  }

private:
  OdStaticRxObject<OdGiContextForDbDatabase> m_context;
};

// The end of the vectorizer's conveyor: texts are rendered by the text context back into this
// stage, whose filled glyphs (shells) and glyph paths (outlines with point types) become 2D
// polylines of the database's active space. Anything else, and glyph geometry outside a text,
// is ignored.
class TextContourExplode : public OdGiEmptyGeometry
{
public:
  TextContourExplode(OdDbDatabase* database, const OdGiContext& textContext) : m_database(database), m_text(textContext) {}

  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector, const OdChar* msg,
                OdInt32 length, bool raw, const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion) override
  {
    // A text that the rendering hands back as text is not rendered again (no end otherwise).
    if (m_inText) return;
    struct InText
    {
      bool& flag;
      explicit InText(bool& f) : flag(f) { flag = true; }
      ~InText() { flag = false; }
    } inText(m_inText);
    m_text.drawTextInPlane(this, position, direction, upVector, msg, length, raw, textStyle, extrusion);
  }

  // Each face of the list (holes as well) becomes a polyline through its vertices in order.
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData*, const OdGiFaceData*, const OdGiVertexData*) override
  {
    if (!m_inText || faceListSize <= 0 || !faceList || !vertexList) return;
    for (OdInt32 at = 0; at < faceListSize;) {
      const OdInt32 count = std::abs(faceList[at]);
      // A face that runs past the list or names a vertex that is not there ends the walk.
      if (count > faceListSize - at - 1) return;
      OdDb2dPolylinePtr contour = OdDb2dPolyline::createObject();
      for (OdInt32 i = 1; i <= count; ++i) {
        const OdInt32 index = faceList[at + i];
        if (index < 0 || index >= numVertices) return;
        appendVertex(contour.get(), vertexList[index]);
      }
      appendContour(contour.get());
      at += count + 1;
    }
  }

  // Point types of a path: 6 starts a figure, bits 2 and 4 go on to the point, bit 1 closes the
  // figure there, after which a new one starts at the same point. Figures never closed are
  // dropped; points before the first start have no figure to join.
  void emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32, const OdInt32*,
                           const OdUInt8* pointTypes, const OdGiFaceData*) override
  {
    if (!m_inText || numVertices < 1 || !vertexList || !pointTypes) return;
    OdDb2dPolylinePtr current;
    for (OdInt32 i = 0; i < numVertices; ++i) {
      const OdUInt8 type = pointTypes[i];
      if (type == 6) {
        current = OdDb2dPolyline::createObject();
        appendVertex(current.get(), vertexList[i]);
      } else if ((type & 0x6) && !current.isNull()) {
        appendVertex(current.get(), vertexList[i]);
      }
      if ((type & 0x1) && !current.isNull()) {
        appendContour(current.get());
        current = OdDb2dPolyline::createObject();
        appendVertex(current.get(), vertexList[i]);
      }
    }
  }

private:
  static void appendVertex(OdDb2dPolyline* contour, const OdGePoint3d& at)
  {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition(at);
    contour->appendVertex(vertex.get());
  }
  void appendContour(OdDb2dPolyline* contour)
  {
    exCustOpenAs<OdDbBlockTableRecord>(m_database->getActiveLayoutBTRId(), OdDbObject::kForWrite)->appendEntity(contour);
  }

  bool m_inText = false;
  OdDbDatabasePtr m_database;
  const OdGiContext& m_text;
};
}  // namespace

void exCustCmdtextContourExplode(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select entity for test"), 2);
  if (selection.isNull() || selection->numEntities() == 0) {
    cmd.io->putString(OdString(u"Nothing selected."));
    return;
  }
  OdDbSelectionSetIteratorPtr first = exCustIdsOf(selection.get(), cmd.database.get());
  OdDbEntityPtr entity = exCustOpenAs<OdDbEntity>(first->objectId(), OdDbObject::kForRead);
  {
    OdStaticRxObject<OdGiDrawTextForContourExplode> drawer(cmd.database.get());
    TextContourExplode stage(cmd.database.get(), drawer.textContext());
    drawer.output().setDestination(stage);
    drawer.drawEntity(entity.get());
    drawer.output().setDestination(OdGiEmptyGeometry::kVoid());
  }
  entity->upgradeOpen();
  entity->erase(true);
  entity.release();
  cmd.io->putString(OdString(u"Completed."));
  exCustRegen(context);
}
