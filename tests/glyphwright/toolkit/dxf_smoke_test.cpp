// Whole-file saves checked by an independent DXF reader (ezdxf, when installed).
#include <cstdlib>
#include <sys/stat.h>
#include "toolkit_fixture.h"
#include "tests/support/python_tools.h"

namespace {

// The interpreter is looked for at the fixed path first, because the check command runs exactly
// that one.
int ezdxf_available()
{
  struct stat st;
  if (stat("/usr/bin/python3", &st) != 0) return 0;
  return mc_ezdxf_available();
}

}  // namespace

TEST_F(ToolkitTest, SavesEveryReleaseTextAndBinary)
{
  for (int16_t v = 0; v <= 7; ++v) {
    for (int kind = 1; kind <= 2; ++kind) {
      // The drawing is made as release 6 and saved as each of 0 to 7, so the writer has to convert
      // both downwards and upwards.
      tk_drawing* d = make_sample_drawing(6);
      ASSERT_NE(d, nullptr) << toolkit_last_error();
      std::string path = scratch("s" + std::to_string(v) + "_" + std::to_string(kind) + ".dxf");
      EXPECT_EQ(save_drawing(d, path.c_str(), kind, v, 0, 6, kind, 0), 1)
          << "release " << v << " error " << toolkit_last_error();
      free_drawing(d);
      std::string text = read_file(path);
      ASSERT_GT(text.size(), 100u);
      if (kind == 2) {
        // The 18 characters are the length of the signature that opens a binary DXF file; only
        // this prefix is compared.
        EXPECT_EQ(text.compare(0, 18, "AutoCAD Binary DXF"), 0);
      }
      EXPECT_NE(text.find(release_text_of(v)), std::string::npos);
      EXPECT_NE(text.find("EOF"), std::string::npos);
    }
  }
}

TEST_F(ToolkitTest, IndependentReaderLoadsR12R14R2000Cleanly)
{
  if (!ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed";
  std::string files;
  for (int16_t v : {4, 6, 7}) {
    for (int kind = 1; kind <= 2; ++kind) {
      // Three releases, two kinds and two creation releases give 12 files. Their quoted paths are
      // gathered so that a single Python run checks them all.
      for (int16_t created : {6, 7}) {
        tk_drawing* d = make_sample_drawing(created);
        ASSERT_NE(d, nullptr);
        std::string path = scratch("e" + std::to_string(v) + "_" + std::to_string(kind) + "_" +
                                   std::to_string(created) + ".dxf");
        ASSERT_EQ(save_drawing(d, path.c_str(), kind, v, 0, 6, kind, 0), 1) << toolkit_last_error();
        free_drawing(d);
        files += " '" + path + "'";
      }
    }
  }
  std::string cmd = "/usr/bin/python3 '" GW_TOOLKIT_TEST_DIR "/ezdxf_check.py' GLYPH_65" + files;
  int rc = std::system(cmd.c_str());
  // The exit status has a meaning only if the process ended normally, so this is asserted before
  // it is read.
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << "ezdxf rejected a file (see the FAIL lines above)";
}
