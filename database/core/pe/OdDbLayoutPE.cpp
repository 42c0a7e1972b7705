// The layout adapter, the current layout and the switch between layouts.
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/layouts/OdDbLayoutManager.h"
#include "database/core/pe/OdDbDatabasePE.h"

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbRepairLayouts.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "geometry/OdGePoint3d.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

namespace {
// Shared by all layouts and stateless, like the database and layer adapters. Its address is what
// the detaching call compares against.
OdStaticRxObject<OdDbBaseLayoutPEImpl> s_layoutPE;

// ---- arguments -------------------------------------------------------------------------------

OdDbLayoutPtr layoutArgument(const OdRxObject* object)
{
  // Unlike the layer adapter, a null layout is an error here, so the one-line getters below can
  // use the result without a test.
  if (!object) throw OdError(eNullObjectPointer);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(object);
  if (layout.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLayout::desc());
  return layout;
}

OdDbDatabasePtr layoutDatabaseArgument(const OdRxObject* object)
{
  // The database counterpart, which reports null with eNoDatabase. It serves the entry points that
  // take a plain OdRxObject; those that take an OdDbDatabase test the pointer themselves.
  if (!object) throw OdError(eNoDatabase);
  OdDbDatabasePtr database = OdDbDatabase::castFrom(object);
  if (database.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDatabase::desc());
  return database;
}

OdSmartPtr<OdDbBlockTableRecord> openBlock(const OdDbObjectId& id)
{
  // Raises for an id that does not open, so callers with an optional block must test the id first,
  // as activateSpaceLayout does.
  OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForRead);
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::castFrom(object.get());
  if (block.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
  return block;
}

// True when the layout's block holds a viewport kept as a proxy (read from a file while the
// viewport does not file its fields): the layout has its viewports, only not as objects of
// their class.
bool holdsKeptViewport(const OdDbLayout* layout)
{
  OdDbObjectPtr object = layout->getBlockTableRecordId().openObject(OdDbObject::kForRead);
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::castFrom(object.get());
  // A block that cannot be opened counts as holding no kept viewport.
  if (block.isNull()) return false;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr entity = it->objectId().openObject(OdDbObject::kForRead);
    const OdProxyStuff* data = entity.isNull() ? nullptr : OdDbObjectImpl::getImpl(entity.get())->proxyStuff();
    // A proxy remembers the class it was read as. Comparing that class with the viewport's finds
    // entities that getViewportArray, which looks for real viewports, does not report.
    if (data && data->m_pOriginalClass.get() == OdDbViewport::desc()) return true;
  }
  return false;
}

// The layout's values that belong to the header of the current paper space. A layout without
// viewports first gets its default page set-up and its overall viewport, sized from the
// paper-space limits (or the paper) with a small border.
void applyPaperLayout(OdDbDatabase* database, OdDbLayout* layout)
{
  // These three values go to the header on both branches below. The limits differ: they are copied
  // only when the layout already has its viewports.
  database->setPSLTSCALE(layout->getPsLtScale());
  database->setPLIMCHECK(layout->getLimCheck());
  database->setPINSBASE(layout->getInsBase());
  OdArray<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  // A replayed undo must not create an overall viewport, since that would add a new change in the
  // middle of restoring old ones. Kept proxies count as viewports too, otherwise a second overall
  // viewport would be appended beside them.
  if (!viewports.isEmpty() || OdDbAccess::isReplayingUndo(database) || holdsKeptViewport(layout)) {
    database->setPLIMMIN(layout->getLimMin());
    database->setPLIMMAX(layout->getLimMax());
  } else {
    // The caller may hand in a layout opened only for read, as odDbSetCurrentLayout does, and the
    // page set-up and the viewport lists below are written to it.
    layout->upgradeOpen();
    // Must come before the paper size is read below, because a layout that has never been set up
    // gets its paper from this call.
    odDbInitLayoutPageSetup(layout, database);
    OdDbLayoutImpl* impl = implOf(layout);
    const OdGePoint2d min = database->getPLIMMIN(), max = database->getPLIMMAX();
    double width = max.x - min.x, height = max.y - min.y;
    // If either side of the limits is flat, both sides are taken from the paper. Limits (0,0) to
    // (0,0) with paper of 297 by 210 give a centre of (148.5, 105), a viewport width of 297 *
    // 1.058 = 314.226 and a height of 222.18.
    if (std::fabs(width) <= 1e-10 || std::fabs(height) <= 1e-10) {
      width = impl->m_paperWidth;
      height = impl->m_paperHeight;
    }
    const OdGePoint2d centre(min.x + width / 2, min.y + height / 2);
    OdDbViewportPtr overall = OdDbViewport::createObject();
    overall->setCenterPoint(OdGePoint3d(centre.x, centre.y, 0.0));
    // View centre and paper centre coincide and the view height equals the viewport height, so the
    // overall viewport shows the paper at 1:1 without a shift.
    overall->setViewCenter(centre);
    overall->setWidth(width * 1.058);
    overall->setHeight(height * 1.058);
    overall->setViewHeight(height * 1.058);
    OdDbObjectPtr object = layout->getBlockTableRecordId().openObjectOrThrow(OdDbObject::kForWrite);
    OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::castFrom(object.get());
    if (block.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
    // The viewport gets its id only when the block takes it in, so the layout's lists can be
    // filled only after this step.
    const OdDbObjectId id = block->appendEntity(overall.get());
    // Both lists are emptied first so that they hold the new id exactly once, whatever they
    // contained before. Being the first entry makes it the overall viewport of this layout.
    impl->m_viewports.clear();
    impl->m_viewports.append(id);
    impl->m_activation.clear();
    impl->m_activation.append(id);
  }
  database->setPEXTMIN(layout->getExtMin());
  database->setPEXTMAX(layout->getExtMax());
}

// Stores TILEMODE with the generic and the variable's own notices before and after.
void switchTileMode(OdDbDatabase* database, bool tileMode)
{
  // With the value unchanged no notices go out, so moving from one paper layout to another fires
  // none for TILEMODE.
  if (database->getTILEMODE() == tileMode) return;
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  const OdString name(OD_T("TILEMODE"));
  // The order is nested by time, not by kind: both "will change" notices are sent while the old
  // value still stands, both "changed" notices after the new one is stored.
  impl->fireHeaderVarWillChange(database, name);
  impl->fireWillChangeTILEMODE(database);
  impl->setTILEMODE(tileMode);
  impl->fireHeaderVarChanged(database, name);
  impl->fireChangedTILEMODE(database);
}

// TILEMODE changes through the layouts: the layout of the space block becomes current. A
// drawing without that space block, or whose block has no layout, switches the variable
// alone, as a drawing without layouts does.
void activateSpaceLayout(OdDbDatabase* database, const OdDbObjectId& blockRecordId)
{
  // Installed as a hook by odDbLayoutExtensionInit, so a change of TILEMODE requested elsewhere
  // ends in the same switch as a change of layout.
  OdDbObjectId layoutId;
  if (!blockRecordId.isNull()) {
    OdSmartPtr<OdDbBlockTableRecord> block = openBlock(blockRecordId);
    layoutId = block->getLayoutId();
  }
  if (layoutId.isNull()) {
    // With no block given the variable is simply toggled; with a block that has no layout, it
    // becomes true exactly when the block is model space.
    switchTileMode(database, blockRecordId.isNull() ? !database->getTILEMODE()
                                                    : blockRecordId == database->getModelSpaceId());
    return;
  }
  odDbSetCurrentLayout(database, layoutId);
}
}  // namespace

// ---- the layout adapter ----------------------------------------------------------------------

OdString OdDbBaseLayoutPEImpl::getName(OdRxObject* layout) const { return layoutArgument(layout)->getLayoutName(); }
bool OdDbBaseLayoutPEImpl::isModelLayout(OdRxObject* layout) const { return layoutArgument(layout)->modelType(); }
bool OdDbBaseLayoutPEImpl::printLineweights(OdRxObject* layout) const
{
  return layoutArgument(layout)->printLineweights();
}
bool OdDbBaseLayoutPEImpl::showPlotStyles(OdRxObject* layout) const { return layoutArgument(layout)->showPlotStyles(); }
OdString OdDbBaseLayoutPEImpl::paperName(OdRxObject* layout) const
{
  return layoutArgument(layout)->getCanonicalMediaName();
}
void OdDbBaseLayoutPEImpl::getPaperSize(OdRxObject* layout, double& width, double& height) const
{
  layoutArgument(layout)->getPlotPaperSize(width, height);
}
int OdDbBaseLayoutPEImpl::plotRotation(OdRxObject* layout) const { return layoutArgument(layout)->plotRotation(); }
double OdDbBaseLayoutPEImpl::topMargin(OdRxObject* layout) const { return layoutArgument(layout)->getTopMargin(); }
double OdDbBaseLayoutPEImpl::rightMargin(OdRxObject* layout) const { return layoutArgument(layout)->getRightMargin(); }
double OdDbBaseLayoutPEImpl::bottomMargin(OdRxObject* layout) const { return layoutArgument(layout)->getBottomMargin(); }
double OdDbBaseLayoutPEImpl::leftMargin(OdRxObject* layout) const { return layoutArgument(layout)->getLeftMargin(); }

// ---- the current layout ----------------------------------------------------------------------

OdDbObjectId odDbCurrentLayoutId(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  // The current layout is not stored anywhere of its own: it follows from TILEMODE and from the
  // block that is the paper-space record. Code that changes either of them changes the answer of
  // this function.
  const OdDbObjectId blockId = database->getTILEMODE() ? database->getModelSpaceId() : database->getPaperSpaceId();
  return openBlock(blockId)->getLayoutId();
}

OdRxObjectPtr odDbCurrentLayout(OdRxObject* database)
{
  OdDbDatabasePtr db = layoutDatabaseArgument(database);
  const OdDbObjectId id = odDbCurrentLayoutId(db.get());
  // A space block without a layout is a legal state (see activateSpaceLayout), so null is returned
  // instead of an error.
  if (id.isNull()) return OdRxObjectPtr();
  OdDbObjectPtr layout = id.openObject(OdDbObject::kForRead);
  return OdRxObjectPtr(layout.get());
}

void odDbSetCurrentLayout(OdRxObject* database, const OdString& name)
{
  OdDbDatabasePtr db = layoutDatabaseArgument(database);
  const OdDbObjectId dictionaryId = db->getLayoutDictionaryId(true);
  OdDbObjectPtr object = dictionaryId.openObject(OdDbObject::kForRead);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object.get());
  // A missing dictionary and an unknown name both end as a null id and raise the same error below.
  const OdDbObjectId layoutId = dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(name);
  // The dictionary is closed before the switch, so it is not held open while the blocks, the
  // header and the layout are changed.
  dictionary.release();
  if (layoutId.isNull()) throw OdError(eSettingActiveLayoutFailed);
  odDbSetCurrentLayout(db.get(), layoutId);
}

void odDbSetCurrentLayout(OdDbDatabase* database, const OdDbObjectId& layoutId)
{
  if (!database) throw OdError(eNoDatabase);
  const OdDbObjectId previous = odDbCurrentLayoutId(database);
  // Choosing the layout that is already current does nothing at all: no undo record, no header
  // update and no notice to the layout manager.
  if (layoutId == previous) return;
  OdDbObjectPtr object = layoutId.openObjectOrThrow(OdDbObject::kForRead);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(object.get());
  if (layout.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbLayout::desc());
  const OdDbObjectId block = layout->getBlockTableRecordId();
  // A layout is the model layout when its block is model space. This alone decides the new
  // TILEMODE, independent of the layout's name or flags.
  const bool tileMode = block == database->getModelSpaceId();
  if (!tileMode && block != database->getPaperSpaceId()) {
    // Another paper layout: its block becomes the paper-space record, the old one takes its
    // place among the ordinary blocks.
    OdSmartPtr<OdDbBlockTable> table = odDbOpenAs<OdDbBlockTable>(database->getBlockTableId(), OdDbObject::kForWrite);
    // Must precede applyPaperLayout, which fills the header of the current paper space, and the
    // TILEMODE switch, whose listeners may already ask for the current layout and get it through
    // the paper-space block.
    odDbSwapPaperSpaceBlock(table.get(), block);
  }

  // The previous layout was read before the swap. Asking for it now would give the block that has
  // just taken over as paper space.
  undoRecordLayoutSwitch(database, previous, OdDbObjectId());
  switchTileMode(database, tileMode);
  // Model space keeps its own limits and extents, so these header values are loaded only for a
  // paper layout.
  if (!tileMode) applyPaperLayout(database, layout.get());
  // The switch is announced once it is complete.
  if (OdDbLayoutManager* manager = odDbLayoutManagerOf(database)) {
    const OdString name = layout->getLayoutName();
    manager->notify([&](OdDbLayoutManagerReactor* r) { r->layoutSwitched(name, layoutId); });
  }
}

void odDbApplyPaperLayout(OdDbDatabase* database, OdDbLayout* layout)
{
  if (!database || !layout) throw OdError(eNullObjectPointer);
  // Refreshes the header from a layout without switching to it: TILEMODE, the undo record and the
  // layout manager are not involved.
  applyPaperLayout(database, layout);
}

// ---- the paper of a plot ---------------------------------------------------------------------

namespace
{
// Paper data comes in millimetres, devices count in points, 72 to the inch of 25.4 mm.
const double kPointsPerMm = 72.0 / 25.4;
// The conversion cuts off the fraction instead of rounding: 297 mm is 841.89 points and gives 841.
// Negative values are cut towards zero.
OdInt32 toPoints(double millimetres) { return OdInt32(millimetres * kPointsPerMm); }
}  // namespace

OdDbPlotPaper odDbPlotPaper(const OdDbPlotSettings* settings)
{
  if (!settings) throw OdError(eNullObjectPointer);
  OdDbPlotPaper paper;
  double left = 0, bottom = 0, right = 0, top = 0, width = 0, height = 0;
  settings->getPlotPaperMargins(left, bottom, right, top);
  settings->getPlotPaperSize(width, height);
  settings->getPlotOrigin(paper.originX, paper.originY);
  const OdGePoint2d image = settings->getPaperImageOrigin();
  paper.imageOriginX = image.x;
  paper.imageOriginY = image.y;
  // For scale to fit, the scale read further down is only provisional: odDbPlotRectangles replaces
  // it once the size of the plotted field is known.
  paper.scaleToFit = settings->useStandardScale() && settings->stdScaleType() == 0;
  paper.centered = settings->plotCentered();
  paper.metric = settings->plotPaperUnits() != OdDbPlotSettings::kInches;
  paper.plotType = settings->plotType();
  paper.rotation = settings->plotRotation();
  // Rotations 1 and 3 turn the paper by a quarter, so the sides trade places. Margins left 5,
  // bottom 10, right 15, top 20 become left 20, bottom 5, right 10, top 15, and a sheet of 210 by
  // 297 becomes 297 by 210. Rotations 2 and 3 also reverse the anchoring, which odDbPlotRectangles
  // handles.
  if (paper.rotation == 1 || paper.rotation == 3) {
    const double oldTop = top;
    top = right;
    right = bottom;
    bottom = left;
    left = oldTop;
    std::swap(width, height);
    std::swap(paper.originX, paper.originY);
  }
  if (settings->useStandardScale()) {
    settings->getStdScale(paper.scale);
  } else {
    double numerator = 1, denominator = 1;
    settings->getCustomPrintScale(numerator, denominator);
    // A custom scale is paper units per drawing unit: 1 to 2 gives 0.5, so a field of 400 fills
    // 200 mm of paper.
    paper.scale = numerator / denominator;
  }
  paper.printableLeft = left;
  paper.printableBottom = bottom;
  // Computed after the turn, with the margins in their new places. In the example above: 297 - 10
  // - 20 = 267 wide and 210 - 15 - 5 = 190 high.
  paper.printableWidth = width - right - left;
  paper.printableHeight = height - top - bottom;
  // The structure mixes units on purpose: printable area and origins stay in millimetres, while
  // paper size and margins are in points. They remain fractional until the rectangles are formed.
  paper.paperWidth = width * kPointsPerMm;
  paper.paperHeight = height * kPointsPerMm;
  paper.leftMargin = left * kPointsPerMm;
  paper.rightMargin = right * kPointsPerMm;
  paper.topMargin = top * kPointsPerMm;
  paper.bottomMargin = bottom * kPointsPerMm;
  return paper;
}

void odDbPlotLayoutField(OdDbPlotPaper& paper, double& fieldWidth, double& fieldHeight, OdGePoint3d& target)
{
  const double scale = paper.scale;
  // The inverse of plotting: the field is what the printable area covers at this scale. A
  // printable width of 200 at scale 0.5 gives a field of 400. The scale must not be zero.
  fieldWidth = paper.printableWidth / scale;
  fieldHeight = paper.printableHeight / scale;
  // The target is the middle of the field, moved back by the origins. The plot origin is in paper
  // millimetres and is divided by the scale first: with field width 400, image origin 0 and plot
  // origin 10 at scale 0.5, x is 200 - 0 - 20 = 180.
  target = OdGePoint3d(fieldWidth / 2 - paper.imageOriginX - paper.originX / scale,
                       fieldHeight / 2 - paper.imageOriginY - paper.originY / scale, 0.0);
  // The result is expected in the layout's own units, so inches are formed last, after the sums in
  // millimetres.
  if (!paper.metric) {
    fieldWidth /= 25.4;
    fieldHeight /= 25.4;
    target.x /= 25.4;
    target.y /= 25.4;
  }
  // The origins are now contained in the target. Left in place, odDbPlotRectangles would shift the
  // plot a second time; likewise the scale must not be fitted anew nor the field centred.
  paper.originX = paper.originY = paper.imageOriginX = paper.imageOriginY = 0;
  paper.scaleToFit = paper.centered = false;
}

void odDbPlotRectangles(OdDbPlotPaper& paper, double fieldWidth, double fieldHeight, OdDbPlotRect& clip,
                        OdDbPlotRect& device)
{
  // Brings the field back to millimetres, the counterpart of the division in odDbPlotLayoutField.
  const double width = paper.metric ? fieldWidth : fieldWidth * 25.4;
  const double height = paper.metric ? fieldHeight : fieldHeight * 25.4;
  // The smaller ratio makes the field fit in both directions: a printable area of 277 by 190 and a
  // field of 100 by 100 give min(1.9, 2.77) = 1.9. An empty field keeps the scale it came with.
  // The caller sees the new scale in paper.
  if (paper.scaleToFit && width > 0 && height > 0)
    paper.scale = std::min(paper.printableHeight / height, paper.printableWidth / width);
  double offsetX = paper.originX, offsetY = paper.originY;
  if (paper.centered) {
    // Centring overrides the plot origin. Continuing the numbers above, offsetX is (277 - 190) / 2
    // = 43.5 and offsetY is 0.
    offsetX = (paper.printableWidth - paper.scale * width) / 2;
    offsetY = (paper.printableHeight - paper.scale * height) / 2;
  }
  const bool turned = paper.rotation == 2 || paper.rotation == 3;
  if (turned) {
    // For rotations 2 and 3 the plot is anchored at the upper right corner, so an offset that
    // moves inwards has the opposite sign.
    offsetX = -offsetX;
    offsetY = -offsetY;
  }
  // Starts with the whole printable area, which is also the final clip for plot type 5. Other
  // types can only narrow it.
  clip.xMin = OdInt32(paper.leftMargin);
  clip.yMin = OdInt32(paper.bottomMargin);
  clip.xMax = OdInt32(paper.paperWidth - paper.rightMargin);
  clip.yMax = OdInt32(paper.paperHeight - paper.topMargin);
  if (paper.plotType != 5) {
    // The part of the paper that the scaled field covers, from the anchoring corner.
    const double fieldW = paper.scale * width, fieldH = paper.scale * height;
    double x0 = paper.printableLeft + offsetX, y0 = paper.printableBottom + offsetY;
    if (turned) {
      // The field hangs from the opposite corner, so its size is subtracted to get the lower left
      // one. With a left margin of 10 the centred example gives 10 + 277 - 43.5 - 190 = 53.5, the
      // same as 10 + 43.5 unturned.
      x0 = paper.printableLeft + paper.printableWidth + offsetX - fieldW;
      y0 = paper.printableBottom + paper.printableHeight + offsetY - fieldH;
    }
    // The intersection with the printable area. In the example x runs from 53.5 mm to 243.5 mm,
    // that is from 151 to 690 points.
    clip.xMin = std::max(clip.xMin, toPoints(x0));
    clip.yMin = std::max(clip.yMin, toPoints(y0));
    clip.xMax = std::min(clip.xMax, toPoints(x0 + fieldW));
    clip.yMax = std::min(clip.yMax, toPoints(y0 + fieldH));
  }
  // The device rectangle is the full printable area moved by the offset, not the size of the
  // field, and it is not clipped to the paper.
  const OdInt32 left = toPoints(paper.printableLeft + offsetX);
  const OdInt32 bottom = toPoints(paper.printableBottom + offsetY);
  const OdInt32 right = toPoints(paper.printableLeft + paper.printableWidth + offsetX);
  const OdInt32 top = toPoints(paper.printableBottom + paper.printableHeight + offsetY);
  // The turned case passes the right and top edges first, so the rectangle runs backwards in both
  // directions. This order carries the half turn to the user of the rectangle and must not be
  // normalised.
  if (turned) device = OdDbPlotRect{right, top, left, bottom};
  else device = OdDbPlotRect{left, bottom, right, top};
}

namespace {
// R14 and older files keep no layouts, and a file may keep a layout whose block does not
// link back to it.
void updateLoadedLayouts(OdDbDatabase* database) { odDbRepairLayouts(database, false); }
}  // namespace

// ---- registration ----------------------------------------------------------------------------

void odDbLayoutExtensionInit()
{
  // The hooks are set before the test below, so they are in place on either path. Setting them
  // again on the way back from odDbProtocolExtensionsInit changes nothing.
  odDbSetLayoutActivation(activateSpaceLayout);
  odDbSetLayoutsUpdate(updateLoadedLayouts);
  // The extension classes are registered by the database's extensions, which come back here.
  if (!OdDbBaseLayoutPE::desc()) {
    // That function registers the protocol classes and calls this one again, which then finds the
    // descriptor and attaches the adapter; the return avoids attaching it twice.
    odDbProtocolExtensionsInit();
    return;
  }
  odDbAttachProtocolExtension(OdDbLayout::desc(), OdDbBaseLayoutPE::desc(), &s_layoutPE);
}

void odDbLayoutExtensionUninit()
{
  // The hooks are taken back first, so the core no longer calls into this module once its
  // extension is being removed.
  odDbSetLayoutActivation(nullptr);
  odDbSetLayoutsUpdate(nullptr);
  odDbDetachProtocolExtension(OdDbLayout::desc(), OdDbBaseLayoutPE::desc(), &s_layoutPE);
}
