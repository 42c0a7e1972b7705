// Viewport and visual-style properties of a view: what they read from their drawables, when
// they read it again, which members they keep and what they apply; the visual-style values.
#include <gtest/gtest.h>
#include <cstdint>
#include <map>
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiViewportTraits.h"
#include "graphics/gi/OdGiVisualStyleTraitsImpl.h"
#include "graphics/gi/OdGiViewportTraitsImpl.h"
#include "graphics/gs/OdGsBackgroundProperties.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsViewportProperties.h"
#include "graphics/gs/OdGsVisualStyleDataContainer.h"
#include "graphics/gs/OdGsVisualStyleProperties.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/graphics/GraphicsTestSupport.h"

// A background member that counts what it is asked; the background properties' class makes it
// while a test runs.
class CountingBackground : public OdGsProperties
{
public:
  int updates = 0;
  int displays = 0;
  int propertiesType() const override { return kBackground; }
  // The flags are ignored: every call counts, and the drawable is bound each time because a
  // member's later answers about its drawable rest on that binding.
  void update(const OdGiDrawable* drawable, OdGsView* view, int) override
  {
    ++updates;
    setUnderlyingDrawable(drawable, view);
  }
  void display(OdGsBaseVectorizeView*, OdGsPropertiesDirectRenderOutput*, int) override { ++displays; }
};
// A free function, because the class descriptor takes a plain constructor function. The returned
// pointer takes its own reference before the temporary smart pointer gives up the one from
// creation, so the object survives the return.
OdRxObjectPtr makeCountingBackground()
{
  return OdRxObjectPtr(OdRxObjectImpl<CountingBackground>::createObject().get());
}

namespace
{
// Makes distinct ids that serve only as map keys and for comparison; they point at nothing and
// must not be dereferenced. stub(1) is 0x1010 and stub(4) is 0x1040, and even stub(0) would differ
// from the null id that marks a transient drawable.
OdDbStub* stub(int n) { return reinterpret_cast<OdDbStub*>(std::uintptr_t(0x1000 + 16 * n)); }

// A drawable of the drawing, with an id when it is persistent.
template <class Base = OdGiDrawable>
class Stored : public OdGiDrawableImpl<Base>
{
public:
  OdDbStub* m_id = nullptr;
  OdUInt32 m_type = 0;
  bool isPersistent() const override { return m_id != nullptr; }
  OdDbStub* id() const override { return m_id; }
  OdUInt32 drawableType() const override { return m_type; }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
};

// Hands its public fields to the traits on every call, so a test changes a field and the next
// reading of the attributes shows the change.
class ViewportObject : public Stored<>
{
public:
  OdDbStub* m_background = nullptr;
  OdDbStub* m_style = nullptr;
  double m_brightness = 50.0;
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    // Traits of another kind are left untouched. Only these three settings are written; the rest,
    // such as contrast, keep the values the traits started with.
    if (OdGiViewportTraits* v = dynamic_cast<OdGiViewportTraits*>(traits)) {
      v->setBackground(m_background);
      v->setVisualStyle(m_style);
      v->setBrightness(m_brightness);
    }
    return 0;
  }
};

class StyleObject : public Stored<>
{
public:
  OdGsVisualStyleDataContainer m_style;
  // When false, setAttributes leaves the traits without a style, which stands for a style object
  // that still opens but has nothing to give.
  bool m_delivers = true;
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    // The address of the member is handed over, not a copy, so the tests can compare pointers to
    // tell whose style arrived.
    if (OdGiVisualStyleTraitsImpl* s = dynamic_cast<OdGiVisualStyleTraitsImpl*>(traits))
      if (m_delivers) s->setOdGiVisualStyle(&m_style);
    return 0;
  }
};

// A context over a few objects by id.
class StoreContext : public TestGiContext
{
public:
  // Plain pointers without ownership: the registered objects have to outlive every lookup.
  std::map<OdDbStub*, OdGiDrawable*> m_objects;
  bool m_plotting = false;
  // An id that was not added, such as stub(99), gives a null pointer; the tests use this for an id
  // that no longer opens.
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* id) const override
  {
    auto it = m_objects.find(id);
    return it == m_objects.end() ? OdSmartPtr<OdGiDrawable>() : OdSmartPtr<OdGiDrawable>(it->second);
  }
  bool plotGeneration() const override { return m_plotting; }
  // Gives the object its id and files it under that id, which also turns it from transient to
  // persistent. Code that needs m_id has to run after this call.
  void add(Stored<>& object, int n)
  {
    object.m_id = stub(n);
    m_objects[object.m_id] = &object;
  }
};

// A view that shows a viewport object and may know it is a viewport entity.
class TestView : public OdGsBaseVectorizeView
{
public:
  bool m_viewportEntity = false;
  void showViewportObject(OdDbStub* id) { m_clientInfo.viewportObjectId = id; }
  // Only the question about viewport entities can be answered with yes, and the drawable asked
  // about plays no part, so one switch on the view decides the case.
  bool isIndirectEntity(const OdGiDrawable*, int kind) const override
  {
    return kind == kViewportEntity && m_viewportEntity;
  }
};

// Sets up one viewport object that names a style and a background, a second style to switch to,
// and a view that reaches them by id through the context. The kit scope is the first member, so it
// is built before the objects that need the registered classes and destroyed after them.
class GsProperties : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  OdStaticRxObject<StoreContext> m_context;
  OdStaticRxObject<ViewportObject> m_viewport;
  OdStaticRxObject<StyleObject> m_style;
  OdStaticRxObject<StyleObject> m_otherStyle;
  OdStaticRxObject<Stored<>> m_image;
  OdSmartPtr<TestView> m_view = OdRxObjectImpl<TestView>::createObject();
  OdGsViewportPropertiesPtr m_props = OdGsViewportProperties::createObject();

  GsProperties()
  {
    // The original constructor is read before it is replaced, since the destructor has to put it
    // back.
    m_backgroundConstructor = OdGsBackgroundProperties::desc()->getConstructor();
    OdGsBackgroundProperties::desc()->replaceConstructor(&makeCountingBackground);
    m_context.add(m_viewport, 1);
    m_context.add(m_style, 2);
    m_context.add(m_otherStyle, 3);
    m_context.add(m_image, 4);
    // The ids exist only after the add calls above; taken earlier they would be null and the
    // viewport would name neither a style nor a background.
    m_viewport.m_style = m_style.m_id;
    m_viewport.m_background = m_image.m_id;
    // The lighting models 2 and 3 mark the two styles. Both differ from the default 1 of a new
    // container, so a test can tell either style from the other and from one that was never
    // filled.
    m_style.m_style.faceStyle().setLightingModel(2);
    m_otherStyle.m_style.faceStyle().setLightingModel(3);
    m_view->setUserGiContext(&m_context);
    m_view->showViewportObject(m_viewport.m_id);
  }
  ~GsProperties() override
  {
    // The properties go first, then the view they were updated with, both while the drawables and
    // the context still exist.
    m_props.release();
    m_view.release();
    // The class descriptor is shared beyond this fixture, so a replacement left in place would
    // give counting members to later tests too.
    OdGsBackgroundProperties::desc()->replaceConstructor(m_backgroundConstructor);
  }
  CountingBackground* background() const
  {
    // The cast relies on the constructor replaced by the fixture. The result is null when there is
    // no background member, and otherwise valid only while m_props keeps that member, so it is
    // fetched again after each update.
    return static_cast<CountingBackground*>(m_props->propertiesForType(OdGsProperties::kBackground).get());
  }
  OdPseudoConstructorType m_backgroundConstructor = nullptr;
};

TEST_F(GsProperties, AnUpdateKeepsTheViewportsRecordAndAMemberPerNamedSetting)
{
  m_props->update(&m_viewport, m_view.get(), OdGsProperties::kAll);
  ASSERT_NE(nullptr, m_props->record());
  EXPECT_EQ(m_style.m_id, m_props->record()->visualStyle);
  // ViewportObject never sets the contrast, so this value is the default that the traits bring
  // with them.
  EXPECT_EQ(50.0, m_props->record()->contrast);
  EXPECT_TRUE(m_props->isPersistent());
  EXPECT_EQ(m_viewport.m_id, m_props->underlyingId());
  struct Case
  {
    // Types are single bits. 1 answers the viewport properties themselves, 2 the background and 4
    // the visual style; 8 and 16 have no member because this viewport names nothing for them. 3
    // combines two bits and 0 has none, so neither finds a member.
    int type;
    bool present;
  } cases[] = {{1, true}, {2, true}, {4, true}, {8, false}, {16, false}, {3, false}, {0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(c.present, !m_props->propertiesForType(c.type).isNull()) << "type " << c.type;
  EXPECT_EQ(m_props.get(), m_props->propertiesForType(1).get());
  OdGsVisualStylePropertiesPtr style = OdGsVisualStyleProperties::castFrom(m_props->propertiesForType(4).get());
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(&m_style.m_style, style->visualStyle());
  EXPECT_EQ(1, background()->updates);
}

TEST_F(GsProperties, WithoutTheViewportBitNothingIsReadEvenWhenTheViewportChanged)
{
  m_props->update(&m_viewport, m_view.get(), OdGsProperties::kAll);
  m_viewport.m_brightness = 70.0;
  // All bits but the viewport's are asked. The record keeps brightness 50 although the drawable
  // now says 70, and the background's counter stays at 1, so the other bits do not lead to a
  // reading on their own.
  m_props->update(&m_viewport, m_view.get(), OdGsProperties::kAll & ~OdGsProperties::kViewport);
  EXPECT_EQ(50.0, m_props->record()->brightness);
  EXPECT_EQ(1, background()->updates);
  m_props->update(&m_viewport, m_view.get(), OdGsProperties::kViewport);
  EXPECT_EQ(70.0, m_props->record()->brightness) << "changed: read again";
  EXPECT_EQ(nullptr, background()) << "the cache was cleared and bit 2 was not asked";
}

TEST_F(GsProperties, ABackgroundThatGoesTakesItsMemberWithIt)
{
  m_props->update(&m_viewport, m_view.get(), OdGsProperties::kAll);
  ASSERT_NE(nullptr, background());
  m_viewport.m_background = nullptr;
  // The viewport differs from the kept record because its background id is now null. That clears
  // the members, and the background bit finds no id to build a new one from.
  m_props->update(&m_viewport, m_view.get(), OdGsProperties::kViewport | OdGsProperties::kBackground);
  EXPECT_EQ(nullptr, background());
  EXPECT_TRUE(m_props->propertiesForType(OdGsProperties::kVisualStyle).isNull())
      << "the changed viewport cleared every member; bit 4 was not asked";
  // An id that no longer opens loses its member too.
  m_viewport.m_background = stub(99);
  // The id is not null this time, but the context has no object under stub(99), so the background
  // cannot be opened and no member is made.
  m_props->update(&m_viewport, m_view.get(), OdGsProperties::kAll);
  EXPECT_EQ(nullptr, background());
}

TEST_F(GsProperties, WithoutAViewOrAnOpenFunctionOnlyTheRecordIsKept)
{
  // The viewport is passed in directly and can be read, but without a view there is no context to
  // open ids with. The style member therefore stays absent, and the persistent viewport itself
  // cannot be reopened from its id.
  m_props->update(&m_viewport, nullptr, OdGsProperties::kAll);
  ASSERT_NE(nullptr, m_props->record());
  EXPECT_TRUE(m_props->propertiesForType(OdGsProperties::kVisualStyle).isNull());
  EXPECT_TRUE(m_props->underlyingDrawable().isNull());
  // With an open function the members follow their ids.
  static StoreContext* s_context;
  // The open function is a lambda without captures, so it reaches the context through a static
  // pointer. The pointer is set anew on each run because the context belongs to the fixture object
  // of that run.
  s_context = &m_context;
  OdGsViewportPropertiesPtr props = OdGsViewportProperties::createObject();
  props->setOpenDrawableFn([](OdGiDrawablePtr& out, OdDbStub* id) {
    out = s_context->drawableById(id);
    return &out;
  });
  // Both bits are needed: the first reads the record with the style's id, the second opens that id
  // and builds the member.
  props->update(&m_viewport, nullptr, OdGsProperties::kViewport | OdGsProperties::kVisualStyle);
  EXPECT_FALSE(props->propertiesForType(OdGsProperties::kVisualStyle).isNull());
  EXPECT_EQ(&m_viewport, props->underlyingDrawable().get());
}

TEST_F(GsProperties, ABackgroundIsNotDrawnWhilePlottingNorAnImageOneForAViewportEntity)
{
  m_props->update(&m_viewport, m_view.get(), OdGsProperties::kAll);
  // Plotting alone suppresses the background. Type 7 and a viewport entity suppress it only
  // together; the last two rows show that either one without the other still draws.
  struct Case
  {
    bool plotting;
    OdUInt32 backgroundType;
    bool viewportEntity;
    int drawn;
  } cases[] = {{false, 0, false, 1}, {true, 0, false, 0}, {false, 7, true, 0}, {false, 7, false, 1}, {false, 0, true, 1}};
  for (const Case& c : cases) {
    m_context.m_plotting = c.plotting;
    m_image.m_type = c.backgroundType;
    m_view->m_viewportEntity = c.viewportEntity;
    background()->setUnderlyingDrawable(&m_image, m_view.get());   // takes the type anew
    // The counter runs on through all cases, so each case is judged by its difference and not by
    // the total.
    const int before = background()->displays;
    m_props->display(m_view.get(), nullptr, OdGsProperties::kAll);
    EXPECT_EQ(c.drawn, background()->displays - before)
        << "plotting " << c.plotting << " type " << c.backgroundType << " viewport entity " << c.viewportEntity;
  }
  const int before = background()->displays;
  // Plotting off and type 0 form a combination that draws, whatever the view says of viewport
  // entities. With those causes ruled out, a missing draw can come only from the bits asked for.
  m_context.m_plotting = false;
  m_image.m_type = 0;
  background()->setUnderlyingDrawable(&m_image, m_view.get());
  m_props->display(m_view.get(), nullptr, OdGsProperties::kVisualStyle);
  EXPECT_EQ(before, background()->displays) << "bit 2 not asked";
}

TEST_F(GsProperties, AVisualStyleIsReadAgainOnlyWhenItChangesOrAnotherIsGiven)
{
  OdGsVisualStylePropertiesPtr style = OdGsVisualStyleProperties::createObject();
  style->update(&m_style, m_view.get(), OdGsProperties::kViewport);
  EXPECT_FALSE(style->isCached()) << "bit 4 not asked";
  style->update(&m_style, m_view.get(), OdGsProperties::kVisualStyle);
  ASSERT_TRUE(style->isCached());
  EXPECT_FALSE(style->hasChanged());
  // The edit reaches the kept description as well, because both are the same object; comparing it
  // with what the drawable delivers finds no difference.
  m_style.m_style.edgeStyle().setEdgeWidth(4, true);
  EXPECT_FALSE(style->hasChanged()) << "the kept description is the drawable's own";
  m_style.m_delivers = false;
  EXPECT_TRUE(style->hasChanged());
  style->update(&m_style, m_view.get(), OdGsProperties::kVisualStyle);
  // Cached means that the drawable has been read, not that it delivered a style. An empty result
  // is kept like any other and is not reported as a change afterwards.
  EXPECT_TRUE(style->isCached());
  EXPECT_EQ(nullptr, style->visualStyle()) << "the style delivers none now";
  EXPECT_FALSE(style->hasChanged());
  // A different drawable is read although hasChanged has just answered false, since that answer
  // concerns only the drawable bound before.
  style->update(&m_otherStyle, m_view.get(), OdGsProperties::kVisualStyle);
  EXPECT_EQ(&m_otherStyle.m_style, style->visualStyle());
  EXPECT_EQ(OdGsProperties::kVisualStyle, style->propertiesType());
  EXPECT_EQ(style.get(), style->propertiesForType(OdGsProperties::kVisualStyle).get());
  EXPECT_TRUE(style->propertiesForType(OdGsProperties::kViewport).isNull());
}

TEST_F(GsProperties, TheViewReadsItsViewportObjectAndAnswersItsVisualStyle)
{
  // Before the first update the view has no viewport properties, so displaying reports false and
  // the style id is null. These checks have to come ahead of the update.
  EXPECT_FALSE(m_view->displayViewportProperties(nullptr, OdGsProperties::kAll));
  EXPECT_EQ(nullptr, m_view->visualStyleId());
  // No drawable is passed: the view finds its viewport object by the id given to
  // showViewportObject, opening it through the user context.
  EXPECT_TRUE(m_view->updateViewportProperties(OdGsProperties::kViewport | OdGsProperties::kVisualStyle));
  ASSERT_NE(nullptr, m_view->viewportProperties());
  EXPECT_EQ(m_style.m_id, m_view->visualStyleId());
  OdGsVisualStyleDataContainer out;
  ASSERT_TRUE(m_view->visualStyle(out));
  EXPECT_EQ(2, out.faceStyle().lightingModel());
  // A style set on the view takes the place of the one named by the viewport object. Lighting
  // model 3 instead of 2 proves that the content was exchanged and not just the id.
  m_view->setVisualStyle(m_otherStyle.m_id);
  EXPECT_EQ(m_otherStyle.m_id, m_view->visualStyleId());
  ASSERT_TRUE(m_view->visualStyle(out));
  EXPECT_EQ(3, out.faceStyle().lightingModel());
  EXPECT_TRUE(m_view->displayViewportProperties(nullptr, OdGsProperties::kVisualStyle));
}

TEST_F(GsProperties, TheModelKeepsAVisualStyleOfItsOwn)
{
  auto model = OdGsBaseModel::createObject();
  model->setVisualStyle(m_style.m_id);
  ASSERT_NE(nullptr, model->visualStyleProperties());
  EXPECT_EQ(nullptr, model->visualStyleProperties()->visualStyle()) << "nothing opens without an open function";
  static StoreContext* s_context;
  s_context = &m_context;
  model->setOpenDrawableFn([](OdGiDrawablePtr& out, OdDbStub* id) {
    out = s_context->drawableById(id);
    return &out;
  });
  // The same id is given a second time, now that it can be opened, and the style is read; the call
  // is not skipped for repeating the id.
  model->setVisualStyle(m_style.m_id);
  EXPECT_EQ(&m_style.m_style, model->visualStyleProperties()->visualStyle());
  // A null id removes the properties object altogether, whereas an id that does not open leaves an
  // object without a style, as seen above.
  model->setVisualStyle(static_cast<OdDbStub*>(nullptr));
  EXPECT_EQ(nullptr, model->visualStyleProperties());
}

TEST_F(GsProperties, WithoutTheTraitsClassesAnUpdateFailsClearly)
{
  // One traits class is taken out at a time and registered again before the next step. Each
  // failure then has a single cause, and the kit finds its classes in place when it is torn down.
  OdGiViewportTraitsImpl::rxUninit();
  EXPECT_EQ(eNotInitializedYet, resultOf([&] { m_props->update(&m_viewport, m_view.get(), OdGsProperties::kAll); }));
  OdGiViewportTraitsImpl::rxInit();
  OdGiVisualStyleTraitsImpl::rxUninit();
  OdGsVisualStylePropertiesPtr style = OdGsVisualStyleProperties::createObject();
  EXPECT_EQ(eNotInitializedYet, resultOf([&] { style->update(&m_style, m_view.get(), OdGsProperties::kAll); }));
  OdGiVisualStyleTraitsImpl::rxInit();
  // An unknown class name gives the same error code as a class that is not registered.
  EXPECT_EQ(eNotInitializedYet, resultOf([] { odGsCreateProperties(OD_T("OdGsNoSuchProperties")); }));
}

TEST(GsPropertiesBinding, ATransientDrawableIsHeldAndAPersistentOneReopened)
{
  // This test runs without the fixture, so it has to open its own kit before creating any
  // properties.
  GraphicsKitScope kit;
  OdGsVisualStylePropertiesPtr style = OdGsVisualStyleProperties::createObject();
  auto transient = OdRxObjectImpl<StyleObject>::createObject();
  style->setUnderlyingDrawable(transient.get(), nullptr);
  // One reference belongs to the local pointer and one to the binding. A transient drawable has no
  // id to reopen it by, so the properties must hold it themselves.
  EXPECT_EQ(2, transient->numRefs());
  EXPECT_FALSE(style->isPersistent());
  EXPECT_TRUE(style->hasUnderlyingDrawable());
  EXPECT_EQ(0, style->drawableType()) << "the type answered at binding";
  EXPECT_TRUE(style->underlyingDrawable().isNull()) << "neither a view nor an open function";
  EXPECT_FALSE(style->isOtherDrawable(transient.get()));
  // Binding null gives back the held reference, which leaves only the local pointer's.
  style->setUnderlyingDrawable(nullptr, nullptr);
  EXPECT_EQ(1, transient->numRefs());
  EXPECT_FALSE(style->hasUnderlyingDrawable());
}

TEST(GsVisualStyleData, ANewContainerHoldsTheDefaults)
{
  OdGsVisualStyleDataContainer s;
  const OdGiFaceStyle& f = s.faceStyle();
  const OdGiEdgeStyle& e = s.edgeStyle();
  // The two expected words differ in their method byte as well as in their colour: white is a true
  // colour (0xC2), the other an index (0xC3). Comparing whole words therefore also checks how the
  // colour is stored.
  const OdUInt32 white = OdCmColorValue::rgbValue(255, 255, 255);
  const OdUInt32 index7 = OdCmEntityColor::fromIndex(7).color();
  EXPECT_EQ(1, f.lightingModel());
  EXPECT_EQ(1, f.faceColorMode());
  EXPECT_EQ(-0.6, f.opacityLevel());
  EXPECT_EQ(-30.0, f.specularLevel());
  EXPECT_EQ(white, f.faceColor1().color());
  EXPECT_EQ(white, f.faceColor2().color());
  EXPECT_EQ(0, e.edgeModel());
  EXPECT_EQ(4u, e.edgeStyles());
  EXPECT_EQ(8u, e.edgeModifiers());
  for (const OdCmColorBase* c : {&e.intersectionColor(), &e.obscuredColor(), &e.edgeColor(), &e.silhouetteColor()})
    EXPECT_EQ(index7, c->color());
  EXPECT_EQ(5, e.silhouetteWidth());
  EXPECT_EQ(6, e.edgeOverhang());
  EXPECT_EQ(2, e.edgeJitter());
  EXPECT_EQ(1u, s.displayStyle().displaySettings());
  EXPECT_EQ(OdGiVisualStyle::desc(), s.isA()) << "the interface's class";
}

TEST(GsVisualStyleData, EnableSettersSetOrClearTheirFlagsAndACopyEndsWithTheSourcesFlags)
{
  OdGsVisualStyleDataContainer s;
  OdGiEdgeStyle& e = s.edgeStyle();
  // The flag is set by hand first, so that the disabled opacity setter has something to clear; on
  // a fresh container the check would pass even if the setter did nothing.
  e.setEdgeModifierFlag(0x80, true);
  e.setEdgeOpacityLevel(0.5, false);
  EXPECT_FALSE(e.isEdgeModifierFlagSet(0x80));
  e.setHaloGap(3, true);
  EXPECT_TRUE(e.isEdgeModifierFlagSet(0x10));
  // Of the two bits asked, 0x10 is set by the halo gap and 0x80 was cleared above, so a test for
  // both at once has to fail.
  EXPECT_FALSE(e.isEdgeModifierFlagSet(0x10 | 0x80)) << "every bit of the flag";
  OdGiFaceStyle& f = s.faceStyle();
  // Enabling the second colour moves the mode from its default 1 to 4. The disabled call after it
  // must not move the mode again, as its false argument leaves the mode alone.
  f.setFaceColor2(OdGsVisualStyleDataContainer::OdCmColorBaseAdapt(1, 2, 3), true);
  EXPECT_EQ(4, f.faceColorMode());
  f.setFaceColor1(f.faceColor2(), false);
  EXPECT_EQ(4, f.faceColorMode()) << "disabled: the mode stays";
  f.setOpacityLevel(0.25, true);
  OdGsVisualStyleDataContainer copy;
  // Copying goes through setters that can change the mode and the flags as a side effect, so the
  // checks below compare the end state: mode 4 and the modifiers of the source.
  copy.setFaceStyle(f);
  copy.setEdgeStyle(e);
  EXPECT_EQ(4, copy.faceStyle().faceColorMode());
  EXPECT_EQ(f.faceModifiers(), copy.faceStyle().faceModifiers());
  EXPECT_EQ(e.edgeModifiers(), copy.edgeStyle().edgeModifiers());
  // Covers the values not compared one by one. The display style was not touched in either
  // container, so both still hold its defaults.
  EXPECT_TRUE(copy.isEqualStyle(s));
  OdGsVisualStyleDataContainer::OdCmColorBaseAdapt foreground;
  foreground.setColorIndex(7);
  copy.edgeStyle().setEdgeColor(foreground, true);
  EXPECT_EQ(OdUInt8(0xC3), copy.edgeStyle().edgeColor().colorMethod());
  EXPECT_EQ(OdCmEntityColor::fromIndex(7).color(), copy.edgeStyle().edgeColor().color());
}

// The colour adapter reads and writes its word by the entity-colour rules and keeps no names.
TEST(GsVisualStyleData, TheColourAdapterFollowsTheEntityColourRules)
{
  typedef OdGsVisualStyleDataContainer::OdCmColorBaseAdapt Adapt;
  struct Case
  {
    const char* what;
    Adapt color;
    OdUInt8 method;
    bool byColor, byLayer, byBlock, byACI, foreground, byIndex0xC7;
  };
  // Each row expects its method byte and the questions that may answer yes. Foreground is the only
  // row with two, since it is an indexed colour whose index is 7.
  const Case cases[] = {
      {"foreground", Adapt(OdCmColorValue::kForeground), 0xC3, false, false, false, true, true, false},
      {"by layer", Adapt(OdCmColorValue::kByLayer), 0xC0, false, true, false, false, false, false},
      {"by block", Adapt(OdCmColorValue::kByBlock), 0xC1, false, false, true, false, false, false},
      {"true colour", Adapt(10, 20, 30), 0xC2, true, false, false, false, false, false},
      {"index 0xC7", Adapt(OdCmColorValue::kByDgnIndex), 0xC7, false, false, false, false, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(k.method, k.color.colorMethod());
    EXPECT_EQ(k.byColor, k.color.isByColor());
    EXPECT_EQ(k.byLayer, k.color.isByLayer());
    EXPECT_EQ(k.byBlock, k.color.isByBlock());
    EXPECT_EQ(k.byACI, k.color.isByACI());
    EXPECT_EQ(k.foreground, k.color.isForeground());
    EXPECT_EQ(k.byIndex0xC7, k.color.isByIndex0xC7());
  }
  Adapt c(OdCmColorValue::kForeground);
  EXPECT_EQ(7, c.colorIndex());
  c.setColor(OdCmEntityColor::fromIndex(7).color() & 0xFF000000u);   // index 0 under 0xC3: by block
  EXPECT_TRUE(c.isByBlock());
  EXPECT_EQ(OdUInt8(0xC1), c.colorMethod()) << "stored by the rules, not as given";
  EXPECT_THROW(c.setColor(0x05000000u), OdError) << "an unknown method";
  EXPECT_THROW(c.setColorMethod(0xC6), OdError);
  // Starts from a by-block colour and turns it into a true colour; the green setter then replaces
  // only its own component, so (1, 2, 3) becomes (1, 200, 3).
  c.setRGB(1, 2, 3);
  c.setGreen(200);
  EXPECT_EQ(OdCmColorValue::rgbValue(1, 200, 3), c.color());
  // Index 256 is not kept as an index: the adapter turns it into the by-layer method, just as
  // index 0 became by block above.
  c.setColorIndex(256);
  EXPECT_TRUE(c.isByLayer());
  c.setColorIndex(5);
  c.setBlue(9);
  EXPECT_EQ(OdUInt8(0xC3), c.colorMethod()) << "a component byte keeps the method";
  EXPECT_EQ(9, c.blue());
  // False reports that the names were not taken, and the getters stay empty instead of returning
  // part of them.
  EXPECT_FALSE(c.setNames(OD_T("RED"), OD_T("BOOK")));
  EXPECT_TRUE(c.colorName().isEmpty());
  EXPECT_TRUE(c.bookName().isEmpty());
  EXPECT_TRUE(c.colorNameForDisplay().isEmpty());
}
}  // namespace
