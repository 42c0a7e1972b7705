// UPDATEALLFIELDS, AddMleader, AddCustomProperty, addSection and testFormatMeasurement of the
// group "DrxDebug": the field evaluation, a block multileader with its style and blocks, a
// custom drawing property, a section from two points and the measurement text of selected
// dimensions.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbPolyline.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMLeaderStyle.h"
#include "database/symtab/OdDbBlockTable.h"
#include "geometry/OdGeMatrix3d.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/fields/OdFdFieldEngine.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbSection.h"
#include "runtime/edit/OdEdException.h"

void exCustCmdUPDATEALLFIELDS(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  // Every evaluation context, nested fields too; the result is not looked at.
  odfdEvaluateFields(cmd.database.get(), 255, nullptr, nullptr, OdString(), 1);
}

// Builds from the bottom up, because each part refers to the one before by id: first the content
// and arrow blocks, then the style that names both, then the leader that uses the style.
void exCustCmdAddMleader(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbDatabase* db = cmd.database.get();
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(db->getModelSpaceId(), OdDbObject::kForWrite);
  OdDbBlockTablePtr table = exCustOpenAs<OdDbBlockTable>(db->getBlockTableId(), OdDbObject::kForWrite);
  // The blocks are made once; a later run uses those there.
  OdDbObjectId content = table->getAt(OdString(u"AnnoBlock2"));
  // A null id means that the table has no block of this name. An existing block is taken as it is,
  // whatever it contains.
  if (content.isNull()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(u"AnnoBlock2"));
    // The block joins the table before its entities are appended, so it already belongs to the
    // database and the entities receive their ids when they are added.
    content = table->add(block.get());
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setDatabaseDefaults(db);
    circle->setRadius(0.5);
    block->appendEntity(circle.get());
    OdDbAttributeDefinitionPtr attribute = OdDbAttributeDefinition::createObject();
    attribute->setDatabaseDefaults(db);
    attribute->setPrompt(OdString(u"Enter Attr: "));
    attribute->setTag(OdString(u"Attr"));
    attribute->setHorizontalMode(OdDb::TextHorzMode(1));
    attribute->setHeight(0.2);
    attribute->setTextString(OdString(u"Block"));
    block->appendEntity(attribute.get());
  }
  OdDbObjectId arrow = table->getAt(OdString(u"ArrowBlock2"));
  if (arrow.isNull()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(u"ArrowBlock2"));
    block->setComments(OdString(u"Block for MLeader arrow heads."));
    arrow = table->add(block.get());
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    outline->setDatabaseDefaults(db);
    // A diamond around the origin. The fifth point repeats the first, which closes the outline
    // without setting the closed flag.
    const OdGePoint2d corners[] = {{0, -0.5}, {0.5, 0}, {0, 0.5}, {-0.5, 0}, {0, -0.5}};
    // The bulge of 0.0 makes the segments straight.
    for (unsigned i = 0; i < 5; ++i) outline->addVertexAt(i, corners[i], 0.0, -1.0, -1.0);
    // Doubling about the origin moves the tips from 0.5 to 1.0, so the arrow block is 2 units wide
    // and 2 high.
    outline->transformBy(OdGeMatrix3d::scaling(2.0, OdGePoint3d::kOrigin));
    block->appendEntity(outline.get());
  }

  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  OdDbDictionaryPtr styles = exCustOpenAs<OdDbDictionary>(db->getMLeaderStyleDictionaryId(true), OdDbObject::kForWrite);
  OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
  style->setDatabaseDefaults(db);
  style->setContentType(1);
  // Unlike the blocks, the style is created on every run and set under the same name. The id
  // returned here is what the leader is given below.
  const OdDbObjectId styleId = styles->setAt(OdString(u"BlockMLeaderStyle2"), style.get());
  style->setBlockId(content);
  style->setBlockScale(OdGeScale3d(0.5, 0.5, 1.0));
  style->setArrowheadId(arrow);
  style->setDoglegLength(0.1);
  style->setLandingGap(0.0);
  // Letting go of the pointer closes the style, which was still open for writing, so that it can
  // be opened through its id from here on.
  style.release();

  leader->setDatabaseDefaults(db);
  // The leader joins the database before it is given the style id, which belongs to that database.
  model->appendEntity(leader.get());
  leader->setMLeaderStyle(styleId);
  leader->setBlockPosition(OdGePoint3d(12.2, 1, 0));
  int line = 0;
  // Writes the index of the new leader line into the variable, which the addFirstVertex calls then
  // use to extend that line.
  leader->addLeaderLine(OdGePoint3d(12, 1.5, 0), line);
  // Each call puts its point in front of those already there, so this line ends up as (12.3, 2.3),
  // (12.7, 1.9), (12, 1.5), and the point given to addLeaderLine comes last.
  leader->addFirstVertex(line, OdGePoint3d(12.7, 1.9, 0));
  leader->addFirstVertex(line, OdGePoint3d(12.3, 2.3, 0));
  leader->addLeaderLine(OdGePoint3d(13, 1.65, 0), line);
  leader->addFirstVertex(line, OdGePoint3d(13, 2.3, 0));
  // Halves the scale the leader has at this point, so a scale of 1 becomes 0.5.
  leader->setScale(leader->scale() / 2);
}

void exCustCmdAddCustomProperty(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdString key = cmd.io->getString(OdString(u"Specify new CustomProperty key:"));
  const OdString value = cmd.io->getString(OdString(u"Specify new CustomProperty value:"));
  // The summary information is read, extended and written back as a whole. Without the final put,
  // the new pair would stay in this object and not reach the drawing.
  OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(cmd.database.get());
  info->addCustomInfo(key, value);
  odDbPutSummaryInfo(info.get());
}

void exCustCmdaddSection(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdArray<OdGePoint3d> points;
  points.append(cmd.io->getPoint(OdString(u"Pick first point"), 0));
  points.append(cmd.io->getPoint(OdString(u"Pick second point"), 0));
  // The section runs through the two points in the order they were picked, with the z axis as its
  // vertical direction.
  OdDbSectionPtr section = OdDbSection::createObject(points, OdGeVector3d(0, 0, 1));
  // The current space is opened for writing after both points are in, so it is not held open
  // during the prompts.
  exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getActiveLayoutBTRId(), OdDbObject::kForWrite)
      ->appendEntity(section.get());
}

// Formats one entered value with the settings of each selected dimension and prints the result.
// The dimensions are opened for reading, and the value is not stored in them.
void exCustCmdtestFormatMeasurement(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select dimensions"), 0);
  double measurement = 1.0;
  try {
    measurement = cmd.io->getReal(OdString(u"Enter measurement <1.0>"), 0, 1.0);
  } catch (const OdEdEmptyInput&) {
    // Empty input arrives as an exception and stands for the 1.0 offered in the prompt. Other
    // exceptions are not caught here and end the command.
    measurement = 1.0;
  }
  // The text of the last dimension stays for the objects after it.
  OdString formatted;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    OdDbObjectPtr object = it->objectId().openObject(OdDbObject::kForRead);
    OdDbDimensionPtr dimension = OdDbDimension::castFrom(object.get());
    if (!dimension.isNull()) {
      OdDbDimensionRecomputePEPtr recompute = OdDbDimensionRecomputePE::castFrom(dimension.get());
      // Without the recompute extension the string keeps its earlier value. The dimension's own
      // text is passed along, so the formatting can take it into account.
      if (!recompute.isNull())
        recompute->formatMeasurement(dimension.get(), formatted, measurement, dimension->dimensionText());
    }
    // A line is printed for each selected object, even one that is not a dimension. Before the
    // first dimension has been formatted, the text between the quotes is empty.
    OdString line;
    line.format(u"\n%ls string is \"%ls\" ", odDbObjectToStr(dimension.get()).c_str(), formatted.c_str());
    cmd.io->putString(line);
  }
  OdDbSelectionSetPtr last = cmd.io->select(OdString(), 0);
  if (!last.isNull()) last->clear();
}
