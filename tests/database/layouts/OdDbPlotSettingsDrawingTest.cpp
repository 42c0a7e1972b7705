// Plot settings inside a drawing: the plot configuration and style files as drawing dependencies
// (read from files, kept while the page setup lives, dropped on erase), the shaded plot carried
// through the round-trip xrecord of older releases, and whether a page setup plots wireframe.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbPlotSettingsImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryImpl.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdGiEdgeStyleImpl.h"
#include "database/objects/OdGiFaceStyleImpl.h"
#include "database/objects/render/OdDbRenderSettings.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/layouts/SampleDrawingTest.h"

// Builds page setups and layouts in a new drawing for each test, then checks that drawing or a
// copy saved and read back. The fields are set through the public setters, or written straight
// into the implementation object when a test must show that one particular call has the effect.
// The helpers that take a database work on the test's own drawing and on a reread copy alike.
// Pointers they return keep their object open, so tests close them by scope or release before a
// save, or where closing is itself the step under test. Round-trip records are compared through
// the names in their 102 items, and a missing record gives an empty list.
class PlotSettingsDrawingTest : public SampleDrawingTest
{
protected:
  void SetUp() override
  {
    SampleDrawingTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so the failure has to
    // be asked for here before a drawing is made.
    if (HasFatalFailure()) return;
    drawings.emplace_back(new RealDb(true));
    db = drawings.back()->db();
  }
  // The page setup comes back still open. A caller that saves the drawing, or tests what closing
  // does, has to let go of it first.
  OdDbPlotSettingsPtr addSetup(const char16_t* name)
  {
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(name);
    settings->addToPlotSettingsDict(db);
    return settings;
  }
  // Passing false asks for the dictionary without creating it, so a drawing without page setups
  // gives null. The setup is opened for write because a caller erases it.
  OdDbPlotSettingsPtr setupIn(OdDbDatabase* database, const char16_t* name)
  {
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::castFrom(database->getPlotSettingsDictionaryId(false).openObject().get());
    if (dictionary.isNull()) return OdDbPlotSettingsPtr();
    return OdDbPlotSettings::castFrom(dictionary->getAt(name).openObject(OdDbObject::kForWrite).get());
  }
  static bool has(OdDbDatabase* database, const char16_t* feature, const char16_t* file)
  {
    // Only the result code matters; the entry fetched is dropped.
    OdFileDependencyInfoPtr entry;
    return odDbFileDependencyManager(database)->getEntry(feature, file, entry, true) == eOk;
  }
  // The drawing saved and read back; null when either fails.
  OdDbDatabase* reread(int type, int version)
  {
    // The checks are EXPECT and not ASSERT because a fatal assertion can't be used in a function
    // that returns a value. Callers therefore assert that the pointer isn't null before they use
    // it.
    OdResult saving = eOk;
    const std::string bytes = saved(db, type, version, saving);
    EXPECT_EQ(eOk, saving);
    OdResult code = eOk;
    OdDbDatabase* back = read(bytes, code);
    EXPECT_EQ(eOk, code);
    return back;
  }
  // The 102 markers of the object's round-trip xrecord, in order.
  static std::vector<std::string> markers(const OdDbObject* object)
  {
    // An object without a record and one whose record has no 102 item both give an empty list, so
    // a test that must tell them apart also looks at the extension dictionary.
    std::vector<std::string> found;
    for (OdResBufPtr item = roundTrip(object); !item.isNull(); item = item->next())
      if (item->restype() == 102) found.push_back(OdAnsiString(item->getString(), 0).c_str());
    return found;
  }
  // The chain of the object's round-trip xrecord; null without one.
  static OdResBufPtr roundTrip(const OdDbObject* object)
  {
    if (object->extensionDictionary().isNull()) return OdResBufPtr();
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object->extensionDictionary().openObject().get());
    OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->getAt(OD_T("ACAD_XREC_ROUNDTRIP")).openObject().get());
    return xrecord.isNull() ? OdResBufPtr() : xrecord->rbChain();
  }
  // Builds a chain from pairs of group code and value. For code 102 the value picks the marker: 0
  // gives OTHER, anything else SHADEPLOT. Other codes store the value as a 16-bit integer. So
  // {{102, 0}, {70, 9}} becomes the marker OTHER followed by 9. An empty list gives null.
  static OdResBufPtr chainOf(std::initializer_list<std::pair<int, int>> items)
  {
    OdResBufPtr head, at;
    for (const auto& item : items) {
      OdResBufPtr next = OdResBuf::newRb(item.first);
      if (item.first == 102) next->setString(item.second == 0 ? OD_T("OTHER") : OD_T("SHADEPLOT"));
      else next->setInt16(OdInt16(item.second));
      // The first item becomes the head that is returned; each later one is linked behind the
      // current tail, which keeps the chain in list order.
      if (head.isNull()) head = next;
      else at->setNext(next.get());
      at = next;
    }
    return head;
  }
  // Gives null when the drawing has no layout dictionary. The layout is opened for write so that
  // tests can use its setters.
  OdDbLayoutPtr layoutIn(OdDbDatabase* database, const char16_t* name)
  {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(database->getLayoutDictionaryId(false).openObject().get());
    if (dictionary.isNull()) return OdDbLayoutPtr();
    return OdDbLayout::castFrom(dictionary->getAt(name).openObject(OdDbObject::kForWrite).get());
  }
  // A visual style in the drawing's visual style dictionary, so that files hold it.
  OdDbObjectId addFiledStyle(const char16_t* name)
  {
    OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    OdDbDictionaryPtr styles = OdDbDictionary::castFrom(named->getAt(OD_T("ACAD_VISUALSTYLE")).openObject(OdDbObject::kForWrite).get());
    // The dictionary is made only when the drawing has none, so styles already filed there stay.
    if (styles.isNull()) {
      styles = OdDbDictionary::createObject();
      named->setAt(OD_T("ACAD_VISUALSTYLE"), styles.get());
    }
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    style->setType(4);
    return styles->setAt(name, style.get());
  }
  // Unlike addFiledStyle, this puts the style in no dictionary, which is enough for tests that
  // never read it back from a file. It goes into the last drawing of the list, which has to be the
  // one db points to.
  OdDbObjectId addStyle(int type)
  {
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    style->setType(type);
    return drawings.back()->add(style.get());
  }
  OdDbDatabase* db = nullptr;
};

// The name counts as a configuration file only when it ends in .pc3, in either case. A bare "pc3"
// lacks the dot and "plot.pc3.bak" has the extension in the middle, so neither is registered. The
// names all differ, so an entry made by one case can't satisfy another.
TEST_F(PlotSettingsDrawingTest, ConfigurationFilesByName)
{
  struct Case
  {
    const char16_t* name;
    bool registered;
  };
  const Case cases[] = {{u"Plotter.PC3", true},   {u"DWF6 ePlot.pc3", true},       {u".pc3", true},
                        {u"pc3", false},          {u"Default Windows System Printer", false},
                        {u"none_device", false},  {u"plot.pc3.bak", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(OdAnsiString(c.name, 0).c_str());
    OdDbPlotSettingsPtr settings = addSetup(c.name);
    implOf(settings.get())->m_plotCfgName = c.name;
    implOf(settings.get())->updatePlotCfgDependency(db);
    EXPECT_EQ(c.registered, has(db, u"Acad:PlotConfig", c.name));
  }
}

TEST_F(PlotSettingsDrawingTest, FilesReadWithTheDrawingAreItsDependencies)
{
  {
    // The block closes the page setup before the first lookup. No dependency update was asked for,
    // so closing it registers nothing, and the entries found later come from reading the file.
    OdDbPlotSettingsPtr settings = addSetup(u"Sheet");
    implOf(settings.get())->m_plotCfgName = u"Office Plotter.pc3";
    implOf(settings.get())->m_currentStyleSheet = u"mono.ctb";
  }
  // Set directly, the names are no dependencies yet.
  EXPECT_FALSE(has(db, u"Acad:PlotConfig", u"Office Plotter.pc3"));
  const struct
  {
    int type, version;
  } saves[] = {{kDbSaveDwg, 23}, {kDbSaveDwg, 27}, {kDbSaveDxf, 23}, {kDbSaveDxf, 29}};
  for (const auto& save : saves) {
    SCOPED_TRACE(std::to_string(save.type) + " " + std::to_string(save.version));
    OdDbDatabase* back = reread(save.type, save.version);
    ASSERT_NE(nullptr, back);
    EXPECT_TRUE(has(back, u"Acad:PlotConfig", u"Office Plotter.pc3"));
    EXPECT_TRUE(has(back, u"Acad:PlotStyle", u"mono.ctb"));
    // Erasing the page setup takes its configuration file out.
    OdDbPlotSettingsPtr settings = setupIn(back, u"Sheet");
    ASSERT_FALSE(settings.isNull());
    ASSERT_EQ(eOk, settings->erase(true));
    // The entry has to be gone as soon as erase returns: the page setup is still open here.
    EXPECT_FALSE(has(back, u"Acad:PlotConfig", u"Office Plotter.pc3"));
  }
}

TEST_F(PlotSettingsDrawingTest, ClosingRegistersAConfigurationFileNamedOutsideTheDrawing)
{
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  settings->setPlotSettingsName(OD_T("Loose"));
  implOf(settings.get())->m_plotCfgName = u"Loose.pc3";
  // With no drawing to register in, the update has to wait. Joining the dictionary doesn't carry
  // it out, as the check before the release shows; closing the object does.
  implOf(settings.get())->updatePlotCfgDependency(nullptr);
  settings->addToPlotSettingsDict(db);
  EXPECT_FALSE(has(db, u"Acad:PlotConfig", u"Loose.pc3"));
  settings.release();
  EXPECT_TRUE(has(db, u"Acad:PlotConfig", u"Loose.pc3"));
}

// Calls prepareForSave directly, without writing a file, and reads from the markers which runs it
// left in the record. The order of the markers counts, because whole lists are compared.
TEST_F(PlotSettingsDrawingTest, ShadedPlotRunsBySaveRelease)
{
  const OdDbObjectId style = addStyle(4);
  const std::vector<std::string> values = {"SHADEPLOT", "SHADEPLOTRESLEVEL", "SHADEPLOTCUSTOMDPI"};
  std::vector<std::string> all = {"SHADEPLOTID"};
  // The id run comes first, then the three value runs, giving four markers in the full list.
  all.insert(all.end(), values.begin(), values.end());
  struct Case
  {
    int version;
    bool id;      // a visual style (mode 4, which differs from the default mode too)
    bool values;  // without the id: mode 2, custom resolution at 600 dpi
    bool roundTrip;
    std::vector<std::string> markers;
  };
  // Version 23 writes the three value runs with or without set values, and puts the id run first
  // when there is a style. Version 25 writes the id run alone, so custom values without a style
  // leave no marker. Versions 16 and 27 write nothing even with a style, and the last case gets
  // nothing because round-trip saving is off.
  const Case cases[] = {
      // R2000 writes the runs of a drawing of another release even at their defaults.
      {23, true, false, true, all},      {23, false, true, true, values},  {23, false, false, true, values},
      {25, true, false, true, {"SHADEPLOTID"}}, {25, false, true, true, {}}, {17, true, false, true, all},
      {21, false, true, true, values},   {16, true, false, true, {}},      {27, true, false, true, {}},
      {23, true, false, false, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " case " + std::to_string(n));
    // Each case gets a page setup of its own, from "Setup A" for case 0 to "Setup J" for case 9,
    // so no record left by an earlier case can show up in its markers.
    const std::u16string name = u"Setup " + std::u16string(1, char16_t(u'A' + n++));
    OdDbPlotSettingsPtr settings = addSetup(name.c_str());
    if (c.id) {
      ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kVisualStyle, style));
    }
    if (c.values) {
      ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kHidden));
      settings->setShadePlotResLevel(OdDbPlotSettings::kCustom);
      settings->setShadePlotCustomDPI(600);
    }
    // The host setting is changed only around the one call and then turned on again, so the case
    // that switches it off doesn't affect what follows.
    drawings.back()->host()->setSAVEROUNDTRIP(c.roundTrip);
    implOf(settings.get())->prepareForSave(settings.get(), 0, c.version);
    drawings.back()->host()->setSAVEROUNDTRIP(true);
    EXPECT_EQ(c.markers, markers(settings.get()));
  }
}

// A layout with mode 2 at a custom 600 dpi, the model layout with a visual style and a page
// setup with both saved to releases that lack the fields: each reads back with its values,
// without a round-trip record and without the extension dictionary made for it; the drawing
// saved is left as it was.
TEST_F(PlotSettingsDrawingTest, MadeShadedPlotComesBackFromOlderFiles)
{
  // The style is filed in the dictionary so that it is written to the file and the id can be
  // matched after reading.
  const OdDbObjectId style = addFiledStyle(u"Plotted shaded");
  {
    // The block closes the layouts and the page setup before the first save.
    OdDbLayoutPtr layout = layoutIn(db, u"Layout1");
    ASSERT_FALSE(layout.isNull());
    ASSERT_EQ(eOk, layout->setShadePlot(OdDbPlotSettings::kHidden));
    layout->setShadePlotResLevel(OdDbPlotSettings::kCustom);
    layout->setShadePlotCustomDPI(600);
    OdDbLayoutPtr model = layoutIn(db, u"Model");
    ASSERT_FALSE(model.isNull());
    ASSERT_EQ(eOk, model->setShadePlot(OdDbPlotSettings::kVisualStyle, style));
    OdDbPlotSettingsPtr settings = addSetup(u"Both");
    ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kVisualStyle, style));
    settings->setShadePlotResLevel(OdDbPlotSettings::kCustom);
    settings->setShadePlotCustomDPI(450);
  }
  struct Expected
  {
    const char16_t* name;
    bool layout;
    int mode, level, dpi;
    bool id;
  };
  // Mode 2 is kHidden, 4 is kVisualStyle, and level 5 is kCustom. The model layout was given only
  // a style, so its level 2 and 300 dpi are the defaults, which must also survive the trip.
  const Expected expected[] = {{u"Layout1", true, 2, 5, 600, false},
                               {u"Model", true, 4, 2, 300, true},
                               {u"Both", false, 4, 5, 450, true}};
  const struct
  {
    int type, version;
  } saves[] = {{kDbSaveDwg, 23}, {kDbSaveDwg, 25}, {kDbSaveDxf, 23}, {kDbSaveDxf, 25}, {kDbSaveDwg, 21}};
  for (const auto& save : saves) {
    SCOPED_TRACE(std::to_string(save.type) + " " + std::to_string(save.version));
    OdDbDatabase* back = reread(save.type, save.version);
    ASSERT_NE(nullptr, back);
    // The source drawing is checked again after each save, so a change made to it by a save shows
    // under that save's trace.
    for (OdDbDatabase* drawing : {db, back}) {
      for (const Expected& e : expected) {
        SCOPED_TRACE(OdAnsiString(e.name, 0).c_str() + std::string(drawing == db ? " saved" : " read back"));
        // A layout is a plot settings object too; the explicit conversion gives both branches the
        // same pointer type.
        OdDbPlotSettingsPtr settings = e.layout ? OdDbPlotSettingsPtr(layoutIn(drawing, e.name)) : setupIn(drawing, e.name);
        ASSERT_FALSE(settings.isNull());
        EXPECT_EQ(e.mode, settings->shadePlot());
        EXPECT_EQ(e.level, settings->shadePlotResLevel());
        EXPECT_EQ(e.dpi, settings->shadePlotCustomDPI());
        // Object ids belong to one drawing, so the style is compared by its handle, which the file
        // keeps. Zero stands for no style.
        EXPECT_EQ(e.id ? OdUInt64(style.getHandle()) : 0u,
                  settings->shadePlotId().isNull() ? 0u : OdUInt64(settings->shadePlotId().getHandle()));
        // No record is left and no dictionary; the drawing read keeps no id of a released one.
        EXPECT_TRUE(settings->extensionDictionary().isNull());
        if (drawing == back) {
          EXPECT_TRUE(OdDbObjectImpl::getImpl(settings.get())->m_extensionDictionary.isNull());
        }
      }
    }
  }
}

// What else a record holds stays in it, through a save and a read; the entry of an emptied
// record leaves its dictionary without a hole.
TEST_F(PlotSettingsDrawingTest, RecordKeepsItsOtherGroups)
{
  {
    OdDbLayoutPtr layout = layoutIn(db, u"Layout1");
    ASSERT_FALSE(layout.isNull());
    ASSERT_EQ(eOk, layout->setShadePlot(OdDbPlotSettings::kWireframe));
    // The record starts with a run that has nothing to do with the shaded plot: the marker OTHER
    // and the value 9.
    layout->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"))->setFromRbChain(chainOf({{102, 0}, {70, 9}}).get());
  }
  for (const auto& save : {std::make_pair(kDbSaveDwg, 23), std::make_pair(kDbSaveDxf, 23), std::make_pair(kDbSaveDwg, 29)}) {
    SCOPED_TRACE(std::to_string(save.first) + " " + std::to_string(save.second));
    OdDbDatabase* back = reread(save.first, save.second);
    ASSERT_NE(nullptr, back);
    for (OdDbDatabase* drawing : {db, back}) {
      OdDbLayoutPtr layout = layoutIn(drawing, u"Layout1");
      ASSERT_FALSE(layout.isNull());
      EXPECT_EQ(OdDbPlotSettings::kWireframe, layout->shadePlot());
      EXPECT_EQ((std::vector<std::string>{"OTHER"}), markers(layout.get()));
      // The head of the chain is the OTHER marker, so the item after it is the value.
      OdResBufPtr value = roundTrip(layout.get())->next();
      ASSERT_FALSE(value.isNull());
      EXPECT_EQ(9, value->getInt16());
    }
  }

  // Loading: the runs go into the fields, a run whose value has another code stays.
  OdDbPlotSettingsPtr settings = addSetup(u"Loaded");
  // The chain holds SHADEPLOT with 3, OTHER with 8, and then SHADEPLOTRESLEVEL followed by the
  // text "4" instead of an integer.
  OdResBufPtr chain = chainOf({{102, 1}, {70, 3}, {102, 0}, {70, 8}});
  OdResBufPtr broken = OdResBuf::newRb(102);
  broken->setString(OD_T("SHADEPLOTRESLEVEL"));
  OdResBufPtr text = OdResBuf::newRb(1);
  text->setString(OD_T("4"));
  OdResBuf::last(chain.get())->setNext(broken.get());
  broken->setNext(text.get());
  settings->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"))->setFromRbChain(chain.get());
  // Runs the loading step directly on the open page setup. The 3 becomes kRendered and its run
  // leaves the record. The text value isn't taken, so the level stays kNormal and that run
  // remains, along with OTHER.
  implOf(settings.get())->completeLoad(settings.get(), 0, 23);
  EXPECT_EQ(OdDbPlotSettings::kRendered, settings->shadePlot());
  EXPECT_EQ(OdDbPlotSettings::kNormal, settings->shadePlotResLevel());
  EXPECT_EQ((std::vector<std::string>{"OTHER", "SHADEPLOTRESLEVEL"}), markers(settings.get()));
  settings.release();

  // Read from a file, an emptied record goes from a dictionary that holds another entry,
  // leaving no hole in it.
  OdDbPlotSettingsPtr shared = addSetup(u"Shared");
  // A second entry keeps the extension dictionary alive once the round-trip record is removed, so
  // the state of the dictionary itself can be checked.
  shared->getOrCreateXrecord(OD_T("THUMBNAIL"))->setFromRbChain(chainOf({{70, 1}}).get());
  ASSERT_EQ(eOk, shared->setShadePlot(OdDbPlotSettings::kHidden));
  shared.release();
  for (const int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
    SCOPED_TRACE(type);
    OdDbDatabase* back = reread(type, 23);
    ASSERT_NE(nullptr, back);
    OdDbPlotSettingsPtr again = setupIn(back, u"Shared");
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ(OdDbPlotSettings::kHidden, again->shadePlot());
    OdDbDictionaryPtr extension = OdDbDictionary::castFrom(again->extensionDictionary().openObject().get());
    ASSERT_FALSE(extension.isNull());
    EXPECT_EQ(1u, extension->numEntries());
    EXPECT_TRUE(extension->has(OD_T("THUMBNAIL")));
    // The stored item list is measured as well as the entry count, since a slot left by the
    // removed record would show in its length.
    EXPECT_EQ(1u, implOf(extension.get())->m_items.length());
  }
}

TEST_F(PlotSettingsDrawingTest, WireframeOrRasterByTheShadedPlotObject)
{
  // A page setup with no shaded plot object plots wireframe. This same setup is then pointed at
  // each object in turn.
  OdDbPlotSettingsPtr settings = addSetup(u"Look");
  EXPECT_TRUE(settings->plotWireframe());
  EXPECT_FALSE(settings->plotAsRaster());

  // Both are stack objects reused by every case, so each case sets the lighting model and the edge
  // model anew.
  OdStaticRxObject<OdGiFaceStyleImpl> face;
  OdStaticRxObject<OdGiEdgeStyleImpl> edge;
  struct Case
  {
    int type, lighting, edges;
    bool wireframe;
  };
  // Types 4 and 5 plot wireframe with lighting 2 and edges 0. For type 10 the face and edge styles
  // decide: lighting 0 with edges 1 is wireframe, while changing either one, to lighting 1 or to
  // edges 2, makes it raster.
  const Case cases[] = {{4, 2, 0, true}, {5, 2, 0, true}, {10, 0, 1, true}, {10, 1, 1, false}, {10, 0, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.lighting) + " " + std::to_string(c.edges));
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    style->setType(c.type);
    face.setLightingModel(c.lighting);
    edge.setEdgeModel(c.edges);
    style->setFaceStyle(face);
    style->setEdgeStyle(edge);
    const OdDbObjectId id = drawings.back()->add(style.get());
    // The style is closed before the page setup has to look it up by its id.
    style.release();
    ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kVisualStyle, id));
    EXPECT_EQ(c.wireframe, settings->plotWireframe());
    EXPECT_EQ(!c.wireframe, settings->plotAsRaster());
  }
  OdDbRenderSettingsPtr render = OdDbRenderSettings::createObject();
  ASSERT_FALSE(render.isNull());
  // A render preset plots as raster, whatever its own settings: the object here is left as
  // created.
  ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kRenderPreset, drawings.back()->add(render.get())));
  render.release();
  EXPECT_FALSE(settings->plotWireframe());
  EXPECT_TRUE(settings->plotAsRaster());

  // An object that is neither a visual style nor render settings is accepted by setShadePlot; the
  // error comes only when the page setup is asked how it plots.
  OdDbObjectPtr other = OdDbXrecord::createObject();
  ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kRenderPreset, drawings.back()->add(other.get())));
  other.release();
  EXPECT_THROW(settings->plotWireframe(), OdError);
}
