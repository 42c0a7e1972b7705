// The tests' runs of Python scripts: each behaves as a Python process of its own would (its
// exit code, its output and errors in the file, its arguments, input, environment and working
// folder, its own modules), also when the kept process runs many scripts one after another or
// a script ends that process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/frontend/temp_folder.h"
#include "tests/support/python_tools.h"

namespace
{
void writeText(const std::string& path, const std::string& text)
{
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string readText(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class PythonTools : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "/usr/bin/python3 is absent";
    ASSERT_FALSE(folder.path.empty());
  }
  TempFolder folder{"pytools"};
};

TEST_F(PythonTools, EachScriptGivesItsExitCodeAndPrintsIntoItsFile)
{
  const struct
  {
    const char* code;
    int exit;
    const char* printed;  // a part of what the file holds
  } cases[] = {
      {"print('plain end')", 0, "plain end"},
      {"import sys\nprint('three')\nsys.exit(3)", 3, "three"},
      {"import sys\nsys.exit('a message')", 1, "a message"},
      {"raise ValueError('broken')", 1, "ValueError: broken"},
      {"import sys\nsys.stderr.write('to errors\\n')", 0, "to errors"},
      {"import sys\nprint(' '.join(sys.argv[1:]))", 0, "first second word"},
      {"import sys\nprint(sys.stdin.read().upper())", 0, "FROM THE INPUT"},
      {"import os\nprint(os.environ.get('MC_PYTHON_TOOLS_TEST'))", 0, "set by the test"},
      {"import os\nprint(os.getcwd())", 0, ""},
      {"import sys\nsys.exit(256 + 7)", 7, ""},
  };
  setenv("MC_PYTHON_TOOLS_TEST", "set by the test", 1);
  writeText(folder.path + "input.txt", "from the input");
  char cwd[PATH_MAX];
  ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
  // Twice over, so that the kept process runs each script after others; the second time the
  // code is given as with python3's -c.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(pass ? "-c " : "file ") + c.code);
      const std::string script = folder.path + "script.py";
      writeText(script, c.code);
      const std::string out = folder.path + "out.txt";
      const int status = mc_python(pass ? std::string("-c ") + c.code : script, {"first", "second word"}, out,
                                   folder.path + "input.txt");
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(c.exit, WEXITSTATUS(status));
      const std::string printed = readText(out);
      EXPECT_NE(std::string::npos, printed.find(c.printed)) << printed;
      if (std::string(c.code).find("getcwd") != std::string::npos) {
        EXPECT_EQ(std::string(cwd) + "\n", printed);
      }
    }
  unsetenv("MC_PYTHON_TOOLS_TEST");
}

// Two scripts in two folders import a module of the same name from their own folder.
TEST_F(PythonTools, EachScriptImportsTheModulesOfItsOwnFolder)
{
  for (const char* name : {"one", "two"}) {
    const std::string dir = folder.path + name;
    ASSERT_EQ(0, mkdir(dir.c_str(), 0755));
    writeText(dir + "/shared_name.py", std::string("WHO = '") + name + "'\n");
    writeText(dir + "/script.py", "import shared_name\nprint(shared_name.WHO)\n");
  }
  std::string text;
  for (int pass = 0; pass < 2; ++pass)
    for (const char* name : {"one", "two"}) {
      EXPECT_EQ(0, mc_python_text(folder.path + name + "/script.py", {}, text));
      EXPECT_EQ(std::string(name) + "\n", text);
    }
}

// A script that ends the Python process it runs in is run again in a process of its own, and
// the scripts after it run as before.
TEST_F(PythonTools, AScriptThatEndsItsProcessStillGivesItsCode)
{
  std::string text;
  EXPECT_EQ(0, mc_python_text("-c print('before')", {}, text));
  EXPECT_EQ("before\n", text);
  EXPECT_EQ(5, mc_python_text("-c import os; print('ending', flush=True); os._exit(5)", {}, text));
  EXPECT_EQ("ending\n", text);
  EXPECT_EQ(0, mc_python_text("-c print('after')", {}, text));
  EXPECT_EQ("after\n", text);
  // A file the output cannot go to fails as the shell's redirection would.
  const int status = mc_python("-c print(1)", {}, folder.path + "no/such/folder/out.txt");
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(PythonTools, EzdxfIsAskedForOnce)
{
  const bool first = mc_ezdxf_available();
  EXPECT_EQ(first, mc_ezdxf_available());
  EXPECT_EQ(first, std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0);
}
}  // namespace
