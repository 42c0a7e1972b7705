// The PDF export driver: option checks, page set-ups, the document skeleton, one page per
// layout, and the result codes with their texts.
#include "export/pdf/PdfExportImpl.h"

#include <cstring>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/objects/OdDbObjectId.h"
#include "export/2d/Od2dBitmapDevice.h"
#include "export/pdf/PDF2dExportDevice.h"
#include "export/pdf/PdfImages.h"
#include "export/pdf/PdfTextMeasures.h"
#include "graphics/gi/OdGiDrawBudget.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdResult.h"
#include "runtime/color/OdColorPalette.h"

using namespace RI_ZAZ;

namespace {

// An inch is 25.4 mm and 72 points, so a millimetre is about 2.835 points.
const double kPointsPerMillimetre = 72.0 / 25.4;

// PDF readers refuse pages past 14400 units a side (200 inches) and a page under one point
// truncates to an empty MediaBox.
const double kLargestPagePoints = 14400.0;
// Both limits are compared after the conversion to points, never with millimetres.
const double kSmallestPagePoints = 1.0;

// Paper sizes in millimetres whose page size in points is stored rather than computed; each
// pair stands for itself and its turned form.
struct StandardPage
{
  // Paper in millimetres, page in points.
  double paperWidth, paperHeight, pageWidth, pageHeight;
};
// Stored sizes can differ from computed ones: 210 by 297 mm is stored as 595.91 by 842.75 points,
// where the plain factor gives 595.28 by 841.89. Changing an entry changes the page size of every
// export on that paper.
const StandardPage kStandardPages[] = {
    {841, 1189, 2383.6433818216, 3370.9807984329}, {594, 841, 1685.4903992165, 2383.6433818216},
    {420, 594, 1191.8216909108, 1685.4903992165},  {297, 420, 842.7451996082, 1191.8216909108},
    {210, 297, 595.9108454554, 842.7451996082},    {148, 210, 421.3725998041, 595.9108454554},
    {105, 148, 297.9554227277, 421.3725998041},    {74, 105, 210.6862999021, 297.9554227277},
    {52, 74, 148.9777113638, 210.6862999021},      {37, 52, 105.343149951, 148.9777113638},
    {26, 37, 74.4888556819, 105.343149951},        {1000, 1414, 2834.6456692913, 4008.794350034},
    {707, 1000, 2004.397175017, 2834.6456692913},  {500, 707, 1417.3228346457, 2004.397175017},
    {353, 500, 1002.1985875085, 1417.3228346457},  {250, 353, 708.6614173228, 1002.1985875085},
    {176, 250, 501.0992937542, 708.6614173228},    {125, 176, 354.3307086614, 501.0992937542},
    {88, 125, 250.5496468771, 354.3307086614},     {62, 88, 177.1653543307, 250.5496468771},
    {44, 62, 125.2748234386, 177.1653543307},      {31, 44, 88.5826771654, 125.2748234386},
    {917, 1297, 2599.3815397928, 3676.0806273572}, {648, 917, 1838.0403136786, 2599.3815397928},
    {458, 648, 1299.6907698964, 1838.0403136786},  {324, 458, 919.0201568393, 1299.6907698964},
    {229, 324, 649.8453849482, 919.0201568393},    {162, 229, 459.5100784196, 649.8453849482},
    {114, 162, 324.9226924741, 459.5100784196},    {81, 114, 229.7550392098, 324.9226924741},
    {57, 81, 162.461346237, 229.7550392098},       {40, 57, 114.8775196049, 162.461346237},
    {28, 40, 81.2306731185, 114.8775196049},       {1090, 1542, 3091.2030217283, 4371.6212373768},
    {771, 1090, 2185.8106186884, 3091.2030217283}, {545, 771, 1545.6015108641, 2185.8106186884},
    {385, 545, 1092.9053093442, 1545.6015108641},  {272, 385, 772.8007554321, 1092.9053093442},
    {192, 272, 546.4526546721, 772.8007554321},    {136, 192, 386.400377716, 546.4526546721},
    {96, 136, 273.2263273361, 386.400377716},      {68, 96, 193.200188858, 273.2263273361},
    {48, 68, 136.613163668, 193.200188858},        {34, 48, 96.600094429, 136.613163668},
    {220, 110, 623.6220472441, 311.811023622},     {162, 162, 459.5100784196, 459.5100784196},
    {279.4, 431.8, 792, 1224},                     {215.9, 355.6, 612, 1008},
    {215.9, 279.4, 612, 792}};

// The stored page size of a paper in millimetres (exact comparison), or false.
bool findStandardPage(double width, double height, double& pageWidth, double& pageHeight)
{
  // The first match wins. A turned paper gets its page sizes swapped too: 297 by 210 gives 842.75
  // by 595.91. A paper off by a fraction of a millimetre matches nothing and is scaled by the
  // plain factor.
  for (const StandardPage& entry : kStandardPages) {
    if (width == entry.paperWidth && height == entry.paperHeight) {
      pageWidth = entry.pageWidth, pageHeight = entry.pageHeight;
      return true;
    }
    if (width == entry.paperHeight && height == entry.paperWidth) {
      pageWidth = entry.pageHeight, pageHeight = entry.pageWidth;
      return true;
    }
  }
  return false;
}

// Millimetres to points; a standard paper gets its stored page size.
void convertToPoints(PdfPageSetup& setup)
{
  // To be called once per set-up, since a second call would scale the points again.
  double pageWidth = 0.0, pageHeight = 0.0;
  // The lookup has to come before the scaling, because the table is keyed by millimetres.
  const bool standard = findStandardPage(setup.paperWidth(), setup.paperHeight(), pageWidth, pageHeight);
  setup.scale(kPointsPerMillimetre);
  // Only the paper size is replaced; the margins keep their scaled values.
  if (standard)
    setup.set(pageWidth, pageHeight, setup.leftMargin(), setup.rightMargin(), setup.topMargin(), setup.bottomMargin());
}

// Expects points. Written as conditions that must hold, so a size that is not a number fails them
// and is refused.
bool pageSizeUsable(const PdfPageSetup& setup)
{
  const double w = setup.paperWidth(), h = setup.paperHeight();
  return w >= kSmallestPagePoints && h >= kSmallestPagePoints && w <= kLargestPagePoints && h <= kLargestPagePoints;
}

// Fetches the protocol extension through which a drawing object is read or changed. The object
// must not be null; one without the extension raises an error, so callers use the result without
// testing it.
template <class PE>
OdSmartPtr<PE> extensionOf(OdRxObject* object)
{
  // Attaching takes over the reference that queryProtocol hands out instead of adding another.
  OdRxObjectPtr pe(object->queryProtocol(PE::desc()), kOdRxObjAttach);
  if (pe.isNull()) throw OdError_NotThatKindOfClass(object->isA(), PE::desc());
  return OdSmartPtr<PE>(static_cast<PE*>(pe.get()));
}

}  // namespace

CPdfExportImpl::CPdfExportImpl()
{
  // The palette stays zeroed when the caller brings its own; otherwise initialize fills it.
  std::memset(m_standardPalette, 0, sizeof(m_standardPalette));
}

CPdfExportImpl::~CPdfExportImpl() = default;

// Answers for the drawing as it was before the export, not as it is now: collectOffLayers has
// switched the listed layers on by the time pages are drawn. A layer that is not listed counts as
// on, and so does every layer when none were collected.
bool CPdfExportImpl::isLayerOn(const OdString& layerName) const
{
  for (const SwitchedLayer& layer : m_offLayers)
    if (layer.name == layerName) return false;
  return true;
}

// A layer that was merely off is listed too, so being found is not enough: the recorded frozen
// state decides.
bool CPdfExportImpl::wasFrozen(const OdString& layerName) const
{
  for (const SwitchedLayer& layer : m_offLayers)
    if (layer.name == layerName) return layer.wasFrozen;
  return false;
}

OdUInt32 CPdfExportImpl::pageSetupFromLayout(OdRxObject* layout, PdfPageSetup& setup) const
{
  OdDbBaseLayoutPEPtr pe = extensionOf<OdDbBaseLayoutPE>(layout);
  if (pe->paperName(layout).isEmpty()) return kPdfLayoutHasNoPaper;
  double width = 0.0, height = 0.0;
  pe->getPaperSize(layout, width, height);
  // The negated form also refuses a size that is not a number.
  if (!(width > 0.0) || !(height > 0.0)) return kPdfLayoutHasNoPaper;
  const double left = pe->leftMargin(layout), right = pe->rightMargin(layout);
  const double top = pe->topMargin(layout), bottom = pe->bottomMargin(layout);
  const int rotation = pe->plotRotation(layout);
  // A quarter turn either way swaps the paper's sides: 210 by 297 becomes 297 by 210, and each
  // margin moves to another side with it.
  if (rotation == 1 || rotation == 3)
    setup.set(height, width, bottom, top, left, right);
  else
    setup.set(width, height, left, right, bottom, top);
  return kPdfOk;
}

// Checks and completes a copy of the options, on which all later steps work. Every refusal comes
// before collectOffLayers, so an export refused here has not changed the drawing's layers. The
// first failed check decides the result.
OdUInt32 CPdfExportImpl::initialize(const PdfExportOptions& options)
{
  m_options = options;
  // The copy brings along whatever an earlier export gave back in the caller's options; the list
  // has to start empty.
  m_options.pagesOnStandIn.clear();
  if (!m_options.database) return kPdfDatabaseMissing;
  if (m_options.output.isNull()) return kPdfOutputStreamMissing;
  const OdUInt32 layerFlags = PdfExportOptions::exportLayers | PdfExportOptions::includeOffLayers;
  if (m_options.version == 14) {
    // Either layer flag is refused with version 14, even includeOffLayers alone, which version 15
    // would merely drop further down.
    if (m_options.flags & layerFlags) return kPdfLayersNeedVersion15;
  } else if (m_options.version != 15) {
    return kPdfVersionUnsupported;
  }
  if (!m_options.palette) {
    std::memcpy(m_standardPalette, odPaletteForBackground(m_options.background), sizeof(m_standardPalette));
    // From here on the palette is never null, and may point into this object, so it is valid only
    // as long as the driver lives.
    m_options.palette = m_standardPalette;
  }

  OdRxObject* database = m_options.database;
  OdDbBaseDatabasePEPtr dbPE = extensionOf<OdDbBaseDatabasePE>(database);
  OdRxObjectPtr current = dbPE->currentLayout(database);
  // The name serves twice: for pages that name no layout, and for undoDrawingChanges to return to.
  if (!current.isNull()) m_initialLayout = extensionOf<OdDbBaseLayoutPE>(current.get())->getName(current.get());
  if (m_options.pages.isEmpty()) {
    if (current.isNull()) return kPdfLayoutNotFound;
    PdfPage page;
    page.layout = m_initialLayout;
    // The result is not needed: a layout without paper leaves the set-up as constructed, and the
    // size check below judges it like any other.
    pageSetupFromLayout(current.get(), page.setup);
    m_options.pages.append(page);
  }
  // All names are resolved before any set-up is converted, so run can select each layout by name.
  for (PdfPage& page : m_options.pages) {
    if (page.layout.isEmpty()) {
      if (current.isNull()) return kPdfLayoutNotFound;
      page.layout = m_initialLayout;
    }
    if (dbPE->findLayoutNamed(database, page.layout).isNull()) return kPdfLayoutNotFound;
  }
  // Each page's set-up in points: its own, or that of its layout's plot settings, its own
  // standing in (the layout fitted to it) where those name no paper.
  for (PdfPage& page : m_options.pages) {
    if (page.placement != PdfPage::kFitted) {
      OdRxObjectPtr layout = dbPE->findLayoutNamed(database, page.layout);
      PdfPageSetup own = page.setup;  // kept where the layout's margins leave no room
      if (pageSetupFromLayout(layout.get(), own) == kPdfOk) {
        page.setup = own;
      } else {
        if (page.placement == PdfPage::kOwnPlotSettingsOnly) return kPdfLayoutHasNoPaper;
        // Marking the page as fitted makes drawLayout fit the extents instead of applying plot
        // settings that have no paper.
        page.placement = PdfPage::kFitted;
        m_options.pagesOnStandIn.append(page.layout);
      }
    }
    // Reached once by each page, whichever source its millimetres came from.
    convertToPoints(page.setup);
  }
  for (const PdfPage& page : m_options.pages)
    if (!pageSizeUsable(page.setup)) return kPdfPageSizeInvalid;

  // Without exported layers there is nothing to show a switched-off layer on, so the flag is
  // dropped rather than refused.
  if (!(m_options.flags & PdfExportOptions::exportLayers)) m_options.flags &= ~OdUInt32(PdfExportOptions::includeOffLayers);
  if (m_options.flags & PdfExportOptions::includeOffLayers) collectOffLayers();

  m_document.setCompressStreams(m_options.compressStreams != 0);
  // The same stream receives the finished file in write().
  m_document.setScratchStream(m_options.output.get());
  return kPdfOk;
}

// Switches on and thaws every hidden layer so that its entities are drawn, remembering what each
// was. isLayerOn and wasFrozen answer from this record, and undoDrawingChanges restores from it.
void CPdfExportImpl::collectOffLayers()
{
  m_offLayers.clear();
  OdRxObject* database = m_options.database;
  OdDbBaseDatabasePEPtr dbPE = extensionOf<OdDbBaseDatabasePE>(database);
  for (OdRxIteratorPtr it = dbPE->layersIterator(database); !it->atEnd(); it->advance()) {
    OdRxObjectPtr layer = it->currentObject();
    OdDbBaseLayerPEPtr pe = extensionOf<OdDbBaseLayerPE>(layer.get());
    // Both states are read before either is changed.
    const bool off = pe->isOff(layer.get()), frozen = pe->isFrozen(layer.get());
    if (!off && !frozen) continue;
    SwitchedLayer entry = {layer, pe->getName(layer.get()), off, frozen};
    // Recorded before the layer is touched: if a setter below throws, the undo still knows this
    // layer.
    m_offLayers.append(entry);
    if (off) pe->setIsOff(layer.get(), false);
    if (frozen) pe->setIsFrozen(layer.get(), false);
  }
}

// Puts layers and current layout back. The record and the flag are cleared on the way, so a second
// call finds nothing to do, and a call after an early refusal changes nothing.
void CPdfExportImpl::undoDrawingChanges()
{
  for (OdUInt32 i = 0; i < m_offLayers.length(); ++i) {
    SwitchedLayer& entry = m_offLayers[i];
    OdDbBaseLayerPEPtr pe = extensionOf<OdDbBaseLayerPE>(entry.layer.get());
    // Only states that were set are set again: a layer that was frozen but not off is frozen and
    // stays on.
    if (entry.wasOff) pe->setIsOff(entry.layer.get(), true);
    if (entry.wasFrozen) pe->setIsFrozen(entry.layer.get(), true);
  }
  m_offLayers.clear();
  if (m_layoutChanged && !m_initialLayout.isEmpty()) {
    m_layoutChanged = false;
    OdRxObject* database = m_options.database;
    extensionOf<OdDbBaseDatabasePE>(database)->setCurrentLayout(database, m_initialLayout);
  }
}

// Builds the document skeleton, then draws the pages in order. Must follow a successful
// initialize, which guarantees at least one page, sizes in points and a palette.
OdUInt32 CPdfExportImpl::run()
{
  // The drawing database answers no sheet views.
  if (m_options.sheetViews) throw OdError(eNotImplementedYet);
  const OdUInt32 pages = m_options.pages.length();
  OdArray<PdfPageSize> sizes;
  for (const PdfPage& page : m_options.pages) {
    PdfPageSize size;
    size.width = page.setup.paperWidth();
    size.height = page.setup.paperHeight();
    sizes.append(size);
  }
  // All pages are created up front, in the order of the options, so that kids[i] below is the page
  // of pages[i].
  createPages(m_document, sizes.getPtr(), pages);
  PdfDocumentTexts texts;
  texts.title = m_options.title, texts.author = m_options.author, texts.subject = m_options.subject;
  texts.keywords = m_options.keywords, texts.creator = m_options.creator, texts.producer = m_options.producer;
  createDocumentInformation(m_document, texts);
  PDFPageNodeDictionary* root = m_document.root()->pages();
  // The shared resources hang on the root of the page tree, from which the pages inherit them.
  root->setResources(createSharedResources(m_document, m_options.palette).get());
  // Cleared once for the whole file, not per page, and finished once after the last page.
  m_fontOptimizer.clear();
  m_type3Optimizer.clear();
  PDFArray* kids = root->kids();

  OdRxObject* database = m_options.database;
  OdDbBaseDatabasePEPtr dbPE = extensionOf<OdDbBaseDatabasePE>(database);
  for (OdUInt32 i = 0; i < pages; ++i) {
    // Set before the call, so that a switch that throws halfway is undone as well.
    m_layoutChanged = true;
    dbPE->setCurrentLayout(database, m_options.pages[i].layout);
    PDFPageDictionary* page = static_cast<PDFPageDictionary*>((*kids)[i].get());
    PDFContentStream* contents = page->contents();
    contents->deflateAsWritten();
    // Holds the current page's content only while that page is drawn; both ways out of drawLayout
    // reset it, so it never refers to an earlier page.
    m_content = contents;
    try {
      const OdUInt32 result = drawLayout(i);
      m_content = nullptr;
      if (result != kPdfOk) return result;
      // The page is drawn: its content's deflate ends here, not one per page open until the
      // file is written.
      contents->endContent();
    } catch (...) {
      m_content = nullptr;
      // The layout device of the failed page is let go before the error travels on to exportPdf.
      m_layoutDevice.release();
      throw;
    }
  }
  m_layoutDevice.release();
  m_fontOptimizer.finish();
  m_type3Optimizer.completeFonts();
  return kPdfOk;
}

// Lays out and draws the current layout, which run has just selected; the index only picks the
// page's options. Views are first placed on the page and then drawn, because the scale has to be
// settled before content is written.
OdUInt32 CPdfExportImpl::drawLayout(OdUInt32 index)
{
  OdRxObject* database = m_options.database;
  OdDbBaseDatabasePEPtr dbPE = extensionOf<OdDbBaseDatabasePE>(database);
  // A new device for each page gives each page its own drawing budget.
  OdSmartPtr<PDF2dExportDevice> device = OdRxObjectImpl<PDF2dExportDevice>::createObject();
  device->drawBudget().setLimits(m_options.maxPrimitives, m_options.maxReferences);
  device->setHlrSupported(m_options.hiddenLineRemoval != 0);
  device->eraseAllViews();
  device->attachExporter(this);
  OdDbDatabase* drawing = OdDbDatabase::castFrom(database).get();
  if (!drawing) throw OdError(eNotThatKindOfClass);
  OdSmartPtr<PdfExportContext> context = OdRxObjectImpl<PdfExportContext>::createObject();
  // Created with the first page and shared by the later ones.
  if (!m_textMeasures) m_textMeasures = std::make_shared<PdfTextMeasures>();
  context->setMeasures(m_textMeasures);
  context->setDatabase(drawing, false);
  context->setPlotGeneration(true);
  m_layoutDevice = odGsSetupActiveLayoutViews(device.get(), context.get());
  device->setBackgroundColor(m_options.background);
  device->setLogicalPalette(m_options.palette, 256);
  // Shaded views are rendered by the bitmap device into an image placed on the page; it is set
  // up only for a layout that has one.
  OdGsDevicePtr rasterLayout = od2dShadedLayoutDevice(m_layoutDevice.get(), context.get(), false);
  // Null when the layout has no shaded view. Otherwise it gets the same background and palette, so
  // that the image matches the page around it.
  if (!rasterLayout.isNull()) {
    rasterLayout->setBackgroundColor(m_options.background);
    rasterLayout->setLogicalPalette(m_options.palette, 256);
  }

  OdRxObjectPtr layout = dbPE->currentLayout(database);
  if (layout.isNull()) return kPdfOverallViewportInvalid;
  OdDbBaseLayoutPEPtr layoutPE = extensionOf<OdDbBaseLayoutPE>(layout.get());
  // Lineweights count hundredths of a millimetre and 2540 of those make 72 points, so a weight of
  // 25 becomes about 0.71 point. Applied only to a model layout that prints lineweights or shows
  // plot styles.
  if ((layoutPE->printLineweights(layout.get()) || layoutPE->showPlotStyles(layout.get())) &&
      layoutPE->isModelLayout(layout.get()) && m_layoutDevice->numViews() > 0)
    m_layoutDevice->viewAt(0)->setLineweightToDcScale(72.0 / 2540.0);

  const PdfPageSetup& page = m_options.pages[index].setup;
  const bool fitted = m_options.pages[index].placement == PdfPage::kFitted;
  try {
    // An entity left out while the extents are measured has reached the measure in part: the
    // page is laid out again without it.
    for (size_t pass = 0, before = m_leftOut.size(); pass < 4; ++pass, before = m_leftOut.size()) {
      if (fitted) {
        // The margins are cut to whole points: 210 by 297 mm with 10 mm margins gives x from 28 to
        // 567 and y from 28 to 814.
        const OdDbPlotRect rect = {OdInt32(page.leftMargin()), OdInt32(page.bottomMargin()),
                                   OdInt32(page.paperWidth() - page.rightMargin()),
                                   OdInt32(page.paperHeight() - page.topMargin())};
        const OdGsDeviceRect onPage(rect.xMin, rect.yMin, rect.xMax, rect.yMax);
        const bool exact = m_options.pages[index].exactExtents;
        dbPE->fitViewToDevice(onPage, m_layoutDevice.get(), database, exact);
        // The raster layout goes through the same fit, as its image has to land exactly where the
        // shaded view lies on the page.
        if (!rasterLayout.isNull()) dbPE->fitViewToDevice(onPage, rasterLayout.get(), database, exact);
      } else {
        // The layout's own plot settings: paper, margins, plot area, scale, centring and
        // rotation; the clip is the printable part of the paper that the plot covers.
        OdGsDeviceRect clip(0, 0, OdInt32(page.paperWidth()), OdInt32(page.paperHeight()));
        dbPE->applyPlotSetup(clip, m_layoutDevice.get(), database);
        device->setPrintableClip(clip);
        if (!rasterLayout.isNull()) {
          // A copy, because applyPlotSetup works on the rectangle it is given, and the clip
          // already handed to the device must stay as it is.
          OdGsDeviceRect rasterClip = clip;
          dbPE->applyPlotSetup(rasterClip, rasterLayout.get(), database);
        }
      }
      // The set spans all pages, so growth during this pass is what counts, not whether it is
      // empty. If the fourth pass still adds an entity, the page is drawn as that pass laid it
      // out.
      if (m_leftOut.size() == before) break;
    }
    device->setRasterDevice(rasterLayout.get());
  } catch (const OdError&) {
    // Reported as a viewport failure, so exportPdf does not turn this error into a kit error code.
    m_layoutDevice.release();
    return kPdfOverallViewportInvalid;
  }
  // The content sink is selected for the update alone and deselected on both ways out, before run
  // resets m_content.
  device->selectContentSink(true);
  try {
    m_layoutDevice->update();
  } catch (...) {
    device->selectContentSink(false);
    throw;
  }
  device->selectContentSink(false);
  // A page whose references multiply beyond the budget is refused whole rather than cut short.
  if (device->drawBudget().spent()) return kPdfDrawingBudgetSpent;
  return kPdfOk;
}

void CPdfExportImpl::noteLeftOut(OdDbStub* id, const OdString& reason)
{
  // An entity can fail in several layout passes, in drawing and on several pages, yet counts once.
  // A null id is one entry too, however often it comes.
  if (!m_leftOut.insert(id).second) return;
  if (m_leftOutReason.isEmpty()) m_leftOutReason = reason;
  // The list stops at ten handles while the count goes on: 25 failed entities give leftOut 25 and
  // ten handles.
  if (id && m_leftOutHandles.length() < 10) m_leftOutHandles.append(OdDbObjectId(id).getHandle().ascii());
}

void CPdfExportImpl::giveBackLeftOut(PdfExportOptions& options) const
{
  options.leftOut = OdUInt32(m_leftOut.size());
  options.leftOutHandles = m_leftOutHandles;
  options.leftOutReason = m_leftOutReason;
  options.glyphsLeftOut = m_glyphsLeftOut;
}

OdUInt32 CPdfExportImpl::write()
{
  PDFIStreamPtr out(new PDFIStream());
  out->setStream(m_options.output.get());
  // The version goes in as ten times the PDF version, 14 or 15, as initialize accepted it.
  m_document.exportTo(out.get(), OdUInt32(m_options.version));
  return kPdfOk;
}

// Runs the stages in order, each only if the one before succeeded, and turns every exception of
// theirs into a result code. The file is written only after all pages are drawn, so a page over
// its budget stops the export before write().
OdUInt32 exportPdf(PdfExportOptions& options)
{
  if (!options.database) return kPdfDatabaseMissing;
  OdUInt32 result = kPdfOk;
  {
    // The block ends the driver, with its document and devices, before the result is returned.
    CPdfExportImpl driver;
    try {
      result = driver.initialize(options);
      if (result == kPdfOk) result = driver.run();
      if (result == kPdfOk) result = driver.write();
      // Also reached when a stage returned a refusal, so the caller learns what was left out until
      // then; after an exception these fields keep the caller's values.
      driver.giveBackLeftOut(options);
      options.pagesOnStandIn = driver.options().pagesOnStandIn;
    } catch (const PdfException& e) {
      // The writer's own codes pass through unchanged.
      result = OdUInt32(e.code());
    } catch (const OdError& e) {
      // Only the low 16 bits are kept beside the kit bit: error 5 becomes 0x20005.
      result = (OdUInt32(e.code()) & 0xFFFF) | kPdfKitError;
      options.failure = e.description();
    } catch (...) {
      result = kPdfInternalError;
    }
    // What the export changed in the drawing (the current layout, layers switched on) is put
    // back on every path.
    try {
      driver.undoDrawingChanges();
    } catch (const OdError& e) {
      // A failed restore is reported only when the export itself succeeded; otherwise the first
      // error stands.
      if (result == kPdfOk) {
        result = (OdUInt32(e.code()) & 0xFFFF) | kPdfKitError;
        options.failure = e.description();
      }
    }
  }
  return result;
}

OdString pdfExportResultText(OdUInt32 code)
{
  // Indexed by the distance from kPdfInternalError, so the order must follow the enumeration:
  // 0x10005 takes entry 5, the null database.
  static const OdChar* const kOwnTexts[] = {u"Internal error.",
                                          u"Cannot convert SHX font to PDF font format.",
                                          u"Paper size or margins are invalid.",
                                          u"Output stream is uninit.",
                                          u"Database hasn't specified layout name.",
                                          u"Input parameter database is null.",
                                          u"Pdf version for output file is unsupported.",
                                          u"Number of Layouts are not equal to number of pages.",
                                          u"Cannot restore page parameters from layout.",
                                          u"Cannot restore font descriptor from font.",
                                          u"Layout overall viewport is invalid.",
                                          u"Cannot calculate view extents."};
  // Indexed by code minus one. The texts for 2, 3 and 4 match the results of
  // PDFToUnicodeCMap::setCodeMap.
  static const OdChar* const kWriterTexts[] = {u"Unknown exception in pdf export.", u"Array is empty.",
                                             u"Array must be sorted.", u"Element is duplicated."};
  const OdString undefined(u"Undefined error.");
  if (code == kPdfOk) return OdString(u"No error.");
  // Handled apart from the table because its text has the nesting limit formatted in.
  if (code == kPdfDrawingBudgetSpent) {
    OdString text;
    text.format(u"The page draws more primitives or nested references (blocks inside blocks, grid cells) "
                u"than its budget allows (MaxPrimitives, MaxReferences), or references nested more than %u "
                u"deep: not exported.",
                OdGiDrawBudget::kMaxNesting);
    return text;
  }
  if (code >= kPdfInternalError && code <= kPdfViewExtentsFailed)
    return OdString(kOwnTexts[code - kPdfInternalError]);
  if (code >= 1 && code <= 4) return OdString(kWriterTexts[code - 1]);
  if (code & kPdfKitError) {
    // Removing the kit bit gives back the error number: 0x20005 asks for the message of 5. A
    // missing or empty message falls through to the undefined text.
    const OdChar* text = odResultMessage(OdInt32(code & ~OdUInt32(kPdfKitError)));
    if (text && *text) return OdString(text);
  }
  return undefined;
}
