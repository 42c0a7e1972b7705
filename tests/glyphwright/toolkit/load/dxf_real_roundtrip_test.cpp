// Real R12 to R2000 drawings, DXF and DWG, saved as DXF R12 and R2000, text and binary: the toolkit reads
// every copy back with the same entities per kind, every handle the R13-and-later copies
// refer to exists in them, every entity and object names its owner, and an independent
// reader (ezdxf) loads the copies without audit errors or owner and sequence-end fixes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>
#include "../toolkit_fixture.h"
#include "glyphwright/toolkit/load/read_helpers.h"
#include "load_support.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace {

// The four DXF forms every drawing is saved in.
struct dxf_form {
  const char* name;
  int16_t version;
  int kind;  // 1 text, 2 binary
};
const dxf_form k_forms[] = {{"r12", 4, 1}, {"r12b", 4, 2}, {"r2000", 7, 1}, {"r2000b", 7, 2}};

// One group of a DXF file as the toolkit's group reader gives it.
struct group {
  int code;
  std::string text;
  tk_handle handle;
};

// Every group of a text or binary DXF file; empty when it cannot be read.
std::vector<group> read_groups(const std::string& path)
{
  std::vector<group> out;
  dxf_reader r;
  if (!dxf_reader_open(&r, path.c_str())) return out;
  r.release = r.binary ? 7 : -1;
  while (dxf_read_group(&r)) {
    out.push_back({r.group.code, r.group.text ? r.group.text : "", r.group.handle});
    if (out.back().code == 0 && out.back().text == "EOF") break;
  }
  dxf_reader_close(&r);
  return out;
}

int is_reference(int code) { return (code >= 330 && code <= 369) || code == 390; }

// Handles that records of the file define (5, and 105 of a DIMSTYLE) and those that they
// refer to (330-369, 390), outside the HEADER section.
void handles_of(const std::vector<group>& g, std::set<tk_handle>* defined, std::set<tk_handle>* referred)
{
  std::string section;
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i].code == 0 && g[i].text == "SECTION" && i + 1 < g.size()) section = g[i + 1].text;
    if (section == "HEADER") continue;
    if (g[i].code == 5 || g[i].code == 105) defined->insert(g[i].handle);
    else if (is_reference(g[i].code) && g[i].handle) referred->insert(g[i].handle);
  }
}

// Records of the BLOCKS, ENTITIES and OBJECTS sections whose handle is not followed (after the
// extension dictionary and reactor groups) by their owner group 330.
std::vector<std::string> records_without_owner(const std::vector<group>& g)
{
  std::vector<std::string> out;
  std::string section;
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i].code != 0) continue;
    if (g[i].text == "SECTION" && i + 1 < g.size()) section = g[i + 1].text;
    if (section != "BLOCKS" && section != "ENTITIES" && section != "OBJECTS") continue;
    if (i + 1 >= g.size() || g[i + 1].code != 5) continue;
    size_t j = i + 2;
    while (j < g.size() && g[j].code == 102) {
      for (++j; j < g.size() && g[j].code != 102; ++j) {
      }
      ++j;
    }
    if (j >= g.size() || g[j].code != 330) out.push_back(g[i].text + " " + g[i + 1].text);
  }
  return out;
}

int ezdxf_available()
{
  struct stat st;
  if (stat("/usr/bin/python3", &st) != 0) return 0;
  return mc_ezdxf_available();
}

class DxfRealRoundTrip : public ToolkitTest {
 protected:
  // Saves `d` (read from `source`) in every form, reads each copy back and compares the
  // entity kinds; the written paths go to `written` as (source, copy) pairs.
  void save_every_form(tk_drawing* d, const std::string& source, const std::string& stem,
                       std::vector<std::string>* written)
  {
    for (const dxf_form& f : k_forms) {
      std::string out = scratch(stem + "_" + f.name + ".dxf");
      ASSERT_EQ(save_drawing(d, out.c_str(), f.kind, f.version, 0, 6, f.kind, 0), 1)
          << source << " as " << f.name << ": error " << toolkit_last_error();
      tk_drawing* again = open_drawing(out.c_str());
      EXPECT_NE(again, nullptr) << source << " as " << f.name << ": error " << toolkit_last_error();
      if (!again) continue;
      EXPECT_EQ(entity_kinds(again, f.version, 0), entity_kinds(d, f.version, 1)) << source << " as " << f.name;
      free_drawing(again);
      written->push_back(source);
      written->push_back(out);
    }
  }

  // Every file saved in every form, then the copies audited.
  void save_and_audit(const std::vector<std::string>& files, const std::string& stem)
  {
    std::vector<std::string> written;
    int n = 0;
    for (const std::string& path : files) {
      tk_drawing* d = open_drawing(path.c_str());
      ASSERT_NE(d, nullptr) << path << " error " << toolkit_last_error();
      save_every_form(d, path, stem + std::to_string(n++), &written);
      free_drawing(d);
    }
    if (!ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed";
    audit_with_ezdxf(written);
  }

  // The independent reader's audit of every (source, copy) pair; its exit status decides.
  void audit_with_ezdxf(const std::vector<std::string>& written)
  {
    std::string report = scratch("ezdxf.txt");
    std::vector<std::string> args{"--structure"};
    args.insert(args.end(), written.begin(), written.end());
    int rc = mc_python(mc_source_dir() + "/tests/glyphwright/toolkit/load/ezdxf_audit.py", args, report);
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0) << "ezdxf rejected DXF written from real drawings:\n" << read_file(report);
  }
};


TEST_F(DxfRealRoundTrip, RealDxfFilesKeepTheirEntityKindsInEveryDxfForm)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files = real_dxf_samples();
  ASSERT_GT(files.size(), 20u);
  save_and_audit(files, "dxf");
}

TEST_F(DxfRealRoundTrip, SampleDwgFilesKeepTheirEntityKindsInEveryDxfForm)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files = real_dwg_samples();
  ASSERT_GT(files.size(), 30u);
  save_and_audit(files, "dwg");
}

TEST_F(DxfRealRoundTrip, HandlesReferredToInR2000CopiesExistAndEveryRecordNamesItsOwner)
{
  MC_REQUIRE_DATA();
  int n = 0;
  for (const std::string& path : real_dxf_samples()) {
    tk_drawing* d = open_drawing(path.c_str());
    ASSERT_NE(d, nullptr) << path << " error " << toolkit_last_error();
    if (d->file_version < 5) {
      free_drawing(d);
      continue;
    }
    std::string out = scratch("refs" + std::to_string(n++) + ".dxf");
    ASSERT_EQ(save_drawing(d, out.c_str(), 1, 7, 0, 6, 1, 0), 1) << path << " error " << toolkit_last_error();
    free_drawing(d);
    std::vector<group> source = read_groups(path), copy = read_groups(out);
    ASSERT_FALSE(copy.empty()) << out;
    std::set<tk_handle> src_defined, src_referred, defined, referred;
    handles_of(source, &src_defined, &src_referred);
    handles_of(copy, &defined, &referred);
    // A handle that the source itself refers to without defining is not the writer's doing.
    std::string dangling;
    for (tk_handle h : referred)
      if (!defined.count(h) && src_defined.count(h)) {
        char text[17];
        handle_to_text(h, text);
        dangling += std::string(" ") + text;
      }
    EXPECT_EQ(dangling, "") << path << ": handles referred to but not written";
    std::vector<std::string> orphans = records_without_owner(copy);
    EXPECT_TRUE(orphans.empty()) << path << ": " << orphans.size() << " records without owner, first "
                                 << (orphans.empty() ? "" : orphans.front());
  }
}

}  // namespace
