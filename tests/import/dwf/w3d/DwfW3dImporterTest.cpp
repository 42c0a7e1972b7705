// The W3D model import: the segment tree made blocks and references, segment colour,
// visibility and matrices on the geometry that follows and that came before, each geometry
// opcode's entities, damaged and compressed streams, and model sections of DWF 6 packages.
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>
#include <sys/wait.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbSpline.h"
#include "database/hatches/OdDbHatch.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/text/OdDbText.h"
#include "export/dwftoolkit/DwfW3dParser.h"
#include "export/dwftoolkit/DwfZipWriter.h"
#include "frontend/kit.h"
#include "geometry/OdGeExtents3d.h"
#include "frontend/text_utf8.h"
#include "import/dwf/DwfImportModule.h"
#include "import/dwf/w3d/DwfW3dImporter.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/variant/OdRxVariant.h"
#include "tests/export/dwf/DwfTestSupport.h"

namespace {

// A W3D stream written opcode by opcode.
struct W3d
{
  std::string b = ";; HSF V6.30 \n";
  W3d& op(char c) { return b += c, *this; }
  W3d& u8(unsigned v) { return b += char(v), *this; }
  W3d& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
  W3d& u32(std::uint32_t v)
  {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
    return *this;
  }
  W3d& f(float v)
  {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
  }
  W3d& p(float x, float y, float z = 0) { return f(x).f(y).f(z); }
  W3d& name(const std::string& n) { return u8(unsigned(n.size())), b += n, *this; }
  W3d& open(const std::string& n) { return op('(').name(n); }
  W3d& close() { return op(')'); }
  W3d& include(const std::string& n) { return op('<').name(n); }
  W3d& line(float x0, float y0, float x1, float y1) { return op('l').p(x0, y0).p(x1, y1); }
  // Rows of the matrix without the last column: a translation and a uniform scale.
  W3d& matrix(float scale, float tx, float ty, float tz = 0)
  {
    op('%');
    p(scale, 0, 0).p(0, scale, 0).p(0, 0, scale).p(tx, ty, tz);
    return *this;
  }
  // Text: a position and the string with its length byte.
  W3d& text(float x, float y, const std::string& s) { return op('T').p(x, y).u8(unsigned(s.size())), b += s, *this; }
  // A camera ('>') or a named view ('}'): projection, position, target, up, field, and the
  // view's name.
  W3d& camera(char c, float px, float py, float pz, float w, float h, unsigned projection, const std::string& n = "")
  {
    op(c).u8(projection).p(px, py, pz).p(0, 0, 0).p(0, 1, 0).f(w).f(h);
    return c == '}' ? name(n) : *this;
  }
  // A shell of the first pass at full detail with plain points: its suboptions and level.
  W3d& shell(unsigned suboptions = 0x10) { return op('S').u8(suboptions).u8(0); }
  // A face list header: scheme, length, 32 bits a value.
  W3d& faces(std::uint32_t n) { return u8(0).u32(n).u8(32); }
  W3d& end() { return u8(0x00); }
  // 'Z' and the opcodes of `body` deflated.
  W3d& compressed(const W3d& body)
  {
    std::string packed(compressBound(uLong(body.b.size())), '\0');
    uLongf size = uLongf(packed.size());
    EXPECT_EQ(Z_OK, compress(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(body.b.data()),
                             uLong(body.b.size())));
    packed.resize(size);
    op('Z');
    b += packed;
    return *this;
  }
};

struct Found
{
  std::map<std::string, int> classes;
  std::vector<OdDbObjectId> ids;
};
Found contents(const OdDbObjectId& blockId)
{
  Found f;
  OdDbBlockTableRecordPtr block = blockId.openObject();
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    ++f.classes[to_utf8(it->objectId().openObject()->isA()->getClassName())];
    f.ids.push_back(it->objectId());
  }
  return f;
}

template <class T>
OdSmartPtr<T> first(const OdDbObjectId& blockId, int skip = 0)
{
  for (const OdDbObjectId& id : contents(blockId).ids)
    if (OdSmartPtr<T> e = T::castFrom(id.openObject().get()))
      if (skip-- == 0) return e;
  return OdSmartPtr<T>();
}

class DwfW3d : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  std::vector<std::string> m_problems;
  std::unique_ptr<DwfW3dImporter> m_importer;
  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
    m_importer.reset(new DwfW3dImporter(m_db.get()));
  }
  void read(const W3d& w)
  {
    m_problems.clear();
    m_importer->read(w.b, "model.w3d", m_problems);
  }
  std::string problems() const
  {
    std::string out;
    for (const std::string& p : m_problems) out += p + "\n";
    return out;
  }
  OdDbObjectId block(const char* name)
  {
    OdDbSymbolTablePtr blocks = m_db->getBlockTableId().openObject();
    return blocks->getAt(OdString(from_utf8(name)));
  }
  // How a read in a child process ended: within the time given, by itself, and whether what
  // it made passed the check given.
  struct Ending
  {
    bool ended = false, exited = false, passed = false;
  };
  template <class Check>
  Ending readInAChild(const W3d& w, int seconds, Check check)
  {
    Ending e;
    const pid_t child = fork();
    if (child == -1) return e;
    if (child == 0) {
      read(w);
      _exit(check() ? 0 : 1);
    }
    int status = 0;
    pid_t ended = 0;
    for (int tenths = 0; tenths < 10 * seconds && ended == 0; ++tenths) {
      ended = waitpid(child, &status, WNOHANG);
      if (ended == 0) usleep(100000);
    }
    if (ended == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return e;
    }
    e.ended = ended == child;
    e.exited = WIFEXITED(status);
    e.passed = e.exited && WEXITSTATUS(status) == 0;
    return e;
  }
};

std::string fromHex(const std::string& hex)
{
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

TEST_F(DwfW3d, SegmentsBecomeBlocksInsertedIntoTheirParents)
{
  W3d w;
  w.open("part").line(0, 0, 1, 0).open("a/b\\c?d").line(0, 0, 0, 1).close().close();
  w.open("_Include Library_bolt").line(0, 0, 2, 2).close();
  w.open("").close();
  w.open("user").matrix(1, 10, 0).include("_Include Library_bolt").include("a/b\\c?d").include("nowhere").close();
  read(w.end());
  EXPECT_TRUE(m_problems.empty()) << problems();
  // Model space: references to the top segments, not to the library.
  Found model = contents(m_db->getModelSpaceId());
  EXPECT_EQ(3, model.classes["AcDbBlockReference"]);
  EXPECT_EQ(1, int(model.classes.size()));
  const OdDbObjectId part = block("part"), inner = block("a_b_c_d"), bolt = block("_Include Library_bolt");
  ASSERT_FALSE(part.isNull());
  ASSERT_FALSE(inner.isNull()) << "slash, backslash and question mark become underscores";
  ASSERT_FALSE(bolt.isNull());
  Found p = contents(part);
  EXPECT_EQ(1, p.classes["AcDbLine"]);
  EXPECT_EQ(1, p.classes["AcDbBlockReference"]);
  EXPECT_EQ(inner, first<OdDbBlockReference>(part)->blockTableRecord());
  // The includes insert the library and the inner segment by their names as spelt, moved by the
  // including segment's matrix; an unknown name adds nothing.
  const OdDbObjectId user = block("user");
  Found u = contents(user);
  EXPECT_EQ(2, u.classes["AcDbBlockReference"]);
  OdDbBlockReferencePtr toBolt = first<OdDbBlockReference>(user);
  EXPECT_EQ(bolt, toBolt->blockTableRecord());
  EXPECT_NEAR(10.0, toBolt->position().x, 1e-9);
  EXPECT_EQ(inner, first<OdDbBlockReference>(user, 1)->blockTableRecord());
  // The unnamed segment is an anonymous block.
  int anonymous = 0;
  for (const OdDbObjectId& id : model.ids) {
    OdDbBlockReferencePtr r = OdDbBlockReference::castFrom(id.openObject().get());
    OdDbBlockTableRecordPtr b = r->blockTableRecord().openObject();
    if (b->isAnonymous()) ++anonymous;
  }
  EXPECT_EQ(1, anonymous);
}

TEST_F(DwfW3d, AMatrixMovesWhatItsSegmentHoldsBeforeAndAfter)
{
  W3d w;
  w.open("s").line(1, 0, 2, 0).matrix(1, 5, 0).line(1, 0, 2, 0).matrix(2, 0, 0).open("child").line(1, 0, 2, 0);
  w.close().close().open("t").line(1, 0, 2, 0).open("u").matrix(1, 0, 7).close().close();
  read(w.end());
  EXPECT_TRUE(m_problems.empty()) << problems();
  // Every line of s stands under s's whole matrix: translate 5, then scale 2.
  for (int i = 0; i < 2; ++i) {
    OdDbLinePtr l = first<OdDbLine>(block("s"), i);
    ASSERT_FALSE(l.isNull());
    EXPECT_NEAR(7.0, l->startPoint().x, 1e-9) << i;
    EXPECT_NEAR(9.0, l->endPoint().x, 1e-9) << i;
  }
  OdDbLinePtr c = first<OdDbLine>(block("child"));
  EXPECT_NEAR(7.0, c->startPoint().x, 1e-9);
  // A child's matrix leaves its parent's geometry where it was.
  OdDbLinePtr t = first<OdDbLine>(block("t"));
  EXPECT_NEAR(0.0, t->startPoint().y, 1e-9);
}

TEST_F(DwfW3d, ColourAndVisibilityApplyToTheirKinds)
{
  W3d w;
  w.open("s").op('~').u8(0x04).u8(255).u8(0).u8(0);
  w.line(0, 0, 1, 0).op('G').u32(3).p(0, 0).p(1, 0).p(0, 1).text(0, 0, "t");
  w.op('V').u8(0x10).u8(0x00).text(0, 0, "hidden").open("sub").line(0, 0, 0, 1).close().close();
  read(w.end());
  EXPECT_TRUE(m_problems.empty()) << problems();
  const OdDbObjectId s = block("s");
  EXPECT_TRUE(first<OdDbLine>(s)->color().isByColor());
  EXPECT_EQ(255, first<OdDbLine>(s)->color().red());
  EXPECT_TRUE(first<OdDb3dPolyline>(s)->color().isByColor()) << "a polyline is a line";
  EXPECT_FALSE(first<OdDbSolid>(s)->color().isByColor()) << "a polygon's solid is a face";
  EXPECT_FALSE(first<OdDbText>(s)->color().isByColor());
  EXPECT_EQ(0, first<OdDbText>(s)->visibility());
  EXPECT_EQ(1, first<OdDbText>(s, 1)->visibility()) << "texts hidden";
  EXPECT_EQ(255, first<OdDbLine>(block("sub"))->color().red()) << "a segment opened after the colour";
}

TEST_F(DwfW3d, GeometryOpcodesMakeTheirEntities)
{
  W3d w;
  w.open("s");
  w.op('c').p(1, 0).p(0, 1).p(-1, 0);       // an arc
  w.op('c').p(0, 0).p(1, 1).p(2, 2);        // collinear: a line
  w.op('C').p(1, 0).p(0, 1).p(-1, 0);       // a circle
  w.op('\\').p(1, 0).p(0, 1).p(-1, 0);      // a chord: nothing
  w.op('L').u32(5).p(0, 0).p(1, 0).p(1, 1).p(0, 1).p(0, 2);  // a polyline
  w.op('G').u32(5).p(0, 0).p(1, 0).p(1, 1).p(0, 1).p(0, 2);  // a polygon of five: no solid
  w.op('E').p(0, 0).p(2, 0).p(0, 1);        // a whole ellipse, filled
  w.op('e').p(0, 0).p(2, 0).p(0, 3).f(0).f(0.5f);  // ratio capped at 1, half of it
  w.op('N').u8(0).u8(2).u32(3).p(0, 0).p(1, 1).p(2, 0);  // a spline without weights or knots
  w.op('x').p(0, 0).u8(5).u8(4).u8(0x3A).u8(0x04).u8(0x41).u8(0x00);  // "\u043A" "A"
  w.close();
  read(w.end());
  EXPECT_TRUE(m_problems.empty()) << problems();
  const OdDbObjectId s = block("s");
  Found f = contents(s);
  EXPECT_EQ(1, f.classes["AcDbArc"]);
  EXPECT_EQ(1, f.classes["AcDbLine"]);
  EXPECT_EQ(1, f.classes["AcDbCircle"]);
  EXPECT_EQ(2, f.classes["AcDb3dPolyline"]);
  EXPECT_EQ(0, f.classes["AcDbTrace"] + f.classes["AcDbSolid"]);
  EXPECT_EQ(2, f.classes["AcDbEllipse"]);
  EXPECT_EQ(1, f.classes["AcDbHatch"]);
  EXPECT_EQ(1, f.classes["AcDbSpline"]);
  OdDbArcPtr arc = first<OdDbArc>(s);
  EXPECT_NEAR(1.0, arc->radius(), 1e-6);
  EXPECT_NEAR(0.0, arc->center().distanceTo(OdGePoint3d()), 1e-6);
  EXPECT_NEAR(0.0, arc->startAngle(), 1e-6);
  EXPECT_NEAR(M_PI, arc->endAngle(), 1e-6);
  EXPECT_NEAR(2.0, first<OdDbLine>(s)->endPoint().x, 1e-6);
  EXPECT_NEAR(0.5, first<OdDbEllipse>(s)->radiusRatio(), 1e-6);
  EXPECT_NEAR(1.0, first<OdDbEllipse>(s, 1)->radiusRatio(), 1e-6);
  EXPECT_NEAR(M_PI, first<OdDbEllipse>(s, 1)->endAngle(), 1e-6);
  OdDbHatchPtr hatch = first<OdDbHatch>(s);
  EXPECT_TRUE(hatch->isSolidFill());
  EXPECT_TRUE(hatch->associative());
  EXPECT_FALSE(first<OdDbSpline>(s)->isRational());
  EXPECT_EQ(u"\u043A" u"A", std::u16string(first<OdDbText>(s)->textString().c_str()));
}

TEST_F(DwfW3d, ShellsArePolyfaceMeshesWithTheirFacesAndTriangulatedOnes)
{
  const auto faceNumbers = [](const OdDbPolyFaceMeshPtr& mesh) {
    std::vector<std::vector<int>> out;
    for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step())
      if (OdDbFaceRecordPtr face = OdDbFaceRecord::castFrom(it->objectId().openObject().get())) {
        std::vector<int> v;
        for (OdUInt16 i = 0; i < 4; ++i)
          if (face->getVertexAt(i)) v.push_back(face->getVertexAt(i));
        out.push_back(v);
      }
    return out;
  };
  W3d w;
  w.open("s");
  // Points 0..3 a unit square, 4 a fifth point beyond it; 5..7 a small triangle inside the square.
  const auto points = [&]() {
    w.u32(8).p(0, 0).p(4, 0).p(4, 4).p(0, 4).p(2, 6).p(1, 1).p(2, 1).p(1, 2);
  };
  w.shell();
  points();
  w.faces(9).u32(3).u32(0).u32(1).u32(2).u32(4).u32(0).u32(1).u32(2).u32(3);
  w.shell();
  points();
  w.faces(6).u32(5).u32(0).u32(1).u32(2).u32(4).u32(3);
  w.shell();
  points();
  w.faces(9).u32(4).u32(0).u32(1).u32(2).u32(3).u32(std::uint32_t(-3)).u32(5).u32(6).u32(7);
  w.shell();
  points();
  w.faces(4).u32(3).u32(0).u32(1).u32(99);
  w.close();
  read(w.end());
  const OdDbObjectId s = block("s");
  ASSERT_EQ(4, contents(s).classes["AcDbPolyFaceMesh"]);
  EXPECT_EQ((std::vector<std::vector<int>>{{1, 2, 3}, {1, 2, 3, 4}}), faceNumbers(first<OdDbPolyFaceMesh>(s)));
  EXPECT_EQ(3u, faceNumbers(first<OdDbPolyFaceMesh>(s, 1)).size()) << "a face of five points, three triangles";
  // The square less the triangle: its area in triangles is 16 - 0.5.
  OdDbPolyFaceMeshPtr holed = first<OdDbPolyFaceMesh>(s, 2);
  const std::vector<std::vector<int>> triangles = faceNumbers(holed);
  const double xy[8][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 6}, {1, 1}, {2, 1}, {1, 2}};
  double area = 0;
  for (const auto& t : triangles) {
    ASSERT_EQ(3u, t.size());
    const double* a = xy[t[0] - 1];
    const double* b = xy[t[1] - 1];
    const double* c = xy[t[2] - 1];
    area += std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
  }
  EXPECT_NEAR(15.5, area, 1e-9);
  // A face naming a point the shell lacks is left out, and said.
  EXPECT_TRUE(faceNumbers(first<OdDbPolyFaceMesh>(s, 3)).empty());
  EXPECT_NE(std::string::npos, problems().find("shell face")) << problems();
}

// A face of five points, one of them at -1.2e28, is left out before it reaches the tessellator
// (whose grid numbers its cells in int), with a problem that says why; the shell's triangle stays.
TEST_F(DwfW3d, AShellFaceBeyondTheTessellatorsReachIsLeftOut)
{
  W3d w;
  w.open("s").shell();
  w.u32(5).p(0, 0).p(4, 0).p(4, 4).p(-1.2e28f, 4).p(2, 6);
  w.faces(10).u32(3).u32(0).u32(1).u32(2).u32(5).u32(0).u32(1).u32(2).u32(4).u32(3);
  w.close();
  read(w.end());
  OdDbPolyFaceMeshPtr mesh = first<OdDbPolyFaceMesh>(block("s"));
  ASSERT_FALSE(mesh.isNull());
  int records = 0;
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step())
    records += !OdDbFaceRecord::castFrom(it->objectId().openObject().get()).isNull();
  EXPECT_EQ(1, records);
  EXPECT_NE(std::string::npos, problems().find("1 shell face(s) of more than four points reaching beyond 1e15"))
      << problems();
}

TEST_F(DwfW3d, DamagedStreamsKeepWhatCameBeforeAndCompressedOnesRead)
{
  const struct
  {
    const char* what;
    std::string tail;
    const char* said;
  } cases[] = {
      {"opcode outside the format", std::string("\x02", 1), "opcode 2"},
      {"count beyond the bytes", std::string("L\xff\xff\xff\x7f", 5), "more points than bytes"},
      {"name beyond the bytes", std::string("(\x20" "ab", 4), "name longer"},
      {"shell points quantised by an unknown scheme", std::string("S\x11\x00\x09", 4), "quantised by scheme 9"},
      {"damaged compressed part", std::string("Zxyz", 4), "compressed data damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    W3d w;
    w.open("s").line(0, 0, 1, 0);
    w.b += c.tail;
    read(w);
    EXPECT_EQ(1, contents(block("s")).classes["AcDbLine"]);
    EXPECT_NE(std::string::npos, problems().find(c.said)) << problems();
  }
  // The rest deflated after 'Z' reads as if plain.
  SetUp();
  W3d body;
  body.b.clear();
  body.open("s").line(0, 0, 1, 0).close().end();
  W3d w;
  w.compressed(body);
  read(w);
  EXPECT_TRUE(m_problems.empty()) << problems();
  EXPECT_EQ(1, contents(block("s")).classes["AcDbLine"]);
}

// A text font names the current text style and gives its segment's texts their height; a
// named view is a view record, a camera the active viewport's view, both looking from the
// camera.
TEST_F(DwfW3d, TextFontsCamerasAndTheView)
{
  W3d w;
  // Mask and value bytes, the name, the size and its units byte.
  w.open("part").op('F').u8(0x03).u8(0x03).name("Arial").f(2.5f).u8(0).text(0, 0, "first").close();
  w.op('F').u8(0x02).u8(0x02).f(4.0f).u8(0).text(0, 10, "second");
  w.camera('}', 0, 0, 10, 40, 30, 1, "Front").camera('}', 5, 0, 0, 20, 10, 0, "Front");
  w.camera('>', 0, 0, -10, 80, 60, 0);
  w.camera('}', 0, 0, 0, 1, 1, 0, "Nowhere").end();
  read(w);
  ASSERT_EQ(1u, m_problems.size()) << problems();  // the camera on its target
  OdSmartPtr<OdDbText> first = ::first<OdDbText>(block("part"));
  ASSERT_FALSE(first.isNull());
  EXPECT_DOUBLE_EQ(2.5, first->height());
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::castFrom(first->textStyle().openObject().get());
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ("style0", to_utf8(style->getName()));
  OdString typeface;
  bool bold = true, italic = true;
  int charset = 0, pitchAndFamily = 0;
  style->font(typeface, bold, italic, charset, pitchAndFamily);
  EXPECT_EQ("Arial", to_utf8(typeface)) << "the style's face is the font's";
  OdSmartPtr<OdDbText> second = ::first<OdDbText>(m_db->getModelSpaceId());
  ASSERT_FALSE(second.isNull());
  EXPECT_DOUBLE_EQ(4.0, second->height());
  // A font without a name is another font: a style of its own, now current.
  OdDbTextStyleTableRecordPtr unnamed = OdDbTextStyleTableRecord::castFrom(second->textStyle().openObject().get());
  ASSERT_FALSE(unnamed.isNull());
  EXPECT_EQ("style1", to_utf8(unnamed->getName()));
  EXPECT_EQ(second->textStyle(), m_db->getTEXTSTYLE());

  OdDbSymbolTablePtr views = m_db->getViewTableId().openObject();
  OdDbViewTableRecordPtr front = OdDbViewTableRecord::castFrom(views->getAt(OD_T("Front")).openObject().get());
  ASSERT_FALSE(front.isNull()) << "one record for both cameras of the name";
  EXPECT_TRUE(views->getAt(OD_T("Nowhere")).isNull());
  OdAbstractViewPEPtr pe = OdAbstractViewPE::castFrom(front.get());
  EXPECT_TRUE(pe->direction(front.get()).isCodirectionalTo(OdGeVector3d(1, 0, 0)));
  EXPECT_FALSE(pe->isPerspective(front.get()));
  EXPECT_DOUBLE_EQ(10.0, pe->fieldHeight(front.get()));
  OdDbObjectPtr active = m_db->activeViewportId().openObject();
  EXPECT_TRUE(pe->direction(active.get()).isCodirectionalTo(OdGeVector3d(0, 0, -1)));
  EXPECT_DOUBLE_EQ(60.0, pe->fieldHeight(active.get()));
}

// A font's rotation, width and spacing far out of range or not numbers still make a font: the
// text after it comes in.
TEST_F(DwfW3d, AFontWithRealsOutOfRangeStillSetsItsText)
{
  W3d w;
  const float nan = std::nanf("");
  // Rotation, width scale and extra space: the mask's second byte carries the last.
  w.op('F').u8(0xD0).u8(0xD0).u8(0x01).u8(0x01).f(nan).f(1e30f).f(-3e38f).u8(0).text(0, 0, "odd");
  w.op('F').u8(0x10).u8(0x10).f(-1e20f).text(0, 5, "odder").end();
  read(w);
  EXPECT_TRUE(m_problems.empty()) << problems();
  EXPECT_EQ(2, contents(m_db->getModelSpaceId()).classes["AcDbText"]);
}

TEST_F(DwfW3d, AnIncludeThatWouldHoldItselfIsRefused)
{
  W3d w;
  w.open("a").open("b").include("a").close().close();
  read(w.end());
  EXPECT_EQ(0, contents(block("b")).classes["AcDbBlockReference"]);
  EXPECT_NE(std::string::npos, problems().find("hold itself")) << problems();
}

// Model sections of a DWF 6 package.
std::string modelPackage(const std::string& mime, bool withResource, const std::string& w3d)
{
  DwfZipWriter zip("(DWF V06.00)");
  std::string toc = withResource ? "<dwf:Resource role=\"3d streaming graphics\" mime=\"" + mime +
                                       "\" href=\"m1\\model.w3d\"/>"
                                 : std::string();
  zip.add("manifest.xml",
          "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\"><dwf:Sections><dwf:Section "
          "type=\"com.autodesk.dwf.eModel\" name=\"m1\" title=\"Model\"><dwf:Toc>" + toc +
          "</dwf:Toc></dwf:Section></dwf:Sections></dwf:Manifest>");
  if (withResource) zip.add("m1\\model.w3d", w3d);
  return zip.finish();
}

TEST_F(DwfW3d, ModelSectionsOfAPackageComeIntoModelSpace)
{
  W3d w;
  w.open("part").line(0, 0, 1, 0).close();
  w.end();
  const struct
  {
    const char* mime;
    bool resource, importW3d;
    OdInt32 result;
    int references;
  } cases[] = {
      {"application/x-w3d", true, true, 0, 1},
      {"application/x-w3d", true, false, 0, 0},
      {"application/x-w3d-s", true, true, 5, 0},
      {"application/x-w3d", false, true, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mime) + (c.resource ? "" : " (none)") + (c.importW3d ? "" : " not asked"));
    OdDbDatabasePtr db = m_kit.host().createDatabase(true, 1);
    const std::string path = dwftest::tempPath("model.dwf");
    dwftest::writeFile(path, modelPackage(c.mime, c.resource, w.b));
    OdDwfImportPtr importer = odDwfCreateImporter();
    OdRxVariantPtr value = OdRxObjectImpl<OdRxVariant>::createObject();
    *value = OdVariant(from_utf8(path));
    importer->properties()->insertOrReplace(u"DwfPath", value.get());
    importer->properties()->insertOrReplace(u"Database", db.get());
    OdRxVariantPtr w3d = OdRxObjectImpl<OdRxVariant>::createObject();
    *w3d = OdVariant(c.importW3d);
    importer->properties()->insertOrReplace(u"ImportW3d", w3d.get());
    EXPECT_EQ(c.result, importer->import());
    EXPECT_EQ(c.references, contents(db->getModelSpaceId()).classes["AcDbBlockReference"]);
  }
}

// Every opcode of the format without an effect here is stepped over by its layout (the records
// that carry a length by that length), and the walk goes on to the line after it.
struct SteppedOver
{
  const char* what;
  std::string bytes;
};
std::vector<SteppedOver> steppedOverCases()
{
  const auto bytes = [](std::initializer_list<unsigned> v) {
    std::string out;
    for (unsigned b : v) out += char(b);
    return out;
  };
  const auto floats = [](int n) { return std::string(std::size_t(4 * n), '\0'); };
  return {
      {"0x01 pause", bytes({0x01})},
      {"0x07 callback", bytes({0x07, 5, 0}) + "abc\x07z"},
      {"0x08 colour by index", bytes({0x08, 0x81, 0x01, 7})},
      {"0x09 colour by 16-bit index", bytes({0x09, 0x01, 7, 0})},
      {"0x0A colour by float index", bytes({0x0A, 0x01}) + floats(1)},
      {"0x0B colour by value", bytes({0x0B, 0x01, 0}) + floats(3)},
      {"0x0C colour map", bytes({0x0C, 0, 2, 0, 0, 0, 1, 2, 3, 4, 5, 6})},
      {"0x0D edge pattern", bytes({0x0D, 1, 2})},
      {"0x0E edge weight with units", bytes({0x0E, 0, 0, 0x80, 0xBF, 3})},
      {"0x12 external reference", bytes({0x12, 3}) + "a.w"},
      {"0x15 URL with a 16-bit length", bytes({0x15, 254, 3, 0}) + "url"},
      {"0x16 Unicode user options", bytes({0x16, 2, 0}) + std::string("a\0b\0", 4)},
      {"0x18 XML", bytes({0x18, 4, 0, 0, 0}) + "<a/>"},
      {"' ' text spacing", " " + floats(1)},
      {"'!' selectability", bytes({'!', 0x81, 0x01}) + std::string(10, '\x01')},
      {"'\"' colour by name and value", bytes({'"', 0x01, 0x21, 4}) + "blue" + floats(1)},
      {"'#' window frame", "#\x01"},
      {"'$' texture matrix", "$" + floats(12)},
      {"'&' repeat object", "&" + std::string(17, '\0') + floats(12)},
      {"'*' text alignment", "*\x01"},
      {"'+' marker size", "+" + floats(1)},
      {"',' streaming mode", ",\x01"},
      {"'-' line pattern", "-\x01\x02"},
      {"'.' local light", "." + floats(3)},
      {"'/' cutting plane", bytes({'/', 0x01}) + floats(4)},
      {"';' comment", ";any text\n"},
      {"'=' line weight", "=" + floats(1)},
      {"'@' marker symbol", "@\x01"},
      {"'A' NURBS surface with a trim", bytes({'A', 0x04, 1, 1, 2, 0, 0, 0, 2, 0, 0, 0}) + floats(12) +
                                             bytes({1, 0, 2, 0, 0, 0}) + floats(4) + bytes({0})},
      {"'B' bounding box", "B" + std::string(1, '\0') + floats(6)},
      {"'D' dictionary", bytes({'D', 1, 1, 0, 0, 0, 9, 0, 0, 0, 0x03}) + floats(2) + bytes({0x01}) + floats(6) + floats(2)},
      {"'H' heuristics", bytes({'H', 0xC4, 0x00, 0x00, 0x00}) + floats(2) + bytes({1})},
      {"'I' file information", "I" + floats(1)},
      {"'K' renumber key", "K" + floats(1)},
      {"'O' clip region", bytes({'O', 0, 1, 0, 0, 0}) + floats(3)},
      {"'P' face pattern", "P\x01"},
      {"'Q' poly-cylinder", bytes({'Q', 2, 0, 0, 0}) + floats(6) + bytes({1, 0, 0, 0}) + floats(1) + bytes({0x04}) + floats(3)},
      {"'R' rendering options", bytes({'R', 0x00, 0x30, 0x12, 0x00, 0, 0, 0, 0, 1}) + floats(2) + floats(1)},
      {"'U' user options", bytes({'U', 3, 0}) + "a=b"},
      {"'W' window", bytes({'W', 0x01}) + floats(4)},
      {"'X' marker", "X" + floats(3)},
      {"'Y' cylinder", "Y" + floats(7) + "\x03"},
      {"'[' user data", bytes({'[', 3, 0, 0, 0}) + "abc]"},
      {"'^' spot light", "^" + floats(6) + bytes({0x23}) + floats(2)},
      {"'a' area light", bytes({'a', 1, 0, 0, 0}) + floats(3) + "\x01"},
      {"'b' bounding sphere", "b\x01" + floats(4)},
      {"'d' distant light", "d" + floats(3)},
      {"'f' font definition", bytes({'f', 0, 1}) + "a" + bytes({0, 1}) + "b" + bytes({2}) + "cd"},
      {"'g' grid", "g\x01" + floats(9) + floats(2)},
      {"'h' handedness", "h\x01"},
      {"'i' image", "i" + floats(3) + bytes({0x82, 1}) + "n" + bytes({2, 0, 0, 0, 1, 0, 0, 0, 0}) + "rgbrgb"},
      {"'k' local renumber key", "k" + floats(1)},
      {"'n' user indices", bytes({'n', 1, 0, 0, 0}) + floats(2)},
      {"'o' clip rectangle", "o\x01" + floats(4)},
      {"'p' window pattern", "p\x01"},
      {"'q' tag", "q"},
      {"'s' reopen segment", "s" + floats(1)},
      {"'t' texture", bytes({'t', 1}) + "t" + bytes({1}) + "i" + bytes({0x01, 0x0C}) + bytes({1, 2, 3}) + bytes({1}) + "m"},
      {"'v' user value", "v" + floats(1)},
      {"'|' text path", "|" + floats(3)},
      {"'S' null shell", bytes({'S', 0x90, 0x02, 0x00, 0})},
      {"'S' bounding shell", bytes({'S', 0x30, 0}) + floats(6)},
  };
}

TEST_F(DwfW3d, OpcodesWithoutAnEffectAreSteppedOverByTheirLayouts)
{
  const std::vector<SteppedOver> cases = steppedOverCases();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    W3d w;
    w.open("s");
    w.b += c.bytes;
    w.line(0, 0, 1, 0).close().end();
    read(w);
    EXPECT_TRUE(m_problems.empty()) << problems();
    EXPECT_EQ(1, contents(block("s")).classes["AcDbLine"]);
  }
}

// Every opcode's bytes in one stream, cut off at every byte and with every byte flipped: the
// walk ends with a result, never past the bytes it was given.
TEST(DwfW3dStream, EveryOpcodeCutOffOrFlippedEndsWithAResult)
{
  W3d w;
  w.open("s");
  for (const SteppedOver& c : steppedOverCases()) w.b += c.bytes;
  w.line(0, 0, 1, 0).close().end();
  DwfW3dParser::Sink nothing;
  ASSERT_TRUE(DwfW3dParser::parse(w.b, nothing).ok);
  for (std::size_t n = 0; n < w.b.size(); ++n) {
    const std::string cut(w.b.data(), n);
    const DwfW3dParser::Result r = DwfW3dParser::parse(cut, nothing);
    EXPECT_TRUE(!r.ended || r.ok) << n;
  }
  for (std::size_t i = 0; i < w.b.size(); ++i) {
    std::string flipped = w.b;
    flipped[i] = char(flipped[i] ^ 0xA5);
    const DwfW3dParser::Result r = DwfW3dParser::parse(flipped, nothing);
    EXPECT_TRUE(r.ok || !r.error.empty()) << i;
  }
}

// A poly-polyline whose axes carry no values of their own states a point count no byte backs:
// a count of billions is refused as more points than the stream holds, not allocated (a
// fuzzing find: 0x10 0x58 and fifty 0xDF bytes).
TEST(DwfW3dStream, APolyPolylineOfUnbackedPointsIsRefusedNotAllocated)
{
  const std::string stream = std::string("\x10\x58", 2) + std::string(50, '\xDF');
  DwfW3dParser::Sink nothing;
  const DwfW3dParser::Result r = DwfW3dParser::parse(stream, nothing);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("more points than bytes"), std::string::npos) << r.error;
}

// A model stream as one CAD program writes it: its header comments and file information, then a
// compressed part that opens with the initial view; its callback (opcode 7) is stepped over.
TEST_F(DwfW3d, AStreamOfAnotherWriterReadsPastItsCallbacksAndCompressedPart)
{
  W3d body;
  body.b.clear();
  body.camera('}', 0, 0, 10, 15, 15, 0, "default");
  body.open("?Include Library/1").op(0x07).u8(3).u8(0).b += "cb1";
  body.line(0, 0, 1, 0).close().open("part").include("?Include Library/1").close().op('z');
  W3d w;
  w.b = std::string(";; HSF V10.00 \0I\x00\x04\x00\x00;W3D V01.00\nI\x00\x00\x00\x00", 37);
  w.compressed(body).end();
  read(w);
  EXPECT_TRUE(m_problems.empty()) << problems();
  ASSERT_FALSE(block("_Include Library_1").isNull());
  ASSERT_FALSE(block("part").isNull());
  EXPECT_EQ(1, contents(block("_Include Library_1")).classes["AcDbLine"]);
  EXPECT_EQ(1, contents(block("part")).classes["AcDbBlockReference"]);
  // The callback's three bytes ("cb1") are passed over, not read as the line's opcode or values.
  OdDbLinePtr line = first<OdDbLine>(block("_Include Library_1"));
  ASSERT_FALSE(line.isNull());
  EXPECT_NEAR(0.0, line->startPoint().distanceTo(OdGePoint3d(0, 0, 0)), 1e-9);
  EXPECT_NEAR(0.0, line->endPoint().distanceTo(OdGePoint3d(1, 0, 0)), 1e-9);
  OdDbObjectPtr active = m_db->activeViewportId().openObject();
  OdAbstractViewPEPtr pe = OdAbstractViewPE::castFrom(active.get());
  EXPECT_DOUBLE_EQ(15.0, pe->fieldHeight(active.get())) << "the default view is the initial one";
}

// Shells in each form: quantised points, strips and fans, attributes after the faces, a
// collection of geometry; one with compressed connectivity is stepped over and said; one with
// more points than bytes stops the walk with what came before kept.
TEST_F(DwfW3d, ShellsInEveryFormOfTheFormat)
{
  W3d w;
  w.open("s");
  // Quantised points: 3 points of 8 bits a sample in the box (0,0,0)-(255,255,0).
  w.shell(0x11).u8(1).u32(3).u8(8).p(0, 0, 0).p(255, 255, 0);
  w.u8(0).u8(0).u8(0).u8(255).u8(0).u8(0).u8(0).u8(255).u8(0);
  w.u8(0).u32(4).u8(8).u8(3).u8(0).u8(1).u8(2);
  // A strip of four points (two triangles) and a fan of four (two more), signed 8-bit values,
  // with vertex normals (scheme 3, one 8-bit index each) after them.
  w.op('S').u8(0x80 | 0x10 | 0x04 | 0x08).u16(0x0004).u8(0).u32(4).p(0, 0).p(1, 0).p(0, 1).p(1, 1);
  w.u8(0).u32(10).u8(8).u8(4).u8(0).u8(1).u8(2).u8(3).u8(0xFC).u8(0).u8(1).u8(3).u8(2);
  w.u8(0x01).u8(3).u8(8).u8(1).u8(2).u8(3).u8(4).u8(0);
  // A collection: a shell and a line, ended by 0.
  w.op('S').u8(0x90).u16(0x0001).shell().u32(3).p(0, 0).p(1, 0).p(0, 1).faces(4).u32(3).u32(0).u32(1).u32(2);
  w.line(0, 0, 5, 5).u8(0);
  // Compressed connectivity: its block stepped over by the lengths it gives.
  w.op('S').u8(0x50).u8(0).u8(0).u8(0).u8(0).u8(0).u32(2).u32(0).u32(4).u32(3).u32(0).u8(1).u8(3).u8(0).u8(0).u32(7);
  w.line(0, 0, 2, 0).close();
  read(w.end());
  const OdDbObjectId s = block("s");
  Found f = contents(s);
  EXPECT_EQ(3, f.classes["AcDbPolyFaceMesh"]);
  EXPECT_EQ(2, f.classes["AcDbLine"]);
  OdDbPolyFaceMeshPtr quantised = first<OdDbPolyFaceMesh>(s);
  OdGeExtents3d box;
  ASSERT_EQ(eOk, quantised->getGeomExtents(box));
  EXPECT_NEAR(255.0, box.maxPoint().x, 1e-4);
  EXPECT_NEAR(255.0, box.maxPoint().y, 1e-4);
  int faces = 0;
  for (OdDbObjectIteratorPtr it = first<OdDbPolyFaceMesh>(s, 1)->vertexIterator(); !it->done(); it->step())
    faces += OdDbFaceRecord::castFrom(it->objectId().openObject().get()).isNull() ? 0 : 1;
  EXPECT_EQ(4, faces) << "two triangles of the strip, two of the fan";
  EXPECT_NE(std::string::npos, problems().find("1 shell(s) with compressed connectivity")) << problems();

  SetUp();
  W3d bad;
  bad.open("t").line(0, 0, 1, 0).shell().u32(0x40000000).p(0, 0);
  read(bad.end());
  EXPECT_EQ(1, contents(block("t")).classes["AcDbLine"]);
  EXPECT_NE(std::string::npos, problems().find("more points than bytes")) << problems();
}

namespace {
// A closed triangle mesh compressed as the edgebreaker form of a shell describes it: the walk
// over a corner table from triangle 0 (its corners' vertices numbered 0, 1, 2), into the
// triangle across the edge opposite its first corner, each triangle an op (C: its tip not met
// before, numbered next; L / R: the left / right neighbour walked; E: both; S: neither, the right
// branch first), each new vertex's point as the difference from its parallelogram prediction.
struct Edgebroken
{
  std::vector<std::uint8_t> ops;
  std::vector<std::uint32_t> order;  // new number to the mesh's vertex
  std::vector<std::array<int, 3>> predictions;  // per new number: gate ends and far vertex (-1 none)
};
Edgebroken edgebreak(const std::vector<std::array<int, 3>>& triangles, int vertices)
{
  const int corners = int(triangles.size()) * 3;
  const auto vOf = [&](int c) { return triangles[size_t(c / 3)][size_t(c % 3)]; };
  const auto nx = [](int c) { return c / 3 * 3 + (c + 1) % 3; };
  const auto pv = [](int c) { return c / 3 * 3 + (c + 2) % 3; };
  std::map<std::pair<int, int>, int> cornerOfEdge;  // directed edge (n.v, p.v) to its corner
  for (int c = 0; c < corners; ++c) cornerOfEdge[{vOf(nx(c)), vOf(pv(c))}] = c;
  std::vector<int> o(size_t(corners), -1);
  for (int c = 0; c < corners; ++c) o[size_t(c)] = cornerOfEdge.at({vOf(pv(c)), vOf(nx(c))});
  Edgebroken e;
  std::vector<int> number(size_t(vertices), -1);
  std::vector<bool> walked(triangles.size(), false);
  for (int c : {0, 1, 2}) {
    number[size_t(vOf(c))] = int(e.order.size());
    e.order.push_back(std::uint32_t(vOf(c)));
  }
  e.predictions = {{-1, -1, -1}, {0, -1, -1}, {0, 1, -1}};
  walked[0] = true;
  std::vector<int> waiting;
  int c = o[0];
  for (;;) {
    walked[size_t(c / 3)] = true;
    const int r = o[size_t(nx(c))], l = o[size_t(pv(c))];
    if (number[size_t(vOf(c))] < 0) {
      e.ops.push_back(1);
      e.predictions.push_back({number[size_t(vOf(nx(c)))], number[size_t(vOf(pv(c)))], number[size_t(vOf(o[size_t(c)]))]});
      number[size_t(vOf(c))] = int(e.order.size());
      e.order.push_back(std::uint32_t(vOf(c)));
      c = r;
    } else if (walked[size_t(r / 3)] && walked[size_t(l / 3)]) {
      e.ops.push_back(3);
      if (waiting.empty()) break;
      c = waiting.back();
      waiting.pop_back();
    } else if (walked[size_t(r / 3)]) {
      e.ops.push_back(4);
      c = l;
    } else if (walked[size_t(l / 3)]) {
      e.ops.push_back(2);
      c = r;
    } else {
      e.ops.push_back(5);
      waiting.push_back(l);
      c = r;
    }
  }
  return e;
}

// An icosahedron's points and faces (counter-clockwise seen from outside).
void icosahedron(std::vector<std::array<float, 3>>& p, std::vector<std::array<int, 3>>& t)
{
  const float g = 1.618034f;
  p = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0}, {0, -1, g}, {0, 1, g},
       {0, -1, -g}, {0, 1, -g}, {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
  t = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
       {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8}, {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
}

// A closed sphere of `rings` x `sectors` quadrilaterals (two triangles each) between two poles.
void sphere(int rings, int sectors, std::vector<std::array<float, 3>>& p, std::vector<std::array<int, 3>>& t)
{
  p = {{0, 0, 1}, {0, 0, -1}};
  for (int i = 1; i < rings; ++i)
    for (int j = 0; j < sectors; ++j) {
      const double a = M_PI * i / rings, b = 2 * M_PI * j / sectors;
      p.push_back({float(std::sin(a) * std::cos(b)), float(std::sin(a) * std::sin(b)), float(std::cos(a))});
    }
  const auto at = [&](int i, int j) { return 2 + (i - 1) * sectors + (j % sectors); };
  for (int j = 0; j < sectors; ++j) {
    t.push_back({0, at(1, j), at(1, j + 1)});
    t.push_back({1, at(rings - 1, j + 1), at(rings - 1, j)});
    for (int i = 1; i + 1 < rings; ++i) {
      t.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      t.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  }
}

// The 'S' opcode of an edgebreaker shell: the block, its ops, a table of the flags given (box,
// dummies), then the points plain (after the block) or quantised (16-bit differences).
std::string edgebreakerShell(const Edgebroken& e, const std::vector<std::array<float, 3>>& points,
                             const std::vector<std::uint32_t>& dummies, bool quantised,
                             const std::vector<std::pair<std::uint32_t, std::uint32_t>>& patches = {})
{
  W3d block;
  block.b.clear();
  const auto pad = [&](W3d& w) {
    while (w.b.size() % 4) w.u8(0);
  };
  W3d table;
  table.b.clear();
  const float low = -2, high = 2;
  const unsigned bits = 12;
  table.u32((dummies.empty() ? 0u : 0x08u) | (patches.empty() ? 0u : 0x10u) | (quantised ? 0x60u : 0u));
  if (!dummies.empty()) {
    table.u32(std::uint32_t(dummies.size()));
    for (std::uint32_t d : dummies) table.u32(d);
  }
  if (!patches.empty()) {
    // Each old vertex as the step from the one before, the new one as it is.
    table.u32(std::uint32_t(patches.size()));
    std::uint32_t before = 0;
    for (const auto& patch : patches) table.u32(patch.first - before).u32(patch.second), before = patch.first;
  }
  if (quantised) table.p(low, low, low).p(high, high, high).u32(bits).u32(bits).u32(bits);
  W3d quant;
  quant.b.clear();
  if (quantised) {
    std::vector<std::array<long, 3>> q;
    const double step = (high - low) / double((1u << bits) - 1);
    for (std::size_t v = 0; v < e.order.size(); ++v) {
      std::array<long, 3> value;
      for (int axis = 0; axis < 3; ++axis) value[size_t(axis)] = std::lround((points[e.order[v]][size_t(axis)] - low) / step);
      q.push_back(value);
      const std::array<int, 3>& from = e.predictions[v];
      for (int axis = 0; axis < 3; ++axis) {
        long guess = 0;
        if (from[0] >= 0 && from[1] >= 0 && from[2] >= 0)
          guess = q[size_t(from[0])][size_t(axis)] + q[size_t(from[1])][size_t(axis)] - q[size_t(from[2])][size_t(axis)];
        else if (from[0] >= 0)
          guess = q[size_t(from[0])][size_t(axis)];
        quant.u16(unsigned(std::uint16_t(std::int16_t(value[size_t(axis)] - guess))));
      }
    }
  }
  block.u8(0).u8(0).u8(0).u8(0).u32(std::uint32_t(e.ops.size())).u32(std::uint32_t(table.b.size()));
  block.u32(std::uint32_t(quant.b.size())).u32(std::uint32_t(e.order.size())).u32(0);
  for (std::uint8_t op : e.ops) block.u8(op);
  pad(block);
  block.b += table.b;
  pad(block);
  block.b += quant.b;
  pad(block);
  if (!quantised)
    for (std::uint32_t v : e.order) block.p(points[v][0], points[v][1], points[v][2]);
  W3d w;
  w.b.clear();
  w.op('S').u8(0x50).u8(0);
  return w.b + block.b;
}

// What a stream's shells give, as the parser hands them over.
struct Shells : DwfW3dParser::Sink
{
  std::vector<std::vector<DwfW3dParser::Point>> points;
  std::vector<std::vector<std::int32_t>> faces;
  void shell(const std::vector<DwfW3dParser::Point>& p, const std::vector<std::int32_t>& f) override
  {
    points.push_back(p);
    faces.push_back(f);
  }
};

// The triangles of a shell as point triples, each in the least of its turns; sorted.
using Corner = std::array<long, 3>;
std::vector<std::array<Corner, 3>> trianglesOf(const std::vector<std::array<float, 3>>& p,
                                               const std::vector<std::array<int, 3>>& t)
{
  const auto key = [](double x, double y, double z) { return Corner{std::lround(x * 1000), std::lround(y * 1000), std::lround(z * 1000)}; };
  std::vector<std::array<Corner, 3>> out;
  for (const auto& each : t) {
    std::array<Corner, 3> c;
    for (int k = 0; k < 3; ++k) c[size_t(k)] = key(p[size_t(each[size_t(k)])][0], p[size_t(each[size_t(k)])][1], p[size_t(each[size_t(k)])][2]);
    // The least of its three turns (a triangle with a point twice has one only so).
    std::array<Corner, 3> least = c;
    for (int k = 0; k < 2; ++k) {
      std::rotate(c.begin(), c.begin() + 1, c.end());
      least = std::min(least, c);
    }
    out.push_back(least);
  }
  std::sort(out.begin(), out.end());
  return out;
}
std::vector<std::array<Corner, 3>> trianglesOf(const std::vector<DwfW3dParser::Point>& p, const std::vector<std::int32_t>& f)
{
  std::vector<std::array<float, 3>> points;
  for (const DwfW3dParser::Point& q : p) points.push_back({float(q.x), float(q.y), float(q.z)});
  std::vector<std::array<int, 3>> t;
  for (std::size_t i = 0; i + 3 < f.size() + 0 && f[i] == 3; i += 4) t.push_back({f[i + 1], f[i + 2], f[i + 3]});
  EXPECT_EQ(f.size(), t.size() * 4) << "triangles only";
  return trianglesOf(points, t);
}
}  // namespace

// A sphere of 4 rings of 3 sectors walked from its third triangle: CCCCRCCRSCRCRLERE, whose S
// splits off a right branch of C, R and L ops (CRCRLE) that grows and shrinks its loop before its
// E: the loop length that branch needs is its E's 3, one less for each C and one more for each
// L or R before it (4 here), and the rest of the loop is the left branch's.
struct SplitSphere
{
  std::vector<std::array<float, 3>> p;
  std::vector<std::array<int, 3>> t;
  Edgebroken e;
  SplitSphere()
  {
    sphere(4, 3, p, t);
    std::rotate(t.begin(), t.begin() + 2, t.end());
    e = edgebreak(t, int(p.size()));
  }
};

// Its shell decodes to the sphere's own triangles, each with its corners in their turn.
TEST(DwfW3dStream, AnEdgebreakerRightBranchOfGrowingLoopsDecodesToItsMesh)
{
  const SplitSphere s;
  const std::string walk = "CCCCRCCRSCRCRLERE";
  std::string ops;
  for (std::uint8_t op : s.e.ops) ops += "?CLERS"[op];
  ASSERT_EQ(walk, ops);
  W3d w;
  w.b += edgebreakerShell(s.e, s.p, {}, false);
  Shells got;
  const DwfW3dParser::Result r = DwfW3dParser::parse(w.end().b, got);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(0u, r.shellsLeftOut);
  ASSERT_EQ(1u, got.points.size());
  EXPECT_EQ(trianglesOf(s.p, s.t), trianglesOf(got.points[0], got.faces[0]));
}

// Through the import: one polyface mesh of the sphere's 18 faces over its 8 points.
TEST_F(DwfW3d, AnEdgebreakerRightBranchOfGrowingLoopsImportsAsItsMesh)
{
  const SplitSphere s;
  W3d w;
  w.open("s");
  w.b += edgebreakerShell(s.e, s.p, {}, true);
  w.close();
  read(w.end());
  EXPECT_TRUE(m_problems.empty()) << problems();
  OdDbPolyFaceMeshPtr mesh = first<OdDbPolyFaceMesh>(block("s"));
  ASSERT_FALSE(mesh.isNull());
  int faces = 0, vertices = 0;
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step())
    ++(OdDbFaceRecord::castFrom(it->objectId().openObject().get()).isNull() ? vertices : faces);
  EXPECT_EQ(int(s.t.size()), faces);
  EXPECT_EQ(int(s.p.size()), vertices);
}

// Edgebreaker shells compressed here from closed meshes (an icosahedron, spheres whose walks
// split their loops with S ops), with plain and with quantised points, come back face by face:
// every triangle with its corners in their turn; a mesh with a boundary closed by a dummy vertex
// comes back without the dummy's triangles. Ops that describe no walk leave the shell out, said.
TEST_F(DwfW3d, EdgebreakerShellsComeBackFaceByFace)
{
  struct Mesh
  {
    std::vector<std::array<float, 3>> p;
    std::vector<std::array<int, 3>> t;
  };
  std::vector<Mesh> meshes(4);
  icosahedron(meshes[0].p, meshes[0].t);
  sphere(4, 3, meshes[1].p, meshes[1].t);  // its walk: CCCRRCRCCRCSERCRE
  sphere(5, 7, meshes[2].p, meshes[2].t);
  sphere(9, 12, meshes[3].p, meshes[3].t);
  bool split = false;
  for (std::size_t m = 0; m < meshes.size(); ++m)
    for (bool quantised : {false, true}) {
      SCOPED_TRACE(std::to_string(m) + (quantised ? " quantised" : " plain"));
      const Edgebroken e = edgebreak(meshes[m].t, int(meshes[m].p.size()));
      ASSERT_EQ(meshes[m].t.size(), e.ops.size() + 1);
      for (std::uint8_t op : e.ops) split = split || op == 5;
      W3d w;
      w.b += edgebreakerShell(e, meshes[m].p, {}, quantised);
      Shells got;
      const DwfW3dParser::Result r = DwfW3dParser::parse(w.end().b, got);
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_EQ(0u, r.shellsLeftOut);
      ASSERT_EQ(1u, got.points.size());
      EXPECT_EQ(meshes[m].p.size(), got.points[0].size());
      // Quantised points are on the box's grid of 12 bits an axis (-2 to 2).
      std::vector<std::array<float, 3>> expected = meshes[m].p;
      if (quantised)
        for (std::array<float, 3>& q : expected)
          for (float& v : q) v = float(-2.0 + double(std::lround((v + 2) / (4.0 / 4095))) * (4.0 / 4095));
      EXPECT_EQ(trianglesOf(expected, meshes[m].t), trianglesOf(got.points[0], got.faces[0]));
    }
  EXPECT_TRUE(split) << "some walk splits a loop";

  // A square of two triangles, its boundary closed by a fan round a dummy vertex (4).
  const std::vector<std::array<float, 3>> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 0.5f, -1}};
  const std::vector<std::array<int, 3>> open = {{0, 1, 2}, {0, 2, 3}};
  std::vector<std::array<int, 3>> closed = open;
  for (int i = 0; i < 4; ++i) closed.push_back({(i + 1) % 4, i, 4});
  const Edgebroken e = edgebreak(closed, 5);
  std::uint32_t dummy = 0;
  while (e.order[dummy] != 4) ++dummy;
  W3d w;
  w.open("s");
  w.b += edgebreakerShell(e, square, {dummy}, false);
  w.close();
  Shells got;
  ASSERT_TRUE(DwfW3dParser::parse(w.end().b, got).ok);
  ASSERT_EQ(1u, got.points.size());
  EXPECT_EQ(4u, got.points[0].size());
  EXPECT_EQ(trianglesOf(square, open), trianglesOf(got.points[0], got.faces[0]));
  // Through the import: one polyface mesh of the two faces.
  read(w);
  EXPECT_TRUE(m_problems.empty()) << problems();
  int faces = 0;
  for (OdDbObjectIteratorPtr it = first<OdDbPolyFaceMesh>(block("s"))->vertexIterator(); !it->done(); it->step())
    faces += OdDbFaceRecord::castFrom(it->objectId().openObject().get()).isNull() ? 0 : 1;
  EXPECT_EQ(2, faces);

  // Patches: vertices 5 and 8 (in the order met) made vertices 0 and 1; their points go.
  {
    const Edgebroken ico = edgebreak(meshes[0].t, int(meshes[0].p.size()));
    W3d patched;
    patched.b += edgebreakerShell(ico, meshes[0].p, {}, false, {{5, 0}, {8, 1}});
    Shells got;
    ASSERT_TRUE(DwfW3dParser::parse(patched.end().b, got).ok);
    ASSERT_EQ(1u, got.points.size());
    EXPECT_EQ(10u, got.points[0].size());
    std::vector<std::array<float, 3>> moved = meshes[0].p;
    moved[ico.order[5]] = moved[ico.order[0]];
    moved[ico.order[8]] = moved[ico.order[1]];
    EXPECT_EQ(trianglesOf(moved, meshes[0].t), trianglesOf(got.points[0], got.faces[0]));
  }

  // Ops that describe no walk: an E on the first loop's three edges followed by more, an L on
  // a loop of three, an op outside the five, a walk that does not end.
  for (const std::vector<std::uint8_t>& ops :
       std::vector<std::vector<std::uint8_t>>{{3, 1}, {2, 3}, {1, 7, 3}, {1, 1}, {5, 3, 3}}) {
    Edgebroken bad;
    bad.ops = ops;
    for (std::uint32_t v = 0; v < 3 + std::uint32_t(std::count(ops.begin(), ops.end(), 1)); ++v) bad.order.push_back(0);
    std::vector<std::array<float, 3>> one = {{0, 0, 0}};
    W3d b;
    b.b += edgebreakerShell(bad, one, {}, false);
    b.line(0, 0, 1, 1);
    Shells none;
    const DwfW3dParser::Result r = DwfW3dParser::parse(b.end().b, none);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(none.points.empty());
    EXPECT_EQ(1u, r.shellsLeftOut);
  }
}

// A mesh is a shell of its grid's quadrilaterals; a poly-polyline one polyline a primitive, its
// constant axis filled in.
TEST_F(DwfW3d, MeshesAndPolyPolylinesMakeTheirEntities)
{
  W3d w;
  w.open("s");
  w.op('M').u8(0).u32(2).u32(3).u32(6).p(0, 0).p(1, 0).p(2, 0).p(0, 1).p(1, 1).p(2, 1);
  // Two primitives of 2 and 3 points; z all the same (one leftover), x and y given.
  w.op(0x10).u16(0x2000).u32(5).u32(2).u32(3).f(0).f(0).f(1).f(0).f(0).f(1).f(1).f(1).f(2).f(1).f(7.5f);
  w.close();
  read(w.end());
  EXPECT_TRUE(m_problems.empty()) << problems();
  const OdDbObjectId s = block("s");
  Found f = contents(s);
  EXPECT_EQ(1, f.classes["AcDbPolyFaceMesh"]);
  EXPECT_EQ(2, f.classes["AcDb3dPolyline"]) << "one a primitive";
  int faces = 0;
  for (OdDbObjectIteratorPtr it = first<OdDbPolyFaceMesh>(s)->vertexIterator(); !it->done(); it->step())
    faces += OdDbFaceRecord::castFrom(it->objectId().openObject().get()).isNull() ? 0 : 1;
  EXPECT_EQ(2, faces) << "a 2 x 3 grid, two quadrilaterals";
  OdGeExtents3d box;
  for (const OdDbObjectId& id : f.ids) {
    OdDbEntityPtr e = OdDbEntity::castFrom(id.openObject().get());
    if (OdDbPolyFaceMesh::castFrom(e.get()).isNull()) {
      OdGeExtents3d one;
      ASSERT_EQ(eOk, e->getGeomExtents(one));
      box.addExt(one);
    }
  }
  EXPECT_NEAR(7.5, box.minPoint().z, 1e-6);
  EXPECT_NEAR(7.5, box.maxPoint().z, 1e-6);
  EXPECT_NEAR(2.0, box.maxPoint().x, 1e-6);
}

}  // namespace

// 40,000 segments of one name in a deflated stream of some 400 bytes (a fuzz time-out's cause):
// each gets a numbered block of its own, "a", "a_2" ... "a_40000", and the numbers are found in
// linear time. The stream is read in a child process that must end within 60 s (trying each
// number from 2 again took 28 s for 20,000 segments and four times that for twice as many).
TEST_F(DwfW3d, SegmentsOfOneNameAreNumberedInLinearTime)
{
  W3d body;
  body.b.clear();
  for (int i = 0; i < 40000; ++i) body.open("a").close();
  W3d w;
  w.compressed(body).end();
  ASSERT_LT(w.b.size(), 1000u);
  const Ending e = readInAChild(w, 60, [this] { return !block("a_40000").isNull() && block("a_40001").isNull() && m_problems.empty(); });
  ASSERT_TRUE(e.ended) << "the stream was not read within 60 s";
  EXPECT_TRUE(e.exited && e.passed) << "the blocks are not numbered from a to a_40000";
}

// A mesh of 4,294,967,295 rows of no columns states no point and no face (a fuzzing find of 56
// bytes that took seconds): its rows are not walked one by one, and the read ends at once
// (within 5 s in a child; walking the rows takes longer).
TEST_F(DwfW3d, AMeshOfRowsWithoutColumnsIsReadWithoutWalkingItsRows)
{
  W3d w;
  w.op('M').u8(0x44).u32(0xFFFFFFFFu).u32(0);
  w.b += std::string(44, '\0') + "XSTc";
  const Ending e = readInAChild(w, 5, [] { return true; });
  EXPECT_TRUE(e.ended) << "the stream was not read within 5 s";
  EXPECT_TRUE(e.passed);
}

// A fuzzing find of 732 bytes: a NURBS curve whose knots are not numbers (all bits set) and out
// of order hung in the knot span search, whose halving never ended. The read ends by itself
// within 20 s.
TEST_F(DwfW3d, ANurbsCurveOfKnotsThatAreNoNumbersEndsItsRead)
{
  W3d w;
  w.b = fromHex(
      "3b3b204853462056362e3330200a49760200002804706172747e01c80a0a560101250000803f0000000000000000000000000000803f00"
      "00000000000000000000000000803f0000a0400000a040000000006c0000000000000000000000000000803f0000803f000000004c0300"
      "00000000000000000000000000000000803f00000000000000000000803f0000803f000000004703000000000000000000000000000000"
      "000000400000000000000000000000400000004000000000430000803f0000000000000000000000000000803f00000000000080bf0000"
      "000000000000630000803f0000000000000000000000000000803f00000000000080bf00000000000000005c0000803f00000000000000"
      "00000000000000803f00000000000080bf0000000000000000770000803f0000000000000000000000000000803f00000000000080bf00"
      "0000000000000045000000000000000000000000000000400000000000000000000000000000803f000000006500000000000000000000"
      "0000000000400000000000000000000000000000803f00000000000000000000003f4e030203000000400000000000000000003b3b2048"
      "533b3b204853462046362e3330200a28047061727446ffffffffffffffffffffffffffffffffffffffffffff7446ffffffffffffffffff"
      "ffffffffffffffffffff000000000000000090410000803f0000000028037333ffffffffffffffff76ffffffff803f0000000031324f64"
      "456469746f72496d706c000000000000a0410000803f000000002803417a000000000069746f72b1b1b1b144464d696e67b16f6f727272"
      "72727272727272727272727272727272727272727272727272727272727272727272727272722e2e2e2e2e2e2e2e2e2e2e2e4154544d4f"
      "44452e2e2e2e2e2e2e2effffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff00ffffffff2e"
      "2e2e2e2e2e2e0000789cd3636363636360");
  const Ending e = readInAChild(w, 20, [] { return true; });
  EXPECT_TRUE(e.ended) << "the stream was not read within 20 s";
  EXPECT_TRUE(e.exited && e.passed) << "the read did not end by itself";
}

// Two fuzzing finds in streams of another shape than the writer's, each read in a child that
// must end by itself within 20 s, with a clear result:
// - a poly-polyline whose suboptions say both "one polyline of every point" and "a count of
//   primitives" (0x0006), with 16 primitives stated: only one length is known, and reading the
//   other fifteen read past the lengths and the values (a heap-buffer-overflow);
// - an ellipse whose end angle, a float of some 1e30 turns, was raised by a turn at a time below
//   its start and never got there (a hang): it is now an ellipse of one start and a sweep below
//   a turn.
TEST_F(DwfW3d, FuzzedStreamsOfPolyPolylinesAndEllipsesEndTheirRead)
{
  struct Case
  {
    const char* what;
    const char* hex;
  };
  const Case cases[] = {
      {"poly-polyline lengths",
       "6f3b3b204853df462056362e333a30200a280173218148534601018101010146203b204853df462056352e3310101010100b0010101010"
       "10000000000000000000000000000000000000000000000000000000000000000000000000000080000000000000101010101010101010"
       "10101010101010104545454545343434343434343434343434343434454545454545454545454545454545454545454545454545454545"
       "45454545454545454545454545454545454545454545454545454545454545454545454545454545454545454545454545454545454545"
       "45454545454545454545454545454545454545454545454545454545454545454545454545454545454545454545454545454545454545"
       "45454545101010101010101010101010101010101011101010101010101010060000000000000010101010101010101010101010101010"
       "1010101010101010101010101010101010101010101010101010104010a710101027000000101010101010101010101010101010101010"
       "101010101010101010101010101010101010101010101010101010101010103a30200a280173218148534601018101680101462056322e"
       "333031374f6444624c000000000000000000000000000000000000000000000000803f000000000000000000000000002900"},
      {"ellipse angles",
       "3b200a015201200a015201280101520101256c730000006c280101520128280101520132324f644462426c6f636b5265666572656e6353"
       "462056362e200a280173282828282828280006282828282828282828282828280128010152016c25ff000001256c00000007076c282828"
       "2828282828282828bd28282828282828282828282828282828282828282828121212121212121212121212121212121212121212121212"
       "1212121212121212121212007b121212121212121212121212121256382e3311000000"},
  };
  for (const Case& c : cases) {
    W3d w;
    w.b = fromHex(c.hex);
    const Ending e = readInAChild(w, 20, [] { return true; });
    EXPECT_TRUE(e.ended) << c.what << ": the stream was not read within 20 s";
    EXPECT_TRUE(e.exited && e.passed) << c.what << ": the read did not end by itself";
  }
}
