// The highlight data of a graphics model: highlighted paths as branches linked to the model's
// nodes, their markers, and the node flags they set.
#include <gtest/gtest.h>
#include <cstdint>
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsHighlightData.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
OdDbStub* hlStub(std::uintptr_t n) { return reinterpret_cast<OdDbStub*>(n * 16); }

struct Path : OdGiPathNode
{
  Path(std::uintptr_t id, const Path* up = nullptr, OdGsMarker marker = kNullSubentIndex)
      : m_id(hlStub(id)), m_up(up), m_marker(marker)
  {
  }
  const OdGiPathNode* parent() const override { return m_up; }
  OdDbStub* persistentDrawableId() const override { return m_id; }
  const OdGiDrawable* transientDrawable() const override { return nullptr; }
  OdGsMarker selectionMarker() const override { return m_marker; }
  OdDbStub* m_id;
  const Path* m_up;
  OdGsMarker m_marker;
};

// Counts the nodes the data reports changed.
struct Reports : OdGsHighlightData::NodeModifyCallback
{
  int count = 0;
  void nodeModified(OdGsNode*, OdGsHighlightData::HighlightBranch*, bool, bool) override { ++count; }
};

// Model space (1) holding a line (2) and a reference (3) to a block (4).
struct HighlightFixture
{
  OdSmartPtr<OdGsBaseModel> model = OdRxObjectImpl<OdGsBaseModel>::createObject();
  OdGsEntityNode* line = nullptr;
  Reports reports;
  HighlightFixture()
  {
    model->setResolvers([](OdDbStub*) { return hlStub(1); },
                        [](OdDbStub* id) { return id == hlStub(3) ? hlStub(4) : nullptr; });
    model->addContainer(hlStub(1));
    line = model->entityNode(hlStub(2), true, hlStub(1));
    model->entityNode(hlStub(3), true, hlStub(1));
    model->noteRecorded(hlStub(3));
    data().setCallback(&reports);
  }
  ~HighlightFixture() { data().setCallback(nullptr); }
  OdGsHighlightData& data() { return model->highlightData(); }
  bool step(const OdGiPathNode& path, bool on)
  {
    data().clearChanged();
    if (on)
      data().highlight(path);
    else
      data().unhighlight(path);
    return data().changed();
  }
};
// A transient drawable that draws nothing.
class HlDrawable : public OdGiDrawableImpl<>
{
public:
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }
};
}  // namespace

TEST(GsHighlightData, MarkersThenTheWholeDrawableThenNothingMore)
{
  HighlightFixture f;
  const Path space(1), marked(2, &space, 5);
  EXPECT_TRUE(f.step(marked, true));
  EXPECT_FALSE(f.step(marked, true)) << "a marker is kept once";
  EXPECT_TRUE(f.line->hasFlags(OdGsNode::kHighlightBranch | OdGsNode::kHighlightedAll));
  EXPECT_FALSE(f.line->hasFlags(OdGsNode::kHighlighted));
  auto* branch = static_cast<OdGsHighlightData::HighlightBranch*>(f.line->highlightRecord());
  ASSERT_NE(nullptr, branch);
  EXPECT_EQ(f.line, branch->node());
  EXPECT_EQ(1u, branch->markers().size());

  const Path whole(2, &space);
  f.reports.count = 0;
  EXPECT_TRUE(f.step(whole, true));
  EXPECT_TRUE(f.line->hasFlags(OdGsNode::kHighlighted | OdGsNode::kHighlightedAll));
  EXPECT_FALSE(f.line->hasFlags(OdGsNode::kHighlightBranch));
  EXPECT_TRUE(branch->markers().empty());
  EXPECT_EQ(1, f.reports.count);
  f.reports.count = 0;
  EXPECT_FALSE(f.step(whole, true)) << "highlighting it again changes nothing";
  EXPECT_EQ(0, f.reports.count);

  // Taking the whole drawable away removes its branch and the emptied one above.
  EXPECT_TRUE(f.step(whole, false));
  EXPECT_EQ(nullptr, f.line->highlightRecord());
  EXPECT_FALSE(f.line->hasFlags(OdGsNode::kHighlighted));
  EXPECT_EQ(0u, f.data().topLevel().m_count);
}

TEST(GsHighlightData, TheLastMarkerTakesItsBranchesAlongAndChildrenOutliveTheirParentsWhole)
{
  HighlightFixture f;
  const Path space(1), five(2, &space, 5), six(2, &space, 6);
  f.step(five, true);
  f.step(six, true);
  EXPECT_TRUE(f.step(five, false));
  ASSERT_NE(nullptr, f.line->highlightRecord()) << "one marker remains";
  EXPECT_TRUE(f.line->hasFlags(OdGsNode::kHighlightBranch));
  EXPECT_FALSE(f.step(five, false)) << "a marker that is not there";
  EXPECT_TRUE(f.step(six, false));
  EXPECT_EQ(nullptr, f.line->highlightRecord());
  EXPECT_FALSE(f.line->hasFlags(OdGsNode::kHighlightBranch));
  EXPECT_EQ(0u, f.data().topLevel().m_count) << "the emptied ancestors go too";

  // The whole of the container taken away: the highlighted child stays.
  const Path whole(2, &space);
  f.step(whole, true);
  EXPECT_FALSE(f.step(space, false)) << "the container has no highlighting of its own";
  EXPECT_TRUE(f.line->hasFlags(OdGsNode::kHighlighted));
  EXPECT_EQ(1u, f.data().topLevel().m_count);
}

TEST(GsHighlightData, TheBlockOfAReferenceIsItsBlockNodeAndNeverLinked)
{
  HighlightFixture f;
  const Path space(1), reference(3, &space), block(4, &reference);
  f.step(block, true);
  const OdGsNode* blockNode = f.model->blockNode(hlStub(4));
  ASSERT_NE(nullptr, blockNode);
  EXPECT_EQ(nullptr, blockNode->highlightRecord());
  EXPECT_EQ(1u, f.data().topLevel().m_count);
  EXPECT_NE(nullptr, f.model->entityNode(hlStub(3), false)->highlightRecord()) << "the reference's level is linked";
}

TEST(GsHighlightData, TheModelDrawsAHighlightedEntityAgainAndAnErasedOneLeavesTheData)
{
  HighlightFixture f;
  f.data().setCallback(nullptr);
  const int view = 0;
  OdGiGeometryMetafilePtr recording = OdGiGeometryMetafile::createObject();
  f.line->setMetafile(&view, 1, recording.get());
  const Path space(1), line(2, &space);
  f.model->highlight(line, true, nullptr);
  EXPECT_EQ(nullptr, f.line->metafileFor(&view, 1)) << "drawn again";
  f.line->setMetafile(&view, 1, recording.get());
  f.model->highlight(line, true, nullptr);
  EXPECT_EQ(recording.get(), f.line->metafileFor(&view, 1)) << "nothing changed";
  // A marker of a drawable the model keeps no node for drops nothing.
  const Path unknown(8, &space, 3);
  f.model->highlight(unknown, true, nullptr);
  EXPECT_EQ(recording.get(), f.line->metafileFor(&view, 1));
  f.model->onErased(hlStub(2), hlStub(1));
  EXPECT_EQ(1u, f.data().topLevel().m_count) << "the unknown drawable's path stays";
}

// A drawable's highlighting goes with its node, and only a node of the data's own model counts.
TEST(GsHighlightData, ADrawableOfTheModelLeavesTheDataWithItsNode)
{
  HighlightFixture f;
  HighlightFixture other;
  OdSmartPtr<HlDrawable> held = OdRxObjectImpl<HlDrawable>::createObject();
  HlDrawable& drawable = *held;
  const Path space(1), line(2, &space);
  ASSERT_TRUE(f.step(line, true));
  ASSERT_TRUE(f.line->hasFlags(OdGsNode::kHighlighted));
  f.data().removeDrawable(nullptr);
  f.data().removeDrawable(&drawable);
  drawable.setGsNode(other.line);
  f.data().removeDrawable(&drawable);
  EXPECT_TRUE(f.line->hasFlags(OdGsNode::kHighlighted)) << "no node, or another model's";
  EXPECT_EQ(1u, f.data().topLevel().m_count);
  drawable.setGsNode(f.line);
  f.data().clearChanged();
  f.data().removeDrawable(&drawable);
  EXPECT_FALSE(f.line->hasFlags(OdGsNode::kHighlighted));
  EXPECT_EQ(nullptr, f.line->highlightRecord());
  EXPECT_EQ(0u, f.data().topLevel().m_count);
  EXPECT_TRUE(f.data().changed());
  drawable.setGsNode(nullptr);
}

// The data notes, until it is cleared, whether a node gained or lost its highlight branch, with
// a callback installed or not: a first marker and the last one do, a second marker and the
// whole highlight of a node without markers do not.
TEST(GsHighlightData, ItNotesWhetherABranchBeganOrEnded)
{
  for (const bool withCallback : {true, false}) {
    SCOPED_TRACE(withCallback ? "with a callback" : "without");
    HighlightFixture f;
    if (!withCallback) f.data().setCallback(nullptr);
    const Path space(1), whole(2, &space), first(2, &space, 5), second(2, &space, 6);
    struct Step
    {
      const Path* path;
      bool on;
      bool branchChanged;
    };
    const Step kSteps[] = {{&whole, true, false},  {&whole, false, false}, {&first, true, true},
                           {&second, true, false}, {&first, false, false}, {&second, false, true}};
    for (const Step& s : kSteps) {
      f.step(*s.path, s.on);
      EXPECT_EQ(s.branchChanged, f.data().branchChanged()) << s.path->m_marker << (s.on ? " on" : " off");
    }
    f.data().clearChanged();
    EXPECT_FALSE(f.data().branchChanged());
  }
}
