// The example commands of the group "ZIR Example Commands": ExCreateSphere, ExCreateCustomObject,
// ExCreateCustomEntity, ExCreateHatch and ExLine make the sample objects, an associative hatch
// and a line through the host's prompts.
#include <cstdlib>
#include "commands/excustobjs/ExCustEntity.h"
#include "commands/excustobjs/ExCustObject.h"
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "commands/excustobjs/ExSphere.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "database/hatches/OdDbHatch.h"
#include "geometry/OdGeLine2d.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "runtime/gi/OdGiDrawable.h"
#include "graphics/gs/OdGsView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/edit/OdEdException.h"
#include "runtime/edit/OdEdRealTracker.h"

namespace
{
// Feedback while the radius of a custom entity is typed: a circle at the centre whose radius
// follows the value.
class RadiusTracker : public OdEdRealTracker
{
public:
  // The circle serves only as something to draw: it takes its defaults from the database but is
  // never appended to a block here. m_circle is declared before m_drawable, so it exists by the
  // time the body asks for a drawable of it.
  RadiusTracker(const OdGePoint3d& center, OdDbDatabase* database) : m_circle(OdDbCircle::createObject())
  {
    m_circle->setDatabaseDefaults(database);
    m_circle->setCenter(center);
    m_drawable = OdGiContextForDbDatabase::drawableOf(m_circle.get());
  }
  // The drawable may be null, so adding and removing both test for it and the prompt still works
  // without the preview.
  int addDrawables(OdGsView* view) override
  {
    if (m_drawable.get()) view->add(m_drawable.get(), nullptr);
    return 1;
  }
  void removeDrawables(OdGsView* view) override
  {
    if (m_drawable.get()) view->erase(m_drawable.get());
  }
  // The view was handed a drawable made from this same circle, so changing the radius is enough to
  // move the preview; nothing is added to the view again.
  void setValue(double value) override { m_circle->setRadius(value); }

private:
  OdDbCirclePtr m_circle;
  OdSmartPtr<OdGiDrawable> m_drawable;  // the circle as the view draws it
};

// Key of the sample dictionary inside the named objects dictionary. The lookup and the creation
// both use it, so a dictionary made by one run is found by the next.
const OdChar kCustomDictionary[] = u"EXCUSTOMOBJECTS";
}  // namespace

// The sphere is appended only after both prompts have answered. If a prompt throws, for instance
// on cancel, the smart pointer drops the sphere and model space gains no half-made entity.
void exCustCmdExCreateSphere(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
  ExSpherePtr sphere = ExSphere::createObject();
  sphere->setDatabaseDefaults(cmd.database.get());
  // Each setter rebuilds the sphere from a radius and a centre, so the radius set next keeps this
  // centre. The radius is stored as it comes back, since setRadius refuses nothing.
  sphere->setCenter(cmd.io->getPoint(OdString(u"\nSpecify center of sphere: "), 0));
  sphere->setRadius(cmd.io->getDistance(OdString(u"\nSpecify radius of sphere: "), 0, 0.0));
  model->appendEntity(sphere.get());
}

void exCustCmdExCreateCustomEntity(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
  ExCustEntityPtr entity = ExCustEntity::createObject();
  entity->setDatabaseDefaults(cmd.database.get());
  entity->setCenter(cmd.io->getPoint(OdString(u"Enter circle center:"), 1));
  // The tracker copies the centre when it is built, so the entity's centre has to be set first. It
  // lives on the stack and must outlast the getDistance call that is given its address.
  OdStaticRxObject<RadiusTracker> tracker(entity->center(), cmd.database.get());
  entity->setRadius(cmd.io->getDistance(OdString(u"\nSpecify radius of circle: "), 128, 0.0, OdString(), &tracker));
  entity->setCount(OdInt16(cmd.io->getInt(OdString(u"\nSpecify number of circle circles: "), 0, 0)));
  model->appendEntity(entity.get());
}

// The target block is settled before any prompt: the active layout's block, or model space when
// the user works through a floating viewport of a paper layout. The line is appended once both
// points are known.
void exCustCmdExLine(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbObjectId space = cmd.database->getActiveLayoutBTRId();
  if (space == cmd.database->getPaperSpaceId()) {
    // A floating viewport of the layout being active, the line goes to model space.
    OdDbObjectPtr object = cmd.database->activeViewportId().openObjectOrThrow();
    // This cast is made only under paper space because the active viewport of the model layout is
    // a viewport table record, not an OdDbViewport, and would end in the throw below.
    OdDbViewportPtr viewport = OdDbViewport::castFrom(object.get());
    if (viewport.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbViewport::desc());
    // Number 1 is the viewport of the paper sheet itself, so the line stays in paper space; with
    // number 2 or higher the user is inside a floating viewport and the line goes to model space.
    if (viewport->number() > 1) space = cmd.database->getModelSpaceId();
  }
  OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(space, OdDbObject::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(cmd.database.get());
  line->setStartPoint(cmd.io->getPoint(OdString(u"Specify first point:"), 0));
  line->setEndPoint(cmd.io->getPoint(OdString(u"Specify next point:"), 4));
  block->appendEntity(line.get());
}

// Makes one hatch and gives it a loop for each usable selection entry. An entry picked as a whole
// is passed by id; one with picked sub-entities is turned into edge curves first and then tied to
// its source entity by hand.
void exCustCmdExCreateHatch(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select entity to hatch"), 1024);
  OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
  OdDbBlockTableRecordPtr space = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getActiveLayoutBTRId(), OdDbObject::kForWrite);
  OdDbViewportTablePtr viewports = exCustOpenAs<OdDbViewportTable>(cmd.database->getViewportTableId(), OdDbObject::kForRead);
  OdDbViewportTableRecordPtr active =
      exCustOpenAs<OdDbViewportTableRecord>(viewports->getAt(OdString(u"*Active")), OdDbObject::kForRead);
  // The hatch faces the viewer of the active viewport. The same vector goes to the edge conversion
  // below, so that the edges and the hatch share one plane; changing one use without the other
  // would separate them.
  const OdGeVector3d normal = active->viewDirection().normal();

  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setDatabaseDefaults(cmd.database.get());
  hatch->setPattern(OdDbHatch::kPreDefined, OdString(u"ANSI31"));
  OdCmColor red;
  red.setColorIndex(1);
  hatch->setColor(red, true);
  hatch->setAssociative(true);
  hatch->setPatternScale(0.25);
  hatch->setNormal(normal);
  // Appending comes before the loops because the hatch needs an id of its own: the source entities
  // register it as a persistent reactor further down.
  const OdDbObjectId hatchId = space->appendEntity(hatch.get());

  // The index moves on once per non-null id. With three entries of which the second is null, the
  // first gets 0 and the third gets 1.
  int loopIndex = 0;
  for (; !it->done(); it->next()) {
    const OdDbObjectId id = it->objectId();
    if (id.isNull()) continue;
    OdDbObjectIdArray ids;
    ids.append(id);
    if (it->subentCount() == 0) {
      hatch->appendLoop(OdDbHatch::kExternal, ids);
    } else {
      // Opened for write because registering the reactor below changes the entity as well as the
      // hatch.
      OdDbEntityPtr entity = exCustOpenAs<OdDbEntity>(id, OdDbObject::kForWrite);
      OdArray<OdGeCurve2d*> edges;
      bool textFirst = false;
      for (OdUInt32 i = 0; i < it->subentCount(); ++i) {
        OdDbFullSubentPath path;
        if (!it->getSubentity(i, path)) continue;
        OdDbEntityPtr part = entity->subentPtr(path);
        if (part.isNull()) continue;
        // Only the part at index 0 decides whether the loop is flagged as a text box. If that part
        // cannot be fetched, the flag stays false whatever the later parts are.
        if (i == 0)
          textFirst = !OdDbText::castFrom(part.get()).isNull() || !OdDbMText::castFrom(part.get()).isNull() ||
                      !OdDbFcf::castFrom(part.get()).isNull();
        odDbHatchEntityToEdges(part.get(), normal, 0.0, edges);
      }
      // A successful appendLoop takes over the curves. When it fails they still belong to this
      // function, so they are deleted here; deleting them after success would free curves the
      // hatch is using.
      if (hatch->appendLoop(textFirst ? OdDbHatch::kExternal | OdDbHatch::kTextbox : OdDbHatch::kExternal, edges) != eOk) {
        for (OdGeCurve2d* edge : edges) delete edge;
      }
      // A loop built from bare curves carries no link to its source, so the id is recorded on the
      // hatch and the hatch on the entity. Both directions are needed for the hatch to follow
      // later changes.
      hatch->setAssocObjIdsAt(loopIndex, ids);
      entity->addPersistentReactor(hatchId);
    }
    ++loopIndex;
  }
  // The pattern lines are computed once, after the last loop is in place, as each loop changes the
  // area to fill.
  hatch->evaluateHatch(false);
}

// Works in three stages: find or create the sample dictionary, settle a key together with the
// object to fill, then ask for the values. A new object enters the dictionary only at the end, so
// breaking off at a value prompt stores nothing under the key.
void exCustCmdExCreateCustomObject(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbDictionaryPtr named = exCustOpenAs<OdDbDictionary>(cmd.database->getNamedObjectsDictionaryId(), OdDbObject::kForRead);
  OdDbDictionaryPtr custom;
  const OdDbObjectId customId = named->getAt(OdString(kCustomDictionary));
  if (!customId.isNull()) {
    custom = exCustOpenAs<OdDbDictionary>(customId, OdDbObject::kForRead);
  } else {
    custom = OdDbDictionary::createObject();
    // The named objects dictionary is held for read and raised to write just for this insertion.
    named->upgradeOpen();
    named->setAt(OdString(kCustomDictionary), custom.get());
    named->downgradeOpen();
  }

  OdString key;
  ExCustObjectPtr object;
  for (;;) {
    OdString defaultKey;
    // The suggestion comes from the entry count and need not be free. With MyObject1 as the single
    // entry, the count is 1 and MyObject1 is offered again; accepting it leads to the question
    // about existing keys.
    defaultKey.format(u"MyObject%d", int(custom->numEntries()));
    OdString prompt;
    prompt.format(u"Enter object key <%ls>:", defaultKey.c_str());
    key = cmd.io->getString(prompt, 1, defaultKey);
    const OdDbObjectId existingId = custom->getAt(key);
    if (existingId.isNull()) {
      object = ExCustObject::createObject();
      break;
    }
    OdDbObjectPtr existing = existingId.openObject();
    ExCustObjectPtr found = ExCustObject::castFrom(existing.get());
    // An entry of another class is never replaced or edited: the user is told and asked for
    // another key.
    if (found.isNull()) {
      cmd.io->putString(OdString(u"Key exists."));
      continue;
    }
    // The answer is the position in the keyword list: 0 Replace, 1 Edit, 2 eraseAll, 3 Reenter.
    // Reordering the list means changing the tests below.
    const OdInt32 choice = cmd.io->getKeyword(OdString(u"Key exists. [Replace/Edit existing/erase All existing/Reenter]?:"),
                                              OdString(u"Replace Edit eraseAll Reenter"), -1);
    if (choice == 3) continue;
    if (choice == 0) {
      object = ExCustObject::createObject();
    } else if (choice == 1) {
      // The entry was opened for read, and the setters after the loop need it open for write.
      found->upgradeOpen();
      object = found;
    } else if (choice == 2) {
      int erased = 0;
      for (OdDbDictionaryIteratorPtr it = custom->newIterator(1); !it->done(); it->next()) {
        OdDbObjectPtr entry = it->objectId().openObject();
        ExCustObjectPtr sample = ExCustObject::castFrom(entry.get());
        // Entries of other classes stay in the dictionary and are not counted.
        if (!sample.isNull()) {
          sample->upgradeOpen();
          sample->erase(true);
          ++erased;
        }
        OdString line;
        line.format(u"%d object(s) erased.", erased);
        cmd.io->putString(line);
      }
      object = ExCustObject::createObject();
    } else {
      object = found;
    }
    break;
  }

  // Typing the keyword Random does not return a number but arrives as an OdEdKeyword exception, so
  // the random value is set in the handler.
  try {
    object->setIntValue(cmd.io->getInt(OdString(u"Enter integer or [Random]:"), 0, 0, OdString(u"Random")));
  } catch (const OdEdKeyword&) {
    object->setIntValue(std::rand());
  }
  object->setStringValue(cmd.io->getString(OdString(u"Enter string <\"\">:"), 1, OdString()));
  // Objects made in this run are not yet in a database and are filed under the key here. An edited
  // entry already is, so its dictionary is left alone.
  if (!object->isDatabaseResident()) {
    custom->upgradeOpen();
    custom->setAt(key, object.get());
  }
}
