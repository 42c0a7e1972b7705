// The invisible edges of 3D faces through every path a user takes: the /INFO report, the DXF and
// DWG round trips of R12 and R2000 and the printed page. The truth is the fixture: sixteen faces,
// one for each mask of group 70 (bit 0 the edge from the first corner to the second, bit 1 the
// second to the third, bit 2 the third to the fourth, bit 3 the fourth back to the first), the R12
// form written here group by group and the R2000 form written by ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/frontend/pdf_support.h"
#include "tests/frontend/program_support.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/python_tools.h"

namespace
{
constexpr int kCell = 20;  // face k stands at ((k % 4) * 20, (k / 4) * 20), 10 units square

// An R12 DXF of the sixteen faces and a frame of lines around them (so that the page's fit does
// not hang on which edges are drawn).
std::string r12Faces()
{
  std::ostringstream dxf;
  auto group = [&](int code, const std::string& value) { dxf << code << "\n" << value << "\n"; };
  group(0, "SECTION");
  group(2, "HEADER");
  group(9, "$ACADVER");
  group(1, "AC1009");
  group(0, "ENDSEC");
  group(0, "SECTION");
  group(2, "ENTITIES");
  for (int k = 0; k < 16; ++k) {
    const int x = (k % 4) * kCell, y = (k / 4) * kCell;
    const int corners[4][2] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
    group(0, "3DFACE");
    group(8, "0");
    for (int i = 0; i < 4; ++i) {
      group(10 + i, std::to_string(corners[i][0]));
      group(20 + i, std::to_string(corners[i][1]));
      group(30 + i, "0");
    }
    group(70, std::to_string(k));
  }
  const int frame[4][4] = {{-10, -10, 80, -10}, {80, -10, 80, 80}, {80, 80, -10, 80}, {-10, 80, -10, -10}};
  for (const auto& line : frame) {
    group(0, "LINE");
    group(8, "0");
    group(10, std::to_string(line[0]));
    group(20, std::to_string(line[1]));
    group(30, "0");
    group(11, std::to_string(line[2]));
    group(21, std::to_string(line[3]));
    group(31, "0");
  }
  group(0, "ENDSEC");
  group(0, "EOF");
  return dxf.str();
}

// The same drawing as R2000 DXF, written by ezdxf.
const char* kEzdxfFaces = R"(-c import sys, ezdxf
doc = ezdxf.new('R2000')
msp = doc.modelspace()
for k in range(16):
    x, y = (k % 4) * 20, (k // 4) * 20
    msp.add_3dface([(x, y, 0), (x + 10, y, 0), (x + 10, y + 10, 0), (x, y + 10, 0)], dxfattribs={'invisible': k})
for a, b, c, d in [(-10, -10, 80, -10), (80, -10, 80, 80), (80, 80, -10, 80), (-10, 80, -10, -10)]:
    msp.add_line((a, b), (c, d))
doc.saveas(sys.argv[1])
)";

// The mask of each face of a DXF as ezdxf reads it, by the cell of its first corner.
const char* kEzdxfMasks = R"(-c import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for face in doc.modelspace().query('3DFACE'):
    print('%d %d %d' % (round(face.dxf.vtx0.x), round(face.dxf.vtx0.y), face.dxf.get('invisible', 0)))
)";

int cellOf(double x, double y)
{
  const int column = int(std::lround(x)) / kCell, row = int(std::lround(y)) / kCell;
  return column >= 0 && column < 4 && row >= 0 && row < 4 ? row * 4 + column : -1;
}

// Each face's mask in a DXF, through ezdxf: every one of the sixteen masks where it was drawn.
void expectMasksInDxf(const std::string& dxf)
{
  std::string text;
  ASSERT_EQ(0, mc_python_text(kEzdxfMasks, {dxf}, text)) << text;
  std::istringstream lines(text);
  std::map<int, int> masks;
  int x, y, mask;
  while (lines >> x >> y >> mask) masks[cellOf(x, y)] = mask;
  ASSERT_EQ(16u, masks.size()) << text;
  for (int k = 0; k < 16; ++k) EXPECT_EQ(k, masks[k]) << "face of cell " << k << " in " << dxf;
}

class FaceEdges : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(m_dir.path.empty());
    m_r12 = m_dir.path + "faces12.dxf";
    pdfcheck::writeFile(m_r12, r12Faces());
    m_inputs.push_back(m_r12);
    if (mc_ezdxf_available()) {
      m_r2000 = m_dir.path + "faces2000.dxf";
      std::string text;
      ASSERT_EQ(0, mc_python_text(kEzdxfFaces, {m_r2000}, text)) << text;
      m_inputs.push_back(m_r2000);
    }
  }

  int sheetmill(const std::string& arguments, std::string& out)
  {
    return runProgram(std::string(SHEETMILL_PROGRAM) + " " + arguments, out);
  }

  TempFolder m_dir{"faceedges"};
  std::string m_r12, m_r2000;
  std::vector<std::string> m_inputs;
};

// The report's "Edge N visible" lines of each face: edge N is visible where bit N of the mask is clear.
TEST_F(FaceEdges, TheReportSaysEachEdgeAsTheFaceHoldsIt)
{
  for (const std::string& input : m_inputs) {
    SCOPED_TRACE(input);
    const std::string report = m_dir.path + "report.txt";
    std::string out;
    ASSERT_EQ(0, sheetmill("'" + input + "' '" + report + "' /INFO /INFOFILTER=0x2000", out)) << out;
    std::istringstream lines(pdfcheck::readAll(report));
    std::string line;
    int cell = -1, seen = 0;
    std::map<int, std::string> edges;  // by cell: "1011" for edges 0..3 visible or not
    while (std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      double x, y, z;
      if (std::sscanf(line.c_str(), "Vertex 0 =[%lf %lf %lf]", &x, &y, &z) == 3) cell = cellOf(x, y);
      int edge;
      char value[8] = {};
      if (cell >= 0 && std::sscanf(line.c_str(), "Edge %d visible=%5s", &edge, value) == 2 && edge >= 0 && edge < 4) {
        std::string& flags = edges[cell];
        flags.resize(4, '?');
        flags[size_t(edge)] = std::string(value) == "true" ? '1' : '0';
        ++seen;
      }
    }
    EXPECT_EQ(64, seen);
    for (int k = 0; k < 16; ++k) {
      std::string expected;
      for (int edge = 0; edge < 4; ++edge) expected += (k & (1 << edge)) ? '0' : '1';
      EXPECT_EQ(expected, edges[k]) << "face of mask " << k;
    }
  }
}

// Saved as DXF and as DWG of both releases and read back as DXF: ezdxf finds every mask.
TEST_F(FaceEdges, DxfAndDwgRoundTripsKeepEveryMask)
{
  if (!mc_ezdxf_available()) GTEST_SKIP() << "python3-ezdxf is not installed: no independent reader";
  expectMasksInDxf(m_r2000);  // the fixture itself, as ezdxf wrote it
  for (const std::string& input : m_inputs)
    for (const char* release : {"/12", "/2000"}) {
      SCOPED_TRACE(input + " " + release);
      std::string out;
      const std::string dxf = m_dir.path + "saved.dxf", dwg = m_dir.path + "saved.dwg", back = m_dir.path + "back.dxf";
      ASSERT_EQ(0, sheetmill("'" + input + "' '" + dxf + "' " + release, out)) << out;
      expectMasksInDxf(dxf);
      ASSERT_EQ(0, sheetmill("'" + input + "' '" + dwg + "' " + release, out)) << out;
      ASSERT_EQ(0, sheetmill("'" + dwg + "' '" + back + "' /2000", out)) << out;
      expectMasksInDxf(back);
    }
}

// The printed page: ink at the middle of every visible edge and none at the middle of an
// invisible one.
TEST_F(FaceEdges, ThePageDrawsTheVisibleEdgesOnly)
{
  const std::string pdftoppm = pdfcheck::tool("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  for (const std::string& input : m_inputs) {
    SCOPED_TRACE(input);
    std::string out;
    ASSERT_EQ(0, sheetmill("'" + input + "' '" + m_dir.path + "out.pdf'", out)) << out;
    for (const std::string& old : pdfcheck::filesNamed(m_dir.path, "page", "ppm")) std::remove((m_dir.path + old).c_str());
    int width = 0, height = 0;
    std::vector<std::uint8_t> page;
    pdfcheck::renderFirstPage(pdftoppm, m_dir.path, width, height, page);
    if (HasFatalFailure()) return;
    auto ink = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= width || y >= height) return false;
      const std::uint8_t* p = &page[(size_t(y) * width + x) * 3];
      return p[0] < 128 || p[1] < 128 || p[2] < 128;
    };
    // The frame's box gives the page's scale: drawing -10 and 80 at its edges.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (ink(x, y)) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GT(x1 - x0, 100) << "no frame on the page";
    auto px = [&](double x) { return x0 + (x + 10) / 90 * (x1 - x0); };
    auto py = [&](double y) { return y1 - (y + 10) / 90 * (y1 - y0); };
    // Ink within two pixels of a point across the edge's direction.
    auto inkNear = [&](double x, double y, bool horizontal) {
      for (int d = -2; d <= 2; ++d)
        if (ink(int(std::lround(px(x))) + (horizontal ? 0 : d), int(std::lround(py(y))) + (horizontal ? d : 0))) return true;
      return false;
    };
    for (int k = 0; k < 16; ++k) {
      const double x = (k % 4) * kCell, y = (k / 4) * kCell;
      // The middle of each edge in the order of the mask's bits, and whether it runs along x.
      const struct
      {
        double x, y;
        bool horizontal;
      } middles[4] = {{x + 5, y, true}, {x + 10, y + 5, false}, {x + 5, y + 10, true}, {x, y + 5, false}};
      for (int edge = 0; edge < 4; ++edge)
        EXPECT_EQ(!(k & (1 << edge)), inkNear(middles[edge].x, middles[edge].y, middles[edge].horizontal))
            << "edge " << edge << " of the face of mask " << k;
    }
  }
}

}  // namespace
