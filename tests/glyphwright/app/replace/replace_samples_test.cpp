// Replace fonts on the sample drawings through gw_driver (mode 4): every text of a font that
// is found becomes an INSERT whose block holds the glyphs of that font, the result opens in
// the toolkit again and ezdxf audits it without errors. The fonts the samples name (txt,
// simplex, romans, romand) are the real unifont kst32b.shx under those names, through links
// in a scratch folder; es.shx is the real shape file netdxf-shape.shx.
#if defined(MC_SANITIZED_BUILD)
#include <sanitizer/lsan_interface.h>
#endif
#include "tests/glyphwright/app/replace/replace_support.h"
#include "tests/glyphwright/toolkit/r12_structure.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "glyphwright/app/bridge/millcore_bridge.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace {

std::vector<std::string> files_in(const std::string& folder)
{
  std::vector<std::string> out;
  DIR* d = opendir(folder.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name[0] == '.') continue;
    std::string path = folder + "/" + name;
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(path);
  }
  closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

bool have_ezdxf()
{
  return mc_ezdxf_available();
}

// Exit status of a command, -1 when it did not end normally.
int run_command(const std::string& command)
{
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string base_name(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool plain_text(const std::string& text)
{
  return text.find('%') == std::string::npos && text.find('\\') == std::string::npos &&
         text.find('^') == std::string::npos;
}

// The INSERT that stands for a text of the input: the entity of the same handle in the block
// of the same name; when the file holds no handles (they are made when it is read) or the
// block is anonymous (its name is made again when it is written), an INSERT of a "TEXT" block
// at the text's place that no other text took.
const entity_record* find_text_insert(tk_drawing* in, tk_drawing* out, const block_record& holder,
                                      const entity_record& text, std::vector<const entity_record*>* taken_list)
{
  std::vector<const entity_record*>& taken = *taken_list;
  block_record* b = holder.base.handle == in->model_space   ? find_block_by_handle(out, out->model_space)
                    : holder.base.handle == in->paper_space ? find_block_by_handle(out, out->paper_space)
                    : holder.base.name[0] == '*'            ? nullptr
                                                            : find_block_by_name(out, holder.base.name);
  if (in->header.HANDLING) {
    for (const block_record& ob : out->blocks) {
      if (b && &ob != b) continue;
      const entity_record* r = find_entity(out, ob.base.handle, text.hdr.handle);
      if (r) return r;
    }
  }
  const entity_body& t = text.body;
  bool second = t.hjust == 1 || t.hjust == 2 || t.hjust == 4 || (t.hjust == 0 && t.vjust >= 2);
  const double* at = second ? t.p[1] : t.p[0];
  for (const block_record& ob : out->blocks) {
    if (b && &ob != b) continue;
    for (const entity_record& e : ob.entities) {
      if (e.hdr.type != ET_INSERT || std::find(taken.begin(), taken.end(), &e) != taken.end()) continue;
      block_record* target = find_block_by_handle(out, e.body.block);
      if (!target || std::strncmp(target->base.name, "TEXT", 4) != 0) continue;
      if (std::fabs(e.body.p[0][0] - at[0]) > 1e-9 || std::fabs(e.body.p[0][1] - at[1]) > 1e-9) continue;
      if (std::fabs(e.body.rotation - t.rotation) > 1e-9) continue;
      taken.push_back(&e);
      return &e;
    }
  }
  return nullptr;
}

class ReplaceSamples : public ReplaceTest {
 protected:
  void SetUp() override
  {
    ReplaceTest::SetUp();
    if (mc_data_dir().empty()) GTEST_SKIP() << "sample data folder absent";
#ifndef GW_DRIVER_PATH
    GTEST_SKIP() << "gw_driver is not built";
#endif
    for (const char* name : {"txt.shx", "simplex.shx", "romans.shx", "romand.shx"})
      ASSERT_EQ(symlink(mc_data_path("shx/kst32b.shx").c_str(), (fonts_ + "/" + name).c_str()), 0);
    ASSERT_EQ(symlink(mc_data_path("shx/netdxf-shape.shx").c_str(), (fonts_ + "/es.shx").c_str()), 0);
    ASSERT_EQ(symlink(mc_data_path("shx/test_shape.shx").c_str(), (fonts_ + "/test_shape.shx").c_str()), 0);
    std::string image = read_file(mc_data_path("shx/kst32b.shx"));
    std::string error;
    font_slot_clear(&kst_);
    ASSERT_EQ(parse_shx_image(reinterpret_cast<const uint8_t*>(image.data()), image.size(), &kst_, 1, &error), 0)
        << error;
    ASSERT_EQ(start_toolkit(), 0);
    out_ = m_tmp.file("out");
    ASSERT_EQ(std::system(("mkdir -p '" + out_ + "'").c_str()), 0);
  }

  std::string settings(int ver_dxf)
  {
    std::string path = m_tmp.file("gw" + std::to_string(ver_dxf) + ".ini");
    write_file(path, "[Glyphwright]\nverDXF=" + std::to_string(ver_dxf) +
                         "\nReplaceShapesOnly=0\nDecimalPlaces=12\n[SearchPaths]\n0=" + fonts_ + "/\n");
    return path;
  }

  // Runs gw_driver mode 4; its exit status, the panel text in *log.
  int replace(const std::string& input, const std::string& output, const std::string& ini, std::string* log)
  {
#ifdef GW_DRIVER_PATH
    // Beside the scratch folder's files, so that an output folder that does not exist still
    // gives its log.
    std::string log_path = m_tmp.file(base_name(output) + ".log");
    int rc = run_command(std::string("'") + GW_DRIVER_PATH + "' 4 '" + input + "' '" + output + "' '" + ini +
                         "' > '" + log_path + "' 2>&1");
    *log = read_file(log_path);
    return rc;
#else
    (void)input, (void)output, (void)ini, (void)log;
    return -1;
#endif
  }

  // SHAPE1.DWG replaced to DXF with a search path that holds its shape fonts but not txt.shx:
  // the shape font read is the first the engine holds (slot 0). The exit status and the log.
  std::pair<int, std::string> replaceWithTheShapeFontFirst(int ver_dxf)
  {
    const std::string fonts = m_tmp.file("shape-fonts-only");
    EXPECT_EQ(std::system(("mkdir -p '" + fonts + "'").c_str()), 0);
    for (const char* font : {"es.shx", "test_shape.shx"}) {
      const std::string data = mc_data_path(std::string("shx/") + (font[0] == 'e' ? "netdxf-shape.shx" : font));
      const std::string link = fonts + "/" + font;
      if (access(link.c_str(), F_OK) != 0) {
        EXPECT_EQ(symlink(data.c_str(), link.c_str()), 0);
      }
    }
    const std::string ini = m_tmp.file("shape-first" + std::to_string(ver_dxf) + ".ini");
    write_file(ini, "[Glyphwright]\nverDXF=" + std::to_string(ver_dxf) +
                        "\nReplaceShapesOnly=0\nDecimalPlaces=12\n[SearchPaths]\n0=" + fonts + "/\n");
    std::string log;
    const int rc = replace(mc_data_path("dwg/r12/SHAPE1.DWG"), out_ + "/shape-first" + std::to_string(ver_dxf) + ".dxf", ini, &log);
    return {rc, log};
  }

  // Compares every text of the input with the INSERT that stands for it in the output.
  void check_texts(const std::string& input, const std::string& output, int* checked)
  {
    tk_drawing* in = open_drawing(input.c_str());
    ASSERT_NE(in, nullptr) << input;
    tk_drawing* out = open_drawing(output.c_str());
    ASSERT_NE(out, nullptr) << output << ": " << toolkit_error_text(toolkit_last_error());
    std::vector<const entity_record*> taken;  // INSERTs already matched to a text
    for (const block_record& b : in->blocks) {
      for (const entity_record& e : b.entities) {
        if (e.hdr.type != ET_TEXT) continue;
        const style_record* s = find_style_by_handle(in, e.body.style);
        std::string font = s ? s->font : "txt";
        std::transform(font.begin(), font.end(), font.begin(), ::tolower);
        if (font.find(".ttf") != std::string::npos) continue;  // TrueType texts stay
        SCOPED_TRACE(base_name(input) + ": \"" + e.body.text + "\"");
        const entity_record* r = find_text_insert(in, out, b, e, &taken);
        ASSERT_NE(r, nullptr) << "no INSERT stands for the text";
        block_record* glyphs = find_block_by_handle(out, r->body.block);
        ASSERT_NE(glyphs, nullptr);
        // Aligned and fitted texts take their size and direction from their two points, and
        // oblique ones lean: their geometry is checked point by point in replace_fonts_test.
        if (e.body.hjust == 3 || e.body.hjust == 5) continue;
        double height = e.body.height > 0 ? e.body.height : 1;
        EXPECT_NEAR(std::fabs(r->body.scale[1]), height, 1e-9);
        EXPECT_NEAR(std::fabs(r->body.scale[0]), height * (e.body.width_factor ? e.body.width_factor : 1), 1e-9);
        EXPECT_NEAR(r->body.rotation, e.body.rotation, 1e-9);
        if (!plain_text(e.body.text) || e.body.oblique != 0) continue;
        box2 want = expected_text_box(&kst_, e.body.text, e.body.hjust, e.body.vjust);
        box2 got = block_geometry_box(out, glyphs);
        ASSERT_EQ(want.empty(), got.empty());
        if (want.empty()) continue;
        EXPECT_NEAR(got.x0, want.x0, 1e-6);
        EXPECT_NEAR(got.y0, want.y0, 1e-6);
        EXPECT_NEAR(got.x1, want.x1, 1e-6);
        EXPECT_NEAR(got.y1, want.y1, 1e-6);
        ++*checked;
      }
    }
    free_drawing(in);
    free_drawing(out);
  }

  font_slot kst_;
  std::string out_;
};

// One case per release of the glyph blocks ("verDXF" 4 is R12, 7 is 2000).
class ReplaceSamplesByRelease : public ReplaceSamples, public ::testing::WithParamInterface<int> {};

TEST_P(ReplaceSamplesByRelease, R12DrawingsGetGlyphBlocksForEveryText)
{
  std::vector<std::string> inputs = mc_sample_paths({"dxf/ascii/r12", "dwg/r12"}, {".dwg", ".dxf"});
  inputs.push_back(mc_data_path("dxf/binary/bin_dxf_r12.dxf"));
  std::vector<std::string> audited;
  int checked = 0, replaced_files = 0;
  {
    const int ver = GetParam();
    std::string ini = settings(ver);
    for (const std::string& input : inputs) {
      std::string name = base_name(input);
      SCOPED_TRACE(name + " verDXF " + std::to_string(ver));
      std::string before = read_file(input);
      for (const char* ext : {".dxf", ".dwg"}) {
        std::string output = out_ + "/" + name + "." + std::to_string(ver) + ext, log;
        int rc = replace(input, output, ini, &log);
        EXPECT_EQ(read_file(input), before) << "the input stays as it was";
        if (name == "bin_dxf_r12.dxf") {
          // Its only style is a TrueType font: nothing to replace.
          EXPECT_EQ(rc, 1);
          EXPECT_NE(log.find("No shape font (SHX) of the drawing was found to replace"), std::string::npos) << log;
          EXPECT_EQ(log.find("User cancellation"), std::string::npos) << log;
          continue;
        }
        // A shape whose number its font lacks (SHAPE1.DWG, entities-2d.dwg, entities-3d.dwg)
        // cannot be a DXF shape: the run names it and exits 2.
        const bool shape_lost = std::string(ext) == ".dxf" &&
                                (name == "SHAPE1.DWG" || name == "entities-2d.dwg" || name == "entities-3d.dwg");
        if (shape_lost) {
          EXPECT_EQ(rc, 2) << log;
          EXPECT_NE(log.find("1 entities of kind SHAPE could not be kept: their shape is in none of the drawing's "
                             "shape fonts"),
                    std::string::npos)
              << log;
        } else {
          ASSERT_EQ(rc, 0) << log;
        }
        if (log.find("Symbols created = ") != std::string::npos) ++replaced_files;
        else EXPECT_NE(log.find("but no translatable SHX characters were found."), std::string::npos) << log;
        check_texts(input, output, &checked);
        if (std::string(ext) == ".dxf") audited.push_back(output);
      }
    }
  }
  EXPECT_GT(replaced_files, 5);
  EXPECT_GT(checked, 250) << "texts whose glyph geometry was compared";

  if (!have_ezdxf()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed: outputs not audited";
  // Every output whose input ezdxf can read loads and audits without errors.
  // One line per file: "OK path" or "FAIL path: reasons".
  std::string script = m_tmp.file("audit.py");
  write_file(script,
             "import sys, ezdxf\n"
             "for path in sys.argv[1:]:\n"
             "    try:\n"
             "        a = ezdxf.readfile(path).audit()\n"
             "        bad = [str(e.message) for e in a.errors]\n"
             "    except Exception as e:\n"
             "        bad = [type(e).__name__ + ': ' + str(e)]\n"
             "    print(('FAIL ' + path + ': ' + '; '.join(bad[:3])) if bad else ('OK ' + path))\n");
  auto audit = [&](const std::vector<std::string>& files, std::string* log) {
    const std::string log_path = m_tmp.file("audit.log");
    const int status = mc_python(script, files, log_path);
    *log = read_file(log_path);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // An output is audited when the same drawing saved by the toolkit with nothing replaced
  // passes the audit. Only an input that ezdxf refuses itself may fail there: anything else
  // is the toolkit's own writing of that drawing.
  std::vector<std::string> plains, sources;
  for (const std::string& o : audited) {
    std::string src;
    for (const std::string& i : inputs)
      if (o.find("/" + base_name(i) + ".") != std::string::npos) src = i;
    sources.push_back(src);
    int ver = o.find(".7.dxf") != std::string::npos ? 7 : 4;
    tk_drawing* d = open_drawing(src.c_str());
    ASSERT_NE(d, nullptr) << src;
    plains.push_back(o + ".plain.dxf");
    ASSERT_TRUE(save_drawing(d, plains.back().c_str(), 1, int16_t(ver), 0, 12, 1, 0)) << src;
    free_drawing(d);
  }
  std::string plain_log, log;
  ASSERT_EQ(audit(plains, &plain_log), 0) << plain_log;
  std::vector<std::string> checked_outputs;
  std::string left_out;
  std::vector<std::string> refused_inputs;
  for (size_t i = 0; i < audited.size(); ++i) {
    if (plain_log.find("OK " + plains[i] + "\n") == std::string::npos) {
      left_out += " " + base_name(audited[i]);
      refused_inputs.push_back(sources[i]);
    } else {
      checked_outputs.push_back(audited[i]);
    }
  }
  if (!left_out.empty()) {
    std::printf("not audited (ezdxf refuses the input itself):%s\n", left_out.c_str());
    std::string input_log;
    ASSERT_EQ(audit(refused_inputs, &input_log), 0) << input_log;
    for (const std::string& i : refused_inputs)
      EXPECT_EQ(input_log.find("OK " + i + "\n"), std::string::npos)
          << "ezdxf reads " << i << " but not the toolkit's save of it:\n" << plain_log;
  }
  ASSERT_GT(checked_outputs.size(), audited.size() / 2);
  ASSERT_EQ(audit(checked_outputs, &log), 0) << log;
  EXPECT_EQ(log.find("FAIL"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Releases, ReplaceSamplesByRelease, ::testing::Values(4, 7),
                         [](const ::testing::TestParamInfo<int>& info) { return "verDXF" + std::to_string(info.param); });

// The entities of every block of a DXF file (model and paper spaces among them) by kind, as
// ezdxf reads them; empty when ezdxf does not read the file. Blocks ezdxf makes on its own when
// it reads an older file (the arrow heads of dimension styles) are not the file's: only blocks
// whose BLOCK record the file holds are counted. Anonymous blocks other than the spaces are
// left out too: they are the graphics of dimensions, hatches and tables, made again by their
// owners on a save, and dropped when nothing refers to them; but not those that carry a
// dynamic block's true name (up to 2007 a dynamic block's definition is filed as one).
// With audit, the same read is audited after the count, as mc_ezdxf_audit does it: one read of
// the file for both.
std::map<std::string, long> ezdxf_kinds(const std::string& path, McEzdxfAudit* audit = nullptr)
{
  std::string text;
  std::map<std::string, long> kinds;
  std::vector<std::string> args = {path};
  if (audit) args.push_back("audit");
  const int status = mc_python_text("-c import sys, ezdxf, collections\n"
                                    "audit = len(sys.argv) > 2\n"
                                    "def unread(e):\n"
                                    "    if audit: print('UNREAD', type(e).__name__, str(e).replace('\\n', ' ')[:300])\n"
                                    "    sys.exit(0)\n"
                                    "try:\n"
                                    "    doc = ezdxf.readfile(sys.argv[1])\n"
                                    "except Exception as e:\n"
                                    "    unread(e)\n"
                                    "def count():\n"
                                    "    lines = open(sys.argv[1], encoding='latin-1').read().splitlines()\n"
                                    "    names = {'*MODEL_SPACE', '*PAPER_SPACE'}\n"
                                    "    for i in range(0, len(lines) - 1):\n"
                                    "        if lines[i].strip() == '0' and lines[i + 1].strip() == 'BLOCK':\n"
                                    "            for j in range(i + 2, min(i + 40, len(lines) - 1), 2):\n"
                                    "                if lines[j].strip() == '2':\n"
                                    "                    names.add(lines[j + 1].strip().upper())\n"
                                    "                    break\n"
                                    "    def counted(b):\n"
                                    "        n = b.name.upper()\n"
                                    "        if n not in names: return False\n"
                                    "        if not n.startswith('*') or n.startswith(('*MODEL_SPACE', '*PAPER_SPACE')): return True\n"
                                    "        return b.block_record.has_xdata('AcDbDynamicBlockTrueName')\n"
                                    "    return collections.Counter(e.dxftype() for b in doc.blocks if counted(b) for e in b)\n"
                                    "try:\n"
                                    "    n = count()\n"
                                    "except Exception:\n"
                                    "    n = {}\n"
                                    "if audit:\n"
                                    "    try:\n"
                                    "        a = doc.audit()\n"
                                    "    except Exception as e:\n"
                                    "        unread(e)\n"
                                    "    print('AUDIT', len(a.errors), len(a.fixes))\n"
                                    "    for e in a.errors[:5]: print('error:', e.message)\n"
                                    "    for e in a.fixes[:5]: print('fix:', e.message)\n"
                                    "for k, v in sorted(n.items()): print('KIND', k, v)\n",
                                    args, text);
  const size_t firstKind = text.compare(0, 5, "KIND ") == 0 ? 0 : text.find("\nKIND ");
  if (audit) {
    *audit = McEzdxfAudit();
    audit->messages = text.substr(0, firstKind);
    std::istringstream head(text);
    std::string word;
    head >> word;
    if (status == 0 && word == "AUDIT") {
      audit->read = true;
      head >> audit->errors >> audit->fixes;
      const size_t end = text.find('\n');
      audit->messages = end >= firstKind ? std::string() : text.substr(end + 1, firstKind - end - 1);
    }
  }
  if (status != 0 || firstKind == std::string::npos) return kinds;
  std::istringstream lines(text.substr(firstKind));
  std::string word, kind;
  long n = 0;
  while (lines >> word >> kind >> n) kinds[kind] += n;
  return kinds;
}

// What a replace run's log counts by kind ("N entities of kind K ...", wherever they went), and
// the entities it replaced by glyph blocks.
std::map<std::string, long> logged_kinds(const std::string& log, long* replaced)
{
  std::map<std::string, long> kinds;
  *replaced = 0;
  std::istringstream lines(log);
  std::string line;
  static const std::string kind = " entities of kind ", polyface = " polyface meshes ";
  while (std::getline(lines, line)) {
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (line.rfind("Replaced ", 0) == 0) *replaced += std::atol(line.c_str() + 9);
    if (digits == 0) continue;
    const long n = std::atol(line.c_str());
    if (line.compare(digits, kind.size(), kind) == 0) {
      const size_t at = digits + kind.size();
      kinds[line.substr(at, line.find_first_of(" :", at) - at)] += n;
    } else if (line.compare(digits, polyface.size(), polyface) == 0) {
      kinds["POLYLINE"] += n;
    }
  }
  return kinds;
}

// Mode 4 on every sample drawing through gw_driver, with the libmillcore.so the build puts
// beside it: each run writes its result (which the toolkit opens again) or ends because the
// drawing has no shape fonts to replace; no drawing stops on the way, and the input stays
// as it was. ezdxf reads each result as well (when it reads the input), and audits it
// without errors or fixes.
class ReplaceSweep : public ReplaceSamples, public ::testing::WithParamInterface<std::string> {};

TEST_P(ReplaceSweep, EverySampleIsReplacedOrHasNoFonts)
{
  MC_REQUIRE_SAMPLE(GetParam());
  std::string input = mc_data_path(GetParam());
  std::string output = out_ + "/" + mc_sample_test_name(GetParam()) + ".dxf", log;
  std::string before = read_file(input);
  int rc = replace(input, output, settings(7), &log);
  EXPECT_EQ(read_file(input), before) << "the input stays as it was";
  struct stat st;
  if (rc == 0 || rc == 2) {  // 2: written without what its release cannot hold
    tk_drawing* d = open_drawing(output.c_str());
    EXPECT_NE(d, nullptr) << toolkit_error_text(toolkit_last_error()) << "\n" << log;
    if (d) free_drawing(d);
    // ezdxf reads the result too (unless it refuses the DXF input itself), and its audit finds
    // nothing to report or mend.
    if (have_ezdxf()) {
      McEzdxfAudit audit;
      const std::map<std::string, long> out = ezdxf_kinds(output, &audit);
      if (!audit.read) {
        const bool dxfInput = mc_has_extension(input, {".dxf"});
        EXPECT_TRUE(dxfInput && !mc_ezdxf_audit(input).read)
            << "ezdxf does not read " << output << ": " << audit.messages;
      }
      EXPECT_EQ(0, audit.errors) << audit.messages;
      EXPECT_EQ(0, audit.fixes) << audit.messages;
      // Every kind of the input is in the output as many times, or the log counts what went
      // (texts, shapes and attribute definitions among the entities it replaced).
      if (audit.read && mc_has_extension(input, {".dxf"})) {
        const std::map<std::string, long> in = ezdxf_kinds(input);
        long replaced = 0;
        const std::map<std::string, long> said = logged_kinds(log, &replaced);
        long text_drop = 0;
        // Kinds the output release files under another name, with the same data: an R13 or R14
        // 2D polyline loads as a lightweight one (PLINETYPE 2), an old 3DLINE is a LINE.
        static const std::map<std::string, std::string> same_as = {{"POLYLINE", "LWPOLYLINE"}, {"3DLINE", "LINE"}};
        std::map<std::string, long> spare;  // output entities of a kind beyond the input's
        for (const auto& [kind, n] : out) {
          const auto i = in.find(kind);
          spare[kind] = n - (i == in.end() ? 0 : i->second);
        }
        // A proxy entity is named in the log by the class it stands for.
        long proxies_said = 0;
        for (const auto& [kind, n] : said)
          if (in.find(kind) == in.end()) proxies_said += n;
        for (const auto& [kind, n] : in) {
          const auto o = out.find(kind);
          const auto l = said.find(kind);
          long drop = n - (o == out.end() ? 0 : o->second) - (l == said.end() ? 0 : l->second);
          if (kind == "ACAD_PROXY_ENTITY") drop -= proxies_said;
          const auto other = same_as.find(kind);
          if (drop > 0 && other != same_as.end() && spare[other->second] > 0) {
            const long taken = std::min(drop, spare[other->second]);
            drop -= taken;
            spare[other->second] -= taken;
          }
          if (drop <= 0) continue;
          if (kind == "TEXT" || kind == "MTEXT" || kind == "SHAPE" || kind == "ATTDEF") text_drop += drop;
          else ADD_FAILURE() << drop << " entities of kind " << kind << " went without a count in the log:\n" << log;
        }
        EXPECT_LE(text_drop, replaced) << "texts and shapes went beyond those replaced:\n" << log;
        EXPECT_EQ(rc, said.empty() ? rc : 2) << "a run that counts entities not kept says so\n" << log;
      }
    }
    return;
  }
  ASSERT_EQ(rc, 1) << log;
  EXPECT_NE(stat(output.c_str(), &st), 0) << "nothing is written";
  bool no_fonts = log.find("does not contain any Text/Shape Fonts") != std::string::npos ||
                  log.find("no fonts selected for replacement") != std::string::npos ||
                  log.find("No shape font (SHX) of the drawing was found to replace") != std::string::npos;
  // Releases Millcore does not read (before R2.5, after 2010) are refused with that reason.
  bool refused = (log.find(input + ": Millcore cannot convert it: its release \"") != std::string::npos &&
                  (log.find("\" is too old (error ") != std::string::npos ||
                   log.find("\" is too new (error ") != std::string::npos)) ||
                 log.find(input + ": its release is too old (older than R2.5)") != std::string::npos;
  // A refusal names its reason, never the catch-all unsupported-version message.
  if (refused) { EXPECT_EQ(log.find("( > AutoCAD 2012)"), std::string::npos) << log; }
  EXPECT_TRUE(no_fonts || refused) << "the run stopped:\n" << log;
}

INSTANTIATE_TEST_SUITE_P(Samples, ReplaceSweep, ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"})),
                         McSampleName());

// The real libmillcore.so beside a copy of gw_driver: newer drawings are converted to their
// R2000 copy, their texts replaced and the result written; each text's INSERT is checked
// against the same R2000 copy made here through the bridge. A drawing whose copy the toolkit
// cannot read ends with string 140 and the reason; those are listed, not failed, since the
// reason lies in the copy Millcore writes. MC_GW_ALL_SAMPLES=1 runs every R13 to 2010 sample
// instead of one or two of each release and form.
class ReplaceThroughMillcore : public ReplaceSamples {
 protected:
  void SetUp() override
  {
    ReplaceSamples::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
#ifndef GW_REAL_MILLCORE
    GTEST_SKIP() << "libmillcore.so is not part of this build";
#else
    if (access(GW_REAL_MILLCORE, R_OK) != 0) GTEST_SKIP() << GW_REAL_MILLCORE << " is missing";
    program_ = m_tmp.file("program") + "/";
    ASSERT_EQ(mkdir(program_.c_str(), 0755), 0);
    // The driver finds the library and adinit26.dat in its own folder, so it runs from a copy.
    std::string driver = GW_DRIVER_PATH;
    ASSERT_EQ(run_command("cp '" + driver + "' '" + program_ + "gw_driver'"), 0);
    std::string data = driver.substr(0, driver.rfind('/') + 1) + "adinit26.dat";
    ASSERT_EQ(symlink(data.c_str(), (program_ + "adinit26.dat").c_str()), 0);
    ASSERT_EQ(symlink(GW_REAL_MILLCORE, (program_ + GW_MILLCORE_LIBRARY).c_str()), 0);
#endif
  }
  void TearDown() override
  {
    g_paths.program_folder[0] = 0;
    ReplaceSamples::TearDown();
  }

  // The R2000 copy of a drawing as the bridge makes it, in a folder of its own.
  std::string r2000_copy(const std::string& input, const std::string& folder)
  {
    std::snprintf(g_paths.program_folder, GW_MAX_PATH, "%s", program_.c_str());
    const char* t = std::getenv("TMPDIR");
    std::string kept = t ? t : "";
    setenv("TMPDIR", folder.c_str(), 1);
    char copy[GW_MAX_PATH];
    testing::internal::CaptureStdout();  // the library reports its progress there
    // What the library keeps until it is unloaded cannot be told from a leak afterwards.
#if defined(MC_SANITIZED_BUILD)
    __lsan_disable();
#endif
    int rc = drawing_for_toolkit(input.c_str(), copy);
#if defined(MC_SANITIZED_BUILD)
    __lsan_enable();
#endif
    testing::internal::GetCapturedStdout();
    if (t) setenv("TMPDIR", kept.c_str(), 1);
    else unsetenv("TMPDIR");
    return rc == 0 ? std::string(copy) : std::string();
  }

  std::string program_;
};

TEST_F(ReplaceThroughMillcore, NewerDrawingsAreReplacedThroughTheirR2000Copy)
{
  std::vector<std::string> inputs;
  const char* all = std::getenv("MC_GW_ALL_SAMPLES");
  if (all && std::string(all) == "1") {
    for (const char* folder : {"dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004", "dwg/r2007", "dwg/r2010", "dxf/ascii/r13",
                               "dxf/ascii/r14", "dxf/ascii/r2000", "dxf/ascii/r2004", "dxf/ascii/r2007",
                               "dxf/ascii/r2010"})
      for (const std::string& f : mc_sample_paths({folder}, {".dwg", ".dxf"})) inputs.push_back(f);
    for (const std::string& f : mc_sample_paths({"dxf/binary"}, {".dxf"}))
      if (f.find("r12") == std::string::npos) inputs.push_back(f);
  } else {
    for (const char* f : {"dwg/r13/example_r13.dwg", "dwg/r14/v.dwg", "dwg/r2000/sample_2000.dwg", "dwg/r2000/Leader.dwg",
                          "dwg/r2004/Text.dwg", "dwg/r2007/Line.dwg", "dwg/r2010/Text.dwg", "dxf/ascii/r13/v.dxf",
                          "dxf/ascii/r14/small_r14.dxf", "dxf/ascii/r2004/text_alignments.dxf",
                          "dxf/ascii/r2007/Minimal_DXF_AC1021.dxf", "dxf/ascii/r2010/Leader.dxf",
                          "dxf/binary/bin_dxf_r13.dxf", "dxf/binary/bin_dxf_r2000.dxf"})
      inputs.push_back(mc_data_path(f));
  }
  std::string ini = settings(7);
  // Every run has a folder for temporary files of its own (the R2000 copy has one name), and
  // writes its exit status beside its output; three run at a time.
  std::string script = m_tmp.file("run.sh"), list = m_tmp.file("runs.txt"), lines;
  // Leak checking stays on as the environment sets it: the library's memory is checked too.
  write_file(script, "#!/bin/sh\nmkdir -p \"$2.tmp\"\nTMPDIR=\"$2.tmp/\" '" + program_ +
                         "gw_driver' 4 \"$1\" \"$2\" '" +
                         ini + "' > \"$2.log\" 2>&1\necho $? > \"$2.rc\"\n");
  std::vector<std::string> outputs, before;
  for (size_t i = 0; i < inputs.size(); ++i) {
    outputs.push_back(out_ + "/" + std::to_string(i) + "_" + base_name(inputs[i]) + ".dxf");
    before.push_back(read_file(inputs[i]));
    lines += inputs[i] + "\n" + outputs[i] + "\n";
  }
  write_file(list, lines);
  ASSERT_EQ(run_command("xargs -d '\\n' -n 2 -P 3 sh '" + script + "' < '" + list + "'"), 0);

  int replaced_files = 0, checked = 0;
  std::string unreadable, no_fonts;
  std::vector<std::string> written;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const std::string& input = inputs[i];
    const std::string& output = outputs[i];
    SCOPED_TRACE(input);
    std::string log = read_file(output + ".log"), rc_text = read_file(output + ".rc");
    ASSERT_FALSE(rc_text.empty()) << "the run did not end: " << log;
    int rc = std::atoi(rc_text.c_str());
    EXPECT_EQ(read_file(input), before[i]) << "the input stays as it was";
    EXPECT_TRUE(files_in(output + ".tmp").empty()) << "the R2000 copy is left behind";
    EXPECT_NE(log.find(input + " -> " + output + ".tmp/gw-r2000-"), std::string::npos)
        << "the drawing did not go through Millcore: " << log;
    struct stat st;
    if (rc == 0 || rc == 2) {  // 2: written without what its release cannot hold
      size_t at = log.find("Replaced ");
      ASSERT_NE(at, std::string::npos) << log;
      written.push_back(output);
      if (std::atoi(log.c_str() + at + 9) == 0) continue;
      ++replaced_files;
      std::string folder = output + ".copy/";
      ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
      std::string copy = r2000_copy(input, folder);
      ASSERT_FALSE(copy.empty());
      check_texts(copy, output, &checked);
      continue;
    }
    ASSERT_EQ(rc, 1) << log;
    EXPECT_NE(stat(output.c_str(), &st), 0) << "nothing is written";
    if (log.find("No shape font (SHX) of the drawing was found to replace") != std::string::npos) {
      no_fonts += " " + base_name(input);
      continue;
    }
    size_t at = log.find("Unsupported DXF/DWG Version ( > AutoCAD 2012), or corrupt file.");
    ASSERT_NE(at, std::string::npos) << log;
    at = log.find_first_not_of("\r\n", log.find('\n', at));  // the panel ends its lines with CR LF
    ASSERT_NE(at, std::string::npos) << log;
    std::string reason = log.substr(at, log.find_first_of("\r\n", at) - at);
    EXPECT_EQ(reason.compare(0, input.size() + 2, input + ": "), 0) << "the reason names the drawing: " << log;
    unreadable += "\n  " + reason;
  }
  std::printf("no SHX fonts to replace:%s\nR2000 copies the toolkit cannot read:%s\n", no_fonts.c_str(),
              unreadable.c_str());
  EXPECT_GE(replaced_files, 5) << "drawings whose texts became glyph blocks";
  EXPECT_GE(checked, 19) << "texts whose glyph geometry was compared (aligned and fit ones are not)";
  if (!have_ezdxf()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed: outputs not audited";
  const std::string log_path = m_tmp.file("audit.log");
  write_file(m_tmp.file("audit.py"), "import sys, ezdxf\nbad = 0\nfor path in sys.argv[1:]:\n"
                                     "    errors = ezdxf.readfile(path).audit().errors\n"
                                     "    if errors: bad += 1; print('FAIL', path, [str(e.message) for e in errors][:3])\n"
                                     "sys.exit(1 if bad else 0)\n");
  const int status = mc_python(m_tmp.file("audit.py"), written, log_path);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_file(log_path);
}

TEST_F(ReplaceThroughMillcore, ANewerDrawingIsResavedThroughMillcoreAsDwg)
{
  std::string input = mc_data_path("dxf/ascii/r2004/text_alignments.dxf");
  std::string ini = m_tmp.file("resave.ini");
  write_file(ini, "[Glyphwright]\nverDXF=7\nReplaceShapesOnly=0\nRawOutputShxToDxfDwg=1\n[SearchPaths]\n0=" + fonts_ +
                      "/\n");
  std::string output = out_ + "/resaved.dwg", tmp = m_tmp.file("resave-tmp") + "/";
  ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
  std::string log_path = output + ".log";
  int rc = run_command("TMPDIR='" + tmp + "' '" + program_ + "gw_driver' 4 '" + input + "' '" + output + "' '" + ini +
                       "' > '" + log_path + "' 2>&1");
  std::string log = read_file(log_path);
  ASSERT_EQ(rc, 0) << log;
  EXPECT_NE(log.find(output + " -> " + output + "\n"), std::string::npos) << "re-saved in place: " << log;
  EXPECT_EQ(log.rfind("1 file(s) converted, 0 failed, result 0") + 2, log.rfind("file(s) converted")) << log;
  EXPECT_TRUE(files_in(tmp).empty());
  // RawOutputShxToDxfDwg has the re-save explode model space's block references (/X=16): the
  // glyph INSERTs that took the texts' place are now their geometry.
  size_t at = log.find("Replaced ");
  ASSERT_NE(at, std::string::npos);
  long replaced = std::atol(log.c_str() + at + 9);
  EXPECT_GT(replaced, 0);
  tk_drawing* d = open_drawing(output.c_str());
  ASSERT_NE(d, nullptr) << toolkit_error_text(toolkit_last_error());
  long inserts = 0, texts = 0, others = 0;
  block_record* model = find_block_by_handle(d, d->model_space);
  ASSERT_NE(model, nullptr);
  for (const entity_record& e : model->entities) {
    inserts += e.hdr.type == ET_INSERT;
    texts += e.hdr.type == ET_TEXT;
    others += e.hdr.type != ET_INSERT && e.hdr.type != ET_TEXT;
  }
  free_drawing(d);
  EXPECT_EQ(inserts, 0);
  EXPECT_EQ(texts, 0);
  EXPECT_GT(others, replaced) << "each glyph's strokes";
}

// Runs at the same time share the folder for temporary files: each makes its R2000 copy in a
// folder of its own, none takes or removes another's, and nothing is left behind.
TEST_F(ReplaceThroughMillcore, RunsAtTheSameTimeKeepTheirR2000CopiesApart)
{
  std::string input = mc_data_path("dxf/ascii/r2004/text_alignments.dxf");
  std::string ini = settings(7), tmp = m_tmp.file("shared-tmp") + "/";
  ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
  const int runs = 4;
  std::string command;
  for (int i = 0; i < runs; ++i) {
    std::string output = out_ + "/run" + std::to_string(i) + ".dxf";
    command += "(TMPDIR='" + tmp + "' '" + program_ + "gw_driver' 4 '" + input + "' '" + output + "' '" + ini +
               "' > '" + output + ".log' 2>&1; echo $? > '" + output + ".rc') &\n";
  }
  ASSERT_EQ(run_command(command + "wait"), 0);
  std::vector<std::string> copies;
  std::string first_replaced;
  for (int i = 0; i < runs; ++i) {
    std::string output = out_ + "/run" + std::to_string(i) + ".dxf";
    std::string log = read_file(output + ".log");
    SCOPED_TRACE(log);
    EXPECT_EQ(std::atoi(read_file(output + ".rc").c_str()), 0);
    size_t at = log.find(input + " -> " + tmp + "gw-r2000-");
    ASSERT_NE(at, std::string::npos) << "the drawing went through its R2000 copy";
    at += input.size() + 4;
    copies.push_back(log.substr(at, log.find_first_of(" \r\n", at) - at));
    at = log.find("Symbols created = ");
    ASSERT_NE(at, std::string::npos) << "some texts were replaced";
    std::string replaced = log.substr(at, log.find_first_of("\r\n", at) - at);
    if (i == 0) first_replaced = replaced;
    EXPECT_EQ(replaced, first_replaced) << "every run replaces the same texts";
    tk_drawing* d = open_drawing(output.c_str());
    EXPECT_NE(d, nullptr) << toolkit_error_text(toolkit_last_error());
    if (d) free_drawing(d);
  }
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(std::unique(copies.begin(), copies.end()), copies.end()) << "each run had a copy of its own";
  int left = 0;
  if (DIR* dir = opendir(tmp.c_str())) {
    while (dirent* e = readdir(dir)) left += e->d_name[0] != '.';
    closedir(dir);
  }
  EXPECT_EQ(left, 0) << "copies or their folders left in " << tmp;
}

TEST_F(ReplaceSamples, AFontNowhereOnTheSearchPathsLeavesItsTextsAlone)
{
  std::string input = mc_data_path("dwg/r12/TEXT1.DWG");
  std::string ini = m_tmp.file("empty.ini");
  write_file(ini, "[Glyphwright]\nReplaceShapesOnly=0\n[SearchPaths]\n0=" + m_tmp.file("nothing") + "/\n");
  std::string output = out_ + "/TEXT1.dxf", log;
  EXPECT_EQ(replace(input, output, ini, &log), 1);
  EXPECT_NE(log.find("not found in the drawing's folder or the search paths"), std::string::npos) << log;
  // It found no font: it says so, and blames no user.
  EXPECT_NE(log.find("No shape font (SHX) of the drawing was found to replace"), std::string::npos) << log;
  EXPECT_EQ(log.find("User cancellation"), std::string::npos) << log;
  struct stat st;
  EXPECT_NE(stat(output.c_str(), &st), 0);
}

// Each exit status of gw_driver on a drawing: 0 written whole, 2 written without what the
// output's release cannot hold (the panel names it), 1 failed with nothing written, and 1 for a
// command line that is refused.
TEST_F(ReplaceSamples, EachExitStatusTellsWrittenFromWrittenWithLossesFromFailed)
{
  std::string nothing = m_tmp.file("nothing.ini");
  write_file(nothing, "[Glyphwright]\nReplaceShapesOnly=0\n[SearchPaths]\n0=" + m_tmp.file("none") + "/\n");
  const struct
  {
    const char* name;
    const char* drawing;
    bool own_fonts;  // the fonts' search paths, else none
    int status;
    const char* shown;
    const char* absent;    // a line the log must not hold
    bool missing_folder;   // the output's folder does not exist
  } cases[] = {
      {"written whole", "dwg/r12/TEXT1.DWG", true, 0, "Replaced ", "ERROR", false},
      {"newer drawing written whole", "dxf/ascii/r2004/text_alignments.dxf", true, 0, "Replaced ", "ERROR", false},
      {"R2000 entities in R12", "dxf/ascii/r2000/sample_AC1015_ascii.dxf", true, 2, "could not be kept", "ERROR",
       false},
      {"no font found", "dwg/r12/TEXT1.DWG", false, 1, "File not translated.", "Replaced ", false},
      // Millcore takes drawings by their extension: the message says so, not "damaged".
      {"extension not taken", "dxf/binary/example_2000.dxfb", true, 1, "the extension \".dxfb\" is not taken",
       "Replaced ", false},
      // A shape whose number its font (found) lacks cannot be a DXF shape: named, with why.
      {"shape not in its font", "dwg/r12/SHAPE1.DWG", true, 2,
       "1 entities of kind SHAPE could not be kept: their shape is in none of the drawing's shape fonts", "ERROR",
       false},
      // A write that fails gives its reason and no figure of entities replaced.
      {"write failed", "dwg/r12/TEXT1.DWG", true, 1, "ERROR Saving file: ", "Replaced ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string output = out_ + (c.missing_folder ? "/nodir/" : "/") + std::string(c.name) + ".dxf", log;
    int rc = replace(mc_data_path(c.drawing), output, c.own_fonts ? settings(4) : nothing, &log);
    EXPECT_EQ(rc, c.status) << log;
    EXPECT_NE(log.find(c.shown), std::string::npos) << log;
    EXPECT_EQ(log.find(c.absent), std::string::npos) << log;
    struct stat st;
    EXPECT_EQ(stat(output.c_str(), &st) == 0, c.status != 1) << log;
  }
#ifdef GW_DRIVER_PATH
  EXPECT_EQ(run_command(std::string("'") + GW_DRIVER_PATH + "' 4 > /dev/null 2>&1"), 1)
      << "a refused command line";
#endif
}

// A newer drawing's shape whose file lies only on the search paths: Millcore's R2000 copy
// finds the shape file there as the replace mode does, so the shape keeps its number and is
// replaced.
TEST_F(ReplaceSamples, ShapesOfANewerDrawingAreFoundThroughTheSearchPaths)
{
  std::string output = out_ + "/shapes.dxf", log;
  int rc = replace(mc_data_path("dxf/ascii/r2000/sample_AC1015_ascii.dxf"), output, settings(7), &log);
  ASSERT_TRUE(rc == 0 || rc == 2) << log;
  EXPECT_EQ(log.find("Can't resolve Shape name"), std::string::npos) << log;
  tk_drawing* d = open_drawing(output.c_str());
  ASSERT_NE(d, nullptr) << log;
  long shapes = 0, shape_inserts = 0;
  for (const block_record& b : d->blocks)
    for (const entity_record& e : b.entities) {
      shapes += e.hdr.type == ET_SHAPE;
      const block_record* target = e.hdr.type == ET_INSERT ? find_block_by_handle(d, e.body.block) : nullptr;
      shape_inserts += target && std::strcmp(target->base.name, "MY-SHAPE") == 0;
    }
  free_drawing(d);
  EXPECT_EQ(shapes, 0) << log;
  EXPECT_EQ(shape_inserts, 1) << log;
}

// An attributed block reference of an R2000 drawing keeps its attributes, as in R12 drawings:
// each attribute stays and its glyphs are an INSERT of their own beside the reference.
TEST_F(ReplaceSamples, AttributesOfANewerDrawingStay)
{
  if (!have_ezdxf()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed: no R2000 drawing to make";
  std::string input = m_tmp.file("attributes.dxf"), listing = m_tmp.file("listing.txt");
  write_file(m_tmp.file("make.py"),
             "import sys, ezdxf\n"
             "d = ezdxf.new('R2000')\n"
             "d.styles.new('SHX1', dxfattribs={'font': 'txt.shx'})\n"
             "b = d.blocks.new('TAG')\n"
             "b.add_attdef('NAME', (0, 0), dxfattribs={'style': 'SHX1', 'height': 1})\n"
             "r = d.modelspace().add_blockref('TAG', (5, 5))\n"
             "r.add_attrib('NAME', 'HELLO', (5, 5), dxfattribs={'style': 'SHX1', 'height': 1})\n"
             "d.saveas(sys.argv[1])\n");
  ASSERT_EQ(mc_python(m_tmp.file("make.py"), {input}, m_tmp.file("make.log")), 0)
      << read_file(m_tmp.file("make.log"));
  std::string output = out_ + "/attributes.dxf", log;
  ASSERT_EQ(replace(input, output, settings(7), &log), 0) << log;
  // The count, then the summary.
  const size_t replaced = log.find("Replaced 1 entities"), created = log.find("Symbols created = 1");
  EXPECT_NE(replaced, std::string::npos) << log;
  EXPECT_NE(created, std::string::npos) << log;
  EXPECT_LT(replaced, created) << log;
  EXPECT_LT(created, log.find("Successful conversion.")) << log;
  tk_drawing* d = open_drawing(output.c_str());
  ASSERT_NE(d, nullptr) << log;
  block_record* model = find_block_by_handle(d, d->model_space);
  ASSERT_NE(model, nullptr);
  long attributes = 0, glyph_inserts = 0;
  for (const entity_record& e : model->entities) {
    if (e.hdr.type == ET_ATTRIB && e.body.text == "HELLO") ++attributes;
    const block_record* target = e.hdr.type == ET_INSERT ? find_block_by_handle(d, e.body.block) : nullptr;
    glyph_inserts += target && std::strncmp(target->base.name, "TEXT", 4) == 0;
  }
  free_drawing(d);
  EXPECT_EQ(attributes, 1) << "the attribute stays";
  EXPECT_EQ(glyph_inserts, 1) << "its glyphs";
}

// The paper-space layouts that R12 to R14 cannot hold are counted like the entities they
// cannot hold, and the run says it wrote with losses.
TEST_F(ReplaceSamples, LayoutsThatR12ToR14CannotHoldAreCounted)
{
  std::string output = out_ + "/layouts.dxf", log;
  EXPECT_EQ(replace(mc_data_path("dxf/ascii/r2000/PolyLine2D.dxf"), output, settings(4), &log), 2) << log;
  EXPECT_NE(log.find("6 layouts of kind LAYOUT could not be kept"), std::string::npos) << log;
  output = out_ + "/layouts-2000.dxf";
  EXPECT_EQ(replace(mc_data_path("dxf/ascii/r2000/PolyLine2D.dxf"), output, settings(7), &log), 0) << log;
  EXPECT_EQ(log.find("could not be kept"), std::string::npos) << log;
  EXPECT_EQ(log.find("left out"), std::string::npos) << log;
  // R14 holds one paper space as well: each other layout is named with what it held, as
  // Millcore's R14 save names it, in DXF and in DWG.
  for (const char* ext : {".dxf", ".dwg"}) {
    SCOPED_TRACE(ext);
    output = out_ + "/layouts-r14" + ext;
    EXPECT_EQ(replace(mc_data_path("dxf/ascii/r2000/PolyLine2D.dxf"), output, settings(6), &log), 2) << log;
    for (const char* line : {"R14 holds one paper space: layout A0 (block *Paper_Space4) left out with its 1 entities",
                             "R14 holds one paper space: layout Layout1 (block *Paper_Space5) left out with its 1 entities"})
      EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    size_t lines = 0;
    for (size_t at = log.find("R14 holds one paper space: layout "); at != std::string::npos;
         at = log.find("R14 holds one paper space: layout ", at + 1))
      ++lines;
    EXPECT_EQ(lines, 6u) << log;
    EXPECT_NE(log.find("Written without 6 entities or layouts as they were"), std::string::npos) << log;
  }
}

// R13 and R14 each hold one paper space: every other layout is named with the entities it held,
// the layouts and their counts as ezdxf reads them from the input (each layout whose block is
// neither model space nor the current paper space), one line each and no more, in DXF and DWG.
TEST_F(ReplaceSamples, LayoutsLeftOutOfR13AndR14AreThoseAnotherReaderFinds)
{
  if (!have_ezdxf()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed: no layouts to compare with";
  const std::string input = mc_data_path("dxf/ascii/r2000/PolyLine2D.dxf");
  std::string text;
  ASSERT_EQ(0, mc_python_text("-c import sys, ezdxf\n"
                              "doc = ezdxf.readfile(sys.argv[1])\n"
                              "for l in doc.layouts:\n"
                              "    if l.block_record_name.upper() not in ('*MODEL_SPACE', '*PAPER_SPACE'):\n"
                              "        print('layout %s (block %s) left out with its %d entities' % (l.name, "
                              "l.block_record_name, len(l)))\n",
                              {input}, text))
      << text;
  std::vector<std::string> expected;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) expected.push_back(line);
  ASSERT_GE(expected.size(), 2u) << text;
  for (const auto& release : {std::make_pair(5, "R13"), std::make_pair(6, "R14")}) {
    for (const char* ext : {".dxf", ".dwg"}) {
      SCOPED_TRACE(std::string(release.second) + ext);
      std::string log;
      const std::string output = out_ + "/left-out-" + release.second + ext;
      EXPECT_EQ(replace(input, output, settings(release.first), &log), 2) << log;
      const std::string head = std::string(release.second) + " holds one paper space: ";
      for (const std::string& line : expected) EXPECT_NE(log.find(head + line), std::string::npos) << line << "\n" << log;
      size_t named = 0;
      for (size_t at = log.find(" holds one paper space: layout "); at != std::string::npos;
           at = log.find(" holds one paper space: layout ", at + 1))
        ++named;
      EXPECT_EQ(expected.size(), named) << log;
    }
  }
}

// A drawing made here with two layouts beside the current paper space, of 2 and 3 entities:
// R13 and R14 each name both with those counts, and model space's entities stay.
TEST_F(ReplaceSamples, LayoutsMadeWithKnownEntitiesAreNamedWithThemInR13AndR14)
{
  if (!have_ezdxf()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed: no drawing to make";
  const std::string input = m_tmp.file("layouts-made.dxf");
  std::string text;
  ASSERT_EQ(0, mc_python_text("-c import sys, ezdxf\n"
                              "d = ezdxf.new('R2000')\n"
                              "d.modelspace().add_line((0, 0), (1, 1))\n"
                              "a = d.layouts.new('Extra1')\n"
                              "for i in range(2): a.add_line((0, i), (1, i))\n"
                              "b = d.layouts.new('Extra2')\n"
                              "for i in range(3): b.add_circle((i, 0), 1)\n"
                              "d.saveas(sys.argv[1])\n",
                              {input}, text))
      << text;
  for (const auto& release : {std::make_pair(5, "R13"), std::make_pair(6, "R14")}) {
    SCOPED_TRACE(release.second);
    std::string log;
    EXPECT_EQ(replace(input, out_ + "/made-" + release.second + ".dxf", settings(release.first), &log), 2) << log;
    for (const auto& layout : {std::make_pair("Extra1", 2), std::make_pair("Extra2", 3)}) {
      const size_t at = log.find(std::string(release.second) + " holds one paper space: layout " + layout.first + " (block ");
      ASSERT_NE(at, std::string::npos) << layout.first << "\n" << log;
      const std::string line = log.substr(at, log.find('\n', at) - at);
      EXPECT_NE(line.find(") left out with its " + std::to_string(layout.second) + " entities"), std::string::npos) << line;
    }
    EXPECT_NE(log.find("Written without 2 entities or layouts as they were"), std::string::npos) << log;
  }
}

// The shape font of SHAPE1.DWG read into the engine's first slot: its shape number that the font
// lacks is lost because it is in none of the fonts found, and the font is not said to be missing
// (R12 DXF, where the toolkit's writer leaves the shape out).
TEST_F(ReplaceSamples, AShapeFontInTheFirstSlotCountsAsFoundForR12)
{
  const auto [rc, log] = replaceWithTheShapeFontFirst(4);
  EXPECT_EQ(rc, 2) << log;
  EXPECT_NE(log.find("txt.shx not found"), std::string::npos) << "the text font is not there: " << log;
  EXPECT_NE(log.find("1 entities of kind SHAPE could not be kept: their shape is in none of the drawing's shape fonts"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("their shape font was not found"), std::string::npos) << log;
}

// The same for R2000 DXF, where Millcore's audit of the R2000 copy takes the shape.
TEST_F(ReplaceSamples, AShapeFontInTheFirstSlotCountsAsFoundForR2000)
{
  const auto [rc, log] = replaceWithTheShapeFontFirst(7);
  EXPECT_EQ(rc, 2) << log;
  EXPECT_NE(log.find("could not be kept: their shape is in none of the drawing's shape fonts"), std::string::npos) << log;
  EXPECT_EQ(log.find("their shape font was not found"), std::string::npos) << log;
}

// Every entity that a replace run does not write as itself is named with its kind and counted,
// and the run exits 2: a shape whose font is not found (Millcore's audit of the R2000 copy
// erases a shape without a number), what Millcore explodes for the toolkit's R2000 copy, and
// what a DXF output can only hold as a proxy.
TEST_F(ReplaceSamples, EveryEntityNotWrittenAsItselfIsCounted)
{
  if (!have_ezdxf()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed: no drawing to make";
  std::string input = m_tmp.file("kinds.dxf");
  write_file(m_tmp.file("make.py"),
             "import sys, ezdxf\n"
             "d = ezdxf.new('R2010')\n"
             "d.styles.new('SHX1', dxfattribs={'font': 'txt.shx'})\n"
             "d.styles.new('', dxfattribs={'font': 'no_such_shapes.shx', 'flags': 1})\n"
             "m = d.modelspace()\n"
             "m.add_text('HELLO', dxfattribs={'style': 'SHX1', 'height': 1})\n"
             "m.add_shape('GONE', (5, 5), size=1)\n"
             "m.add_mtext('TWO WORDS', dxfattribs={'style': 'SHX1', 'char_height': 1})\n"
             "m.add_mesh().vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0)]\n"
             "d.saveas(sys.argv[1])\n");
  ASSERT_EQ(mc_python(m_tmp.file("make.py"), {input}, m_tmp.file("make.log")), 0)
      << read_file(m_tmp.file("make.log"));
  std::string output = out_ + "/kinds.dxf", log;
  EXPECT_EQ(replace(input, output, settings(7), &log), 2) << log;
  // The shape is named with the reason it is lost (its font was not found), not with the
  // step of Millcore's that took it (Millcore's own report of its run says that).
  EXPECT_EQ(log.find("erased by the audit (in the R2000 copy"), std::string::npos) << log;
  for (const char* line : {"1 entities of kind SHAPE could not be kept: their shape font was not found: "
                           "no_such_shapes.shx",
                           "1 entities of kind MTEXT written as their parts or as other kinds",
                           "1 entities of kind MESH written as proxies"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_NE(log.find("Written without 3 entities or layouts as they were"), std::string::npos) << log;
}

// A right-aligned text's glyphs end at its point, a centred one's centre on it: the ink, not
// the pen, is aligned (the first glyph's left bearing is no overshoot).
TEST_F(ReplaceSamples, RightAlignedAndCentredTextsAlignTheirInk)
{
  std::string output = out_ + "/alignments.dxf", log;
  int rc = replace(mc_data_path("dxf/ascii/r2004/text_alignments.dxf"), output, settings(7), &log);
  ASSERT_EQ(rc, 0) << log;
  tk_drawing* d = open_drawing(output.c_str());
  ASSERT_NE(d, nullptr) << log;
  const entity_record* insert = find_entity(d, d->model_space, 0x3A);  // "BOTTOM_RIGHT"
  ASSERT_NE(insert, nullptr);
  ASSERT_EQ(insert->hdr.type, ET_INSERT);
  EXPECT_NEAR(insert->body.p[0][0], 10.0, 1e-9) << "placed at the text's second point";
  block_record* glyphs = find_block_by_handle(d, insert->body.block);
  ASSERT_NE(glyphs, nullptr);
  box2 box = block_geometry_box(d, glyphs);
  ASSERT_FALSE(box.empty());
  EXPECT_NEAR(box.x1, 0.0, 1e-9) << "the ink ends at the point";
  EXPECT_GT(box.x0, -20.0);
  free_drawing(d);
}

std::vector<uint8_t> file_bytes(const std::string& path)
{
  std::string s = read_file(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

std::string faults_of(const r12_structure::result& r)
{
  std::string text;
  for (size_t i = 0; i < r.faults.size() && i < 8; ++i) text += "\n  " + r.faults[i];
  return text;
}

// DWG of R2.5 to R12 as the glyph conversion and the replace mode write it, against the
// record layout of those releases: the check passes on every genuine file of the data first,
// then on the glyph drawings of a shape file and of the large kst32b in every release the
// settings name, and on the replaced JUMP1.DWG, whose polyline its genuine file reaches
// through a jump record; the toolkit reads each back.
TEST_F(ReplaceSamples, OldReleaseDwgsAreWholeRecordByRecord)
{
  int genuine = 0;
  for (const std::string& path : mc_sample_paths({"dwg/r12", "dwg/pre-r12"}, {".dwg", ".DWG"})) {
    std::vector<uint8_t> b = file_bytes(path);
    if (r12_structure::version_of(b) < 0) continue;  // R1.4 and R2.1 are older than the check
    SCOPED_TRACE(path);
    r12_structure::result r = r12_structure::check(b, false);
    EXPECT_TRUE(r.faults.empty()) << faults_of(r);
    ++genuine;
  }
  EXPECT_GE(genuine, 19);

  std::string shapes = m_tmp.file("shapes.shx");
  ASSERT_TRUE(compile_font_file(test_shape_file_source(), shapes));
  struct font_case
  {
    std::string font;
    int ver_dxf;
  };
  // Every font of the data folder and the compiled shapes, to each release of the family; the
  // large font (6,721 glyphs, 6 MB a file) to R2.6, whose header its size tries most.
  std::vector<font_case> fonts;
  std::vector<std::string> files = mc_sample_paths({"shx"}, {".shx"});
  files.push_back(shapes);
  for (const std::string& font : files)
    for (int v = 1; v <= 4; ++v)
      if (v == 1 || font.find("kst32b") == std::string::npos) fonts.push_back({font, v});
  for (const auto& f : fonts) {
    SCOPED_TRACE(f.font + " verDXF " + std::to_string(f.ver_dxf));
    std::string ini = m_tmp.file("v" + std::to_string(f.ver_dxf) + ".ini");
    write_file(ini, "[Glyphwright]\nverDXF=" + std::to_string(f.ver_dxf) + "\n");
    std::string output = out_ + "/" + base_name(f.font) + std::to_string(f.ver_dxf) + ".dwg";
#ifdef GW_DRIVER_PATH
    ASSERT_EQ(run_command(std::string("'") + GW_DRIVER_PATH + "' 3 '" + f.font + "' '" + output + "' '" +
                          ini + "' > '" + output + ".log' 2>&1"),
              0)
        << read_file(output + ".log");
#endif
    std::vector<uint8_t> b = file_bytes(output);
    ASSERT_EQ(r12_structure::version_of(b), f.ver_dxf);
    r12_structure::result r = r12_structure::check(b);
    EXPECT_TRUE(r.faults.empty()) << faults_of(r);
    EXPECT_GT(r.block_records, 0u);
    tk_drawing* d = open_drawing(output.c_str());
    ASSERT_NE(d, nullptr) << toolkit_error_text(toolkit_last_error());
    // Every glyph comes back as a block of its own.
    std::string log = read_file(output + ".log");
    size_t at = log.find("Symbols created = ");
    ASSERT_NE(at, std::string::npos) << log;
    long glyphs = std::strtol(log.c_str() + at + 18, nullptr, 10), blocks = 0;
    for (const block_record& blk : d->blocks) blocks += !blk.base.deleted && blk.base.name[0] != '*';
    EXPECT_EQ(blocks, glyphs);
    free_drawing(d);
  }

  std::string output = out_ + "/JUMP1.dwg", log;
  ASSERT_EQ(replace(mc_data_path("dwg/r12/JUMP1.DWG"), output, settings(4), &log), 0) << log;
  r12_structure::result r = r12_structure::check(file_bytes(output));
  EXPECT_TRUE(r.faults.empty()) << faults_of(r);
  EXPECT_EQ(r.entity_kinds[19], 1) << "the polyline";
  tk_drawing* d = open_drawing(output.c_str());
  ASSERT_NE(d, nullptr) << toolkit_error_text(toolkit_last_error());
  free_drawing(d);
}

// Every entity of every R2.5-R12 DWG of the data folder, counted by kind with the record
// walk of r12_structure (which follows jump records into the extra section), comes through
// replace fonts to an R12 DWG: each kind of model and paper space and of each block the
// input defines is there as many times, but for the texts, shapes and attributes replaced,
// each of which gets one INSERT. A run with nothing to replace writes nothing.
TEST_F(ReplaceSamples, EveryEntityOfAnOldReleaseDwgComesThrough)
{
  enum { kShape = 4, kText = 7, kInsert = 14, kAttdef = 15, kAttrib = 16 };
  auto is_text = [](int type) { return type == kShape || type == kText || type == kAttdef || type == kAttrib; };
  int compared = 0;
  for (const std::string& path : mc_sample_paths({"dwg/r12", "dwg/pre-r12"}, {".dwg", ".DWG"})) {
    std::vector<uint8_t> b = file_bytes(path);
    if (r12_structure::version_of(b) < 0) continue;  // R1.4 and R2.1: the toolkit refuses them
    SCOPED_TRACE(path);
    const r12_structure::result in = r12_structure::check(b, false);
    ASSERT_TRUE(in.faults.empty()) << faults_of(in);
    std::string output = out_ + "/" + base_name(path) + ".dwg", log;
    const int rc = replace(path, output, settings(4), &log);
    if (rc == 1 && log.find("Text/Shape Fonts") != std::string::npos) continue;
    ASSERT_EQ(rc, 0) << log;
    const r12_structure::result out = r12_structure::check(file_bytes(output));
    ASSERT_TRUE(out.faults.empty()) << faults_of(out);
    const size_t at = log.find("Replaced ");
    ASSERT_NE(at, std::string::npos) << log;
    const long replaced = std::strtol(log.c_str() + at + 9, nullptr, 10);
    long texts_gone = 0, inserts_added = 0;
    auto compare = [&](const std::map<int, long>& want, std::map<int, long> got, const std::string& where) {
      for (const auto& [type, n] : want) {
        const long kept = got[type];
        if (is_text(type)) {
          EXPECT_LE(kept, n) << where << ": type " << type;
          texts_gone += n - kept;
        } else if (type == kInsert) {
          EXPECT_GE(kept, n) << where << ": INSERT";
          inserts_added += kept - n;
        } else {
          EXPECT_EQ(kept, n) << where << ": type " << type << "\n" << log;
        }
        got.erase(type);
      }
      for (const auto& [type, n] : got) {
        if (type == kInsert) inserts_added += n;
        else ADD_FAILURE() << where << ": " << n << " records of type " << type << " the input lacks";
      }
    };
    compare(in.entity_kinds, out.entity_kinds, "model and paper space");
    for (const auto& [name, kinds] : in.kinds_by_block) {
      const auto o = out.kinds_by_block.find(name);
      if (name[0] == '*' && o == out.kinds_by_block.end()) continue;  // an anonymous block named again
      ASSERT_NE(o, out.kinds_by_block.end()) << "block " << name;
      compare(kinds, o->second, "block " + name);
    }
    // An attribute replaced stays (invisible) beside its INSERT; a text or shape gives way.
    EXPECT_EQ(inserts_added, replaced) << "each text replaced gets one INSERT";
    EXPECT_LE(texts_gone, replaced);
    ++compared;
  }
  EXPECT_GE(compared, 15);
}

}  // namespace
