// The program in its desktop window on a virtual display: a shape source compiled and the
// font converted to DXF by the window's own widgets (the backend's scripted input), the
// written files checked, and the main dialog's picture compared with the stored one.
#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/glyphwright/util/temp_folder.h"
#include "tests/support/test_data.h"

namespace {

std::string find_program(const char* name)
{
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  size_t at = 0;
  while (at <= p.size()) {
    size_t end = p.find(':', at);
    if (end == std::string::npos) end = p.size();
    std::string candidate = p.substr(at, end - at) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return "";
}

std::string read_file(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& log)
{
  pid_t pid = fork();
  if (pid != 0) return pid;
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  FILE* out = std::fopen(log.c_str(), "w");
  if (out) {
    dup2(fileno(out), 1);
    dup2(fileno(out), 2);
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// Fraction of pixels whose colour differs by more than 48 in a channel; 1 when the sizes differ
// or a picture cannot be read.
double picture_difference(const std::string& a, const std::string& b, std::string* why)
{
  GError* error = nullptr;
  GdkPixbuf* pa = gdk_pixbuf_new_from_file(a.c_str(), &error);
  if (!pa) {
    *why = "cannot read " + a + (error ? std::string(": ") + error->message : "");
    if (error) g_error_free(error);
    return 1;
  }
  GdkPixbuf* pb = gdk_pixbuf_new_from_file(b.c_str(), &error);
  if (!pb) {
    *why = "cannot read " + b + (error ? std::string(": ") + error->message : "");
    if (error) g_error_free(error);
    g_object_unref(pa);
    return 1;
  }
  int w = gdk_pixbuf_get_width(pa), h = gdk_pixbuf_get_height(pa);
  double result = 1;
  if (w != gdk_pixbuf_get_width(pb) || h != gdk_pixbuf_get_height(pb)) {
    *why = "the sizes differ";
  } else {
    long differing = 0;
    int na = gdk_pixbuf_get_n_channels(pa), nb = gdk_pixbuf_get_n_channels(pb);
    int ra = gdk_pixbuf_get_rowstride(pa), rb = gdk_pixbuf_get_rowstride(pb);
    const guchar* da = gdk_pixbuf_read_pixels(pa);
    const guchar* db = gdk_pixbuf_read_pixels(pb);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(da[y * ra + x * na + c]) - int(db[y * rb + x * nb + c])) > 48) {
            ++differing;
            break;
          }
    result = double(differing) / double(w * h);
  }
  g_object_unref(pa);
  g_object_unref(pb);
  return result;
}

// Starts Xvfb on a display of its own and runs the program once per script on it, one after
// the other; the exit status and log of the last run that ended (all runs must end with 777).
// false, with the reason in `output`, when the display did not open or a run failed.
bool run_in_window(const std::string& xvfb, TempFolder& tmp, const std::vector<std::string>& scripts,
                   const std::string& home, int* status, std::string* output)
{
  // Xvfb picks a free display itself and writes its number to a pipe once it listens there,
  // so that test runs side by side never share or race for one.
  int ready[2];
  if (pipe(ready) != 0) {
    *output = "no pipe for Xvfb's display number";
    return false;
  }
  pid_t server = spawn({xvfb, "-displayfd", std::to_string(ready[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                       {}, tmp.file("xvfb.log"));
  close(ready[1]);
  std::string number;
  struct pollfd wait_for{ready[0], POLLIN, 0};
  // Up to 20 s for the display; the number ends with a newline.
  for (int i = 0; i < 200 && server > 0 && number.find('\n') == std::string::npos; ++i) {
    if (poll(&wait_for, 1, 100) <= 0) continue;
    char buffer[32];
    const ssize_t n = read(ready[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, size_t(n));
  }
  close(ready[0]);
  bool ok = server > 0 && number.find('\n') != std::string::npos;
  if (!ok) {
    if (server > 0) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
    }
    *output = "Xvfb did not open a display: " + read_file(tmp.file("xvfb.log"));
    return false;
  }
  const std::string name = ":" + number.substr(0, number.find('\n'));
  for (size_t i = 0; ok && i < scripts.size(); ++i) {
    std::string log = tmp.file("program" + std::to_string(i) + ".log");
    pid_t program = spawn({GW_PROGRAM_PATH},
                          {"DISPLAY=" + name, "UI_WX_SCRIPT=" + scripts[i], "HOME=" + home, "XDG_CONFIG_HOME=" + home,
                           "GDK_BACKEND=x11", "NO_AT_BRIDGE=1",
                           // GTK and fontconfig keep their caches until the process ends.
                           "ASAN_OPTIONS=detect_leaks=0"},
                          log);
    // A run that has not ended in 150 s waits for input its script did not give (a script's
    // own wait ends at 60 s): it is stopped and the test fails with its log instead of hanging.
    *status = 0;
    bool ended = false;
    for (int tick = 0; tick < 3000 && !ended; ++tick) {
      ended = waitpid(program, status, WNOHANG) == program;
      if (!ended) usleep(50000);
    }
    if (!ended) {
      kill(program, SIGKILL);
      waitpid(program, status, 0);
      *output = "run " + std::to_string(i) + " did not end within 150 s: " + read_file(log);
      ok = false;
      break;
    }
    *output = read_file(log);
    if (i + 1 < scripts.size() && !(WIFEXITED(*status) && WEXITSTATUS(*status) == (777 & 0xff))) {
      *output = "run " + std::to_string(i) + " failed: " + *output;
      ok = false;
    }
  }
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  return ok;
}

// The program's home and a folder holding a one-shape source "font.shp".
void make_sample_folders(const std::string& files, const std::string& home)
{
  mkdir(files.c_str(), 0755);
  mkdir(home.c_str(), 0755);
  write_file(files + "/font.shp", "*0,4,Test font\n6,2,0,0\n*65,4,A\n1,020,024,0\n");
}

TEST(DesktopWindow, ConvertsThroughTheWindowAndLooksAsStored)
{
  std::string xvfb = find_program("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed: the desktop window is not tested";
  TempFolder tmp;
  std::string files = tmp.file("files"), home = tmp.file("home");
  make_sample_folders(files, home);
  std::string shot = tmp.file("main.png"), icon = tmp.file("icon.png");
  std::string script = tmp.file("script.txt");
  write_file(script, "filter 4\n"
                     "select " + files + "/font.shp\n"
                     "click 120\n"
                     "waitfor 2002\n"
                     "filter 3\n"
                     "choose 657 3\n"
                     "select " + files + "/font.shx\n"
                     "click 120\n"
                     "waitfor 2002\n"
                     "shot " + shot + "\n"
                     "icon " + icon + "\n"
                     "close\n");

  int status = 0;
  std::string output;
  ASSERT_TRUE(run_in_window(xvfb, tmp, {script}, home, &status, &output)) << output;
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 777 & 0xff) << output;
  EXPECT_EQ(output.find("ui script:"), std::string::npos) << output;
  EXPECT_EQ(read_file(files + "/font.shx").substr(0, 21), "AutoCAD-86 shapes 1.0") << output;
  std::string dxf = read_file(files + "/font.dxf");
  EXPECT_NE(dxf.find("BLOCK"), std::string::npos) << output;
  EXPECT_NE(dxf.find("EOF"), std::string::npos) << output;

  // The window shows the program's icon: the blue tile with clear corners and white strokes.
  GError* error = nullptr;
  GdkPixbuf* pic = gdk_pixbuf_new_from_file(icon.c_str(), &error);
  EXPECT_NE(pic, nullptr) << (error ? error->message : "") << output;
  if (error) g_error_free(error);
  if (pic) {
    EXPECT_EQ(gdk_pixbuf_get_width(pic), 32);
    EXPECT_EQ(gdk_pixbuf_get_height(pic), 32);
    ASSERT_TRUE(gdk_pixbuf_get_has_alpha(pic));
    int n = gdk_pixbuf_get_n_channels(pic), stride = gdk_pixbuf_get_rowstride(pic);
    const guchar* px = gdk_pixbuf_read_pixels(pic);
    auto at = [&](int x, int y) { return px + y * stride + x * n; };
    EXPECT_EQ(at(0, 0)[3], 0) << "a clear corner";
    const struct {
      int x, y, r, g, b;
    } probes[] = {{2, 16, 28, 62, 140}, {16, 8, 255, 255, 255}, {16, 18, 255, 255, 255}, {16, 28, 28, 62, 140}};
    for (const auto& p : probes) {
      const guchar* c = at(p.x, p.y);
      EXPECT_EQ(c[3], 255) << p.x << "," << p.y;
      EXPECT_NEAR(c[0], p.r, 2) << p.x << "," << p.y;
      EXPECT_NEAR(c[1], p.g, 2) << p.x << "," << p.y;
      EXPECT_NEAR(c[2], p.b, 2) << p.x << "," << p.y;
    }
    g_object_unref(pic);
  }

  std::string why;
  double diff = picture_difference(shot, GW_STORED_PICTURE, &why);
  if (diff > 0.03) {
    std::string keep = std::string(GW_ACTUAL_PICTURE);
    std::system(("cp '" + shot + "' '" + keep + "'").c_str());
    ADD_FAILURE() << "the main dialog differs from " << GW_STORED_PICTURE << " in " << diff * 100
                  << "% of its pixels " << why << "; the picture taken is kept as " << keep;
  }
}

// Every dialog the window opens (the main dialog, Global Settings, About, the Save As chooser)
// lists its buttons, check boxes and radio buttons as the desktop shows them, those inside the
// file list too: each shown one has its text, lies inside its window and is as wide as its text
// needs; GTK warns of no control it was given too small. The pictures of the dialogs are taken
// on the way (kept in the run's folder).
TEST(DesktopWindow, EveryButtonOfEveryDialogShowsItsWholeText)
{
  std::string xvfb = find_program("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed: the desktop window is not tested";
  TempFolder tmp;
  std::string files = tmp.file("files"), home = tmp.file("home");
  make_sample_folders(files, home);
  const char* dialogs[] = {"main", "settings", "about", "saveas"};
  const auto list = [&](const char* name) {
    return "labels " + tmp.file(std::string(name) + ".txt") + "\nshot " + tmp.file(std::string(name) + ".png") + "\n";
  };
  std::string script = tmp.file("script.txt");
  write_file(script, "filter 4\nselect " + files + "/font.shp\n" + list("main") + "click 5008\n" + list("settings") +
                         "close\nclick 5007\n" + list("about") + "close\nclick 121\n" + list("saveas") + "close\nclose\n");
  int status = 0;
  std::string output;
  ASSERT_TRUE(run_in_window(xvfb, tmp, {script}, home, &status, &output)) << output;
  EXPECT_EQ(output.find("ui script:"), std::string::npos) << output;
  EXPECT_EQ(output.find("Gtk-CRITICAL"), std::string::npos) << output;
  EXPECT_EQ(output.find("Gtk-WARNING"), std::string::npos) << output;
  for (const char* dialog : dialogs) {
    SCOPED_TRACE(dialog);
    std::istringstream lines(read_file(tmp.file(std::string(dialog) + ".txt")));
    std::string word;
    int width = 0, height = 0, shown = 0;
    ASSERT_TRUE(lines >> word >> width >> height) << "no list of the dialog's controls";
    EXPECT_EQ(word, "window");
    std::string kind;
    int visible = 0, left = 0, right = 0, top = 0, bottom = 0, needed = 0;
    while (lines >> kind >> visible >> left >> right >> top >> bottom >> needed) {
      std::string label;
      std::getline(lines, label);
      if (!label.empty() && label[0] == ' ') label.erase(0, 1);
      if (!visible || kind == "label" || kind == "files") continue;
      ++shown;
      std::string plain = label;
      plain.erase(std::remove(plain.begin(), plain.end(), '&'), plain.end());
      EXPECT_FALSE(plain.empty()) << kind << " at " << left << " has no text";
      EXPECT_LE(right, width) << kind << " \"" << plain << "\" runs past its window's edge";
      if (kind != "button") {
        EXPECT_GE(right - left, needed) << kind << " \"" << plain << "\" is cut";
      }
    }
    EXPECT_GT(shown, 1);
  }
}

// One line of a window's control list.
struct listed_control
{
  std::string kind, label;
  int visible, left, right, top, bottom, needed;
};

std::vector<listed_control> listed_controls(const std::string& file)
{
  std::istringstream lines(read_file(file));
  std::string word;
  int width = 0, height = 0;
  std::vector<listed_control> out;
  if (!(lines >> word >> width >> height)) return out;
  listed_control c;
  while (lines >> c.kind >> c.visible >> c.left >> c.right >> c.top >> c.bottom >> c.needed) {
    std::getline(lines, c.label);
    if (!c.label.empty() && c.label[0] == ' ') c.label.erase(0, 1);
    out.push_back(c);
  }
  return out;
}

// The main dialog with a font's panel filled, then "Save As..." on it: the information panel
// stays clear of the file list's frame, the chooser opens beside the selected input (not in
// the last output's folder), and once a type is chosen there the Save button and the release
// label show that choice at once.
TEST(DesktopWindow, PanelClearOfTheFileListAndSaveAsFollowedAtOnce)
{
  std::string xvfb = find_program("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed: the desktop window is not tested";
  TempFolder tmp;
  std::string files = tmp.file("files"), home = tmp.file("home"), elsewhere = tmp.file("elsewhere");
  make_sample_folders(files, home);
  ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
  std::string user = home + "/Brenwick";
  ASSERT_EQ(mkdir(user.c_str(), 0755), 0);
  user += "/GW4.0";
  ASSERT_EQ(mkdir(user.c_str(), 0755), 0);
  write_file(user + "/Glyphforge.ini",
             "[Glyphwright]\nOutDir=" + elsewhere + "/\nSaveFileType=0\nverDXF=4\n");
  std::string script = tmp.file("script.txt");
  // The font is compiled first; then mode 3 on it, and "DWG Rel. 14" (5) in the chooser.
  write_file(script, "filter 4\nselect " + files +
                         "/font.shp\nclick 120\nwaitfor 2002\nfilter 3\nchoose 657 3\n"
                         "select " +
                         files + "/font.shx\nlabels " + tmp.file("panel.txt") + "\nshot " +
                         tmp.file("panel.png") + "\nclick 121\nshot " + tmp.file("chooser.png") +
                         "\nfilter 5\nclick 1\n"
                         "waitfor 2002\nlabels " +
                         tmp.file("after.txt") + "\nshot " + tmp.file("after.png") + "\nclose\n");
  int status = 0;
  std::string output;
  ASSERT_TRUE(run_in_window(xvfb, tmp, {script}, home, &status, &output)) << output;
  EXPECT_EQ(output.find("ui script:"), std::string::npos) << output;
  if (const char* keep = std::getenv("GW_WINDOW_SHOTS"))  // to look at them
    std::system(("cp '" + tmp.file("panel.png") + "' '" + tmp.file("chooser.png") + "' '" +
                 tmp.file("after.png") + "' '" + keep + "'")
                    .c_str());

  std::vector<listed_control> panel = listed_controls(tmp.file("panel.txt"));
  const listed_control* list = nullptr;
  for (const listed_control& c : panel)
    if (c.kind == "files") list = &c;
  ASSERT_NE(list, nullptr) << read_file(tmp.file("panel.txt"));
  int labels = 0;
  for (const listed_control& c : panel) {
    // The panel's labels: beside the list's right half (the list's own labels lie inside it).
    bool beside = c.left > (list->left + list->right) / 2 && c.top < list->bottom;
    if (c.kind != "label" || !c.visible || c.label.empty() || !beside) continue;
    ++labels;
    EXPECT_GE(c.left, list->right) << "\"" << c.label << "\" lies under the file list's frame";
  }
  EXPECT_GE(labels, 6) << "the panel's labels beside the file list";

  struct stat st;
  EXPECT_EQ(stat((files + "/font.dwg").c_str(), &st), 0) << "saved beside the input: " << output;
  EXPECT_NE(stat((elsewhere + "/font.dwg").c_str(), &st), 0) << "not in the last output's folder";
  bool save_follows = false, label_follows = false;
  for (const listed_control& c : listed_controls(tmp.file("after.txt"))) {
    save_follows |= c.kind == "button" && c.label == "Save font.dwg";
    label_follows |= c.kind == "label" && c.visible && c.label == "( Rel 14 )";
  }
  EXPECT_TRUE(save_follows) << read_file(tmp.file("after.txt"));
  EXPECT_TRUE(label_follows) << read_file(tmp.file("after.txt"));
}

// Each shape font of the sample data (one case a font), through every mode from the window:
// decompiled, exploded and converted from the main dialog, then the decompiled source compiled
// there again. Each file the window writes must equal the one gw_driver writes for the same
// input and mode (both with the program's default settings).
class DesktopWindowFonts : public ::testing::TestWithParam<std::string>
{
};

TEST_P(DesktopWindowFonts, EverySampleShapeFontThroughEveryModeMatchesTheDriver)
{
#ifndef GW_DRIVER_PATH
  GTEST_SKIP() << "gw_driver is not built: nothing to compare the window's files with";
#else
  MC_REQUIRE_SAMPLE(GetParam());
  std::string xvfb = find_program("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed: the desktop window is not tested";
  std::string name = GetParam().substr(GetParam().find_last_of('/') + 1);
  std::vector<std::string> fonts = {name.substr(0, name.size() - 4)};
  TempFolder tmp;
  // Fonts are linked, never copied; each mode writes beside its input, so the compile step
  // works in a folder of its own on the decompiled sources.
  std::string win = tmp.file("window"), again = tmp.file("compile"), drv = tmp.file("driver"), home = tmp.file("home");
  for (const std::string& f : {win, again, drv, home}) ASSERT_EQ(mkdir(f.c_str(), 0755), 0);
  std::string first = "filter 3\n", second = "filter 4\n";
  for (const std::string& font : fonts) {
    std::string data = mc_data_path("shx/" + font + ".shx");
    ASSERT_EQ(symlink(data.c_str(), (win + "/" + font + ".shx").c_str()), 0);
    ASSERT_EQ(symlink(data.c_str(), (drv + "/" + font + ".shx").c_str()), 0);
    first += "select " + win + "/" + font + ".shx\n";
    for (int mode = 1; mode <= 3; ++mode)
      first += "choose 657 " + std::to_string(mode) + "\nclick 120\nwaitfor 2002\n";
    second += "select " + again + "/" + font + ".shp\nclick 120\nwaitfor 2002\n";
  }
  first += "close\n";
  second += "close\n";
  std::string script1 = tmp.file("modes.txt"), script2 = tmp.file("compile.txt");
  write_file(script1, first);
  write_file(script2, second);
  int status = 0;
  std::string output;
  ASSERT_TRUE(run_in_window(xvfb, tmp, {script1}, home, &status, &output)) << output;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (777 & 0xff)) << output;
  EXPECT_EQ(output.find("ui script:"), std::string::npos) << output;
  for (const std::string& font : fonts) write_file(again + "/" + font + ".shp", read_file(win + "/" + font + ".shp"));
  ASSERT_TRUE(run_in_window(xvfb, tmp, {script2}, home, &status, &output)) << output;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (777 & 0xff)) << output;
  EXPECT_EQ(output.find("ui script:"), std::string::npos) << output;

  const struct {
    int mode;
    const char* ext;
  } modes[] = {{1, ".shp"}, {2, ".dat"}, {3, ".dxf"}};
  for (const std::string& font : fonts) {
    for (const auto& m : modes) {
      std::string in = drv + "/" + font + ".shx", out = drv + "/" + font + m.ext;
      int rc = std::system(("'" GW_DRIVER_PATH "' " + std::to_string(m.mode) + " '" + in + "' '" + out + "' > '" + out +
                            ".log' 2>&1").c_str());
      ASSERT_EQ(rc, 0) << font << " mode " << m.mode << ": " << read_file(out + ".log");
      std::string mine = read_file(win + "/" + font + m.ext);
      EXPECT_FALSE(mine.empty()) << font << m.ext << " was not written from the window";
      EXPECT_TRUE(mine == read_file(out)) << font << m.ext << " differs from the driver's";
    }
    std::string src = drv + "/" + font + ".shp", out = drv + "/" + font + "-again.shx";
    int rc = std::system(("'" GW_DRIVER_PATH "' 0 '" + src + "' '" + out + "' > '" + out + ".log' 2>&1").c_str());
    ASSERT_EQ(rc, 0) << font << " mode 0: " << read_file(out + ".log");
    std::string mine = read_file(again + "/" + font + ".shx");
    EXPECT_FALSE(mine.empty()) << font << ".shx was not compiled from the window";
    EXPECT_TRUE(mine == read_file(out)) << font << ".shx compiled in the window differs from the driver's";
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Samples, DesktopWindowFonts, ::testing::ValuesIn(mc_sample_params({"shx"}, {".shx"})),
                         McSampleName());

// The fonts the drawings name, from the sample shape fonts (txt, simplex, romans, romand and
// "GOST 2.303-68" are kst32b; es is netdxf-shape), in the folder "fonts" of tmp, and the program's settings under
// home that search it and write into `out`; the settings' text.
std::string replace_setup(const TempFolder& tmp, const std::string& out, const std::string& home, bool ask)
{
  std::string fonts = tmp.file("fonts");
  EXPECT_EQ(mkdir(fonts.c_str(), 0755), 0);
  for (const char* name : {"txt", "simplex", "romans", "romand", "GOST 2.303-68"})
    EXPECT_EQ(symlink(mc_data_path("shx/kst32b.shx").c_str(), (fonts + "/" + name + ".shx").c_str()), 0);
  EXPECT_EQ(symlink(mc_data_path("shx/netdxf-shape.shx").c_str(), (fonts + "/es.shx").c_str()), 0);
  EXPECT_EQ(symlink(mc_data_path("shx/test_shape.shx").c_str(), (fonts + "/test_shape.shx").c_str()), 0);
  std::string settings = "[Glyphwright]\nverDXF=7\nReplaceShapesOnly=0\nflgAskReplace=" + std::string(ask ? "1" : "0") +
                         "\nDecimalPlaces=12\nOutDir=" + out + "/\n[SearchPaths]\n0=" + fonts + "/\n";
  std::string user = home + "/Brenwick";
  EXPECT_EQ(mkdir(user.c_str(), 0755), 0);
  user += "/GW4.0";
  EXPECT_EQ(mkdir(user.c_str(), 0755), 0);
  write_file(user + "/Glyphforge.ini", settings);
  return settings;
}

// The fifth mode from the window: the drawings' texts are replaced from the main dialog,
// answering its confirmation with "Replace All", and each drawing the window writes must equal
// the one gw_driver writes with the same settings.
TEST(DesktopWindow, ReplaceFontsThroughTheWindowMatchesTheDriver)
{
#ifndef GW_DRIVER_PATH
  GTEST_SKIP() << "gw_driver is not built: nothing to compare the window's files with";
#else
  MC_REQUIRE_DATA();
  std::string xvfb = find_program("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed: the desktop window is not tested";
  TempFolder tmp;
  std::string win = tmp.file("window"), drv = tmp.file("driver"), home = tmp.file("home");
  for (const std::string& f : {win, drv, home}) ASSERT_EQ(mkdir(f.c_str(), 0755), 0);
  // Drawings whose every text font is found, so that no other dialog than the confirmation
  // opens, with the output name the Save As chooser proposes for each (an "X" or "x" added to
  // a short name, put in place of the last letter of a long one).
  // The R2000 DXF goes through Millcore's copy, the library loaded into the running window.
  const struct {
    const char* folder;
    const char* name;
    const char* output;
  } drawings[] = {{"dwg/r12/", "TEXT1.DWG", "TEXT1X.dxf"},
                  {"dwg/r12/", "DIM1.DWG", "DIM1X.dxf"},
                  {"dwg/r12/", "entities-2d.dwg", "entities-2x.dxf"},
                  {"dwg/r12/", "entities-3d.dwg", "entities-3x.dxf"},
                  {"dxf/ascii/r2000/", "PolyLine2D.dxf", "PolyLine2X.dxf"}};
  write_file(tmp.file("driver.ini"), replace_setup(tmp, win, home, true));
  std::string script = "filter 2\n";
  for (const auto& drawing : drawings) {
    std::string data = mc_data_path(std::string(drawing.folder) + drawing.name);
    ASSERT_EQ(symlink(data.c_str(), (win + "/" + drawing.name).c_str()), 0);
    ASSERT_EQ(symlink(data.c_str(), (drv + "/" + drawing.name).c_str()), 0);
    // A drawing is written through Save As (121); its chooser takes "DXF Acad 2000" (3) and
    // saves (1); the confirmation's "Replace All" (5) answers for every font of the drawing.
    script += "select " + win + "/" + drawing.name + "\nclick 121\nfilter 3\nclick 1\nwaitfor 5\nclick 5\nwaitfor 2002\n";
  }
  script += "close\n";
  write_file(tmp.file("replace.txt"), script);
  // Millcore's copy of the R2000 drawing stamps its save time: one fixed clock for the window
  // and the driver, the variable's earlier value restored after the test.
  const char* const clock = getenv("SOURCE_DATE_EPOCH");
  const std::string clockBefore = clock ? clock : "";
  setenv("SOURCE_DATE_EPOCH", "1800000000", 1);
  struct RestoreClock {
    const char* had;
    std::string value;
    ~RestoreClock() { had ? setenv("SOURCE_DATE_EPOCH", value.c_str(), 1) : unsetenv("SOURCE_DATE_EPOCH"); }
  } restore{clock, clockBefore};
  int status = 0;
  std::string output;
  ASSERT_TRUE(run_in_window(xvfb, tmp, {tmp.file("replace.txt")}, home, &status, &output)) << output;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (777 & 0xff)) << output;
  EXPECT_EQ(output.find("ui script:"), std::string::npos) << output;
  for (const auto& drawing : drawings) {
    const char* name = drawing.name;
    std::string in = drv + "/" + name, out = drv + "/" + drawing.output;
    int rc = std::system(("'" GW_DRIVER_PATH "' 4 '" + in + "' '" + out + "' '" + tmp.file("driver.ini") + "' > '" + out +
                          ".log' 2>&1").c_str());
    // The shape of entities-2d.dwg and entities-3d.dwg has a number its font lacks: a DXF
    // cannot hold it, and the run names it and exits 2.
    ASSERT_TRUE(WIFEXITED(rc) && (WEXITSTATUS(rc) == 0 || WEXITSTATUS(rc) == 2)) << name << ": " << read_file(out + ".log");
    if (WEXITSTATUS(rc) == 2) {
      EXPECT_NE(read_file(out + ".log").find("1 entities of kind SHAPE could not be kept: "), std::string::npos)
          << read_file(out + ".log");
    }
    EXPECT_NE(read_file(out + ".log").find("Replaced "), std::string::npos) << read_file(out + ".log");
    std::string mine = read_file(win + "/" + drawing.output);
    EXPECT_FALSE(mine.empty()) << name << " was not replaced from the window: " << output;
    // The R12 drawings' inserts come back as block references of the 2000 DXF.
    if (std::string(drawing.folder) == "dwg/r12/") EXPECT_NE(mine.find("AcDbBlockReference"), std::string::npos) << name;
    else EXPECT_NE(mine.find("AcDbPolyline"), std::string::npos) << name;
    EXPECT_TRUE(mine == read_file(out)) << drawing.output << " differs from the driver's";
  }
#endif
}

// The virtual display's program, and the window's folder holding TEXT1.DWG with the settings
// under home (replace_setup, no question asked); skips without the data or Xvfb.
void window_folder_with_text1(const TempFolder& tmp, std::string* xvfb, std::string* win, std::string* home)
{
  MC_REQUIRE_DATA();
  *xvfb = find_program("Xvfb");
  if (xvfb->empty()) GTEST_SKIP() << "Xvfb is not installed: the desktop window is not tested";
  *win = tmp.file("window");
  *home = tmp.file("home");
  for (const std::string& f : {*win, *home}) ASSERT_EQ(mkdir(f.c_str(), 0755), 0);
  replace_setup(tmp, *win, *home, false);
  ASSERT_EQ(symlink(mc_data_path("dwg/r12/TEXT1.DWG").c_str(), (*win + "/TEXT1.DWG").c_str()), 0);
}

// A file the program writes into the folder the file list shows appears in the list at once,
// and the list read again leaves the program's selection alone: "View" stays available.
TEST(DesktopWindow, TheFileListShowsWhatARunWroteAndViewStaysAvailable)
{
  TempFolder tmp;
  std::string xvfb, win, home;
  window_folder_with_text1(tmp, &xvfb, &win, &home);
  if (IsSkipped() || HasFatalFailure()) return;
  std::string before = tmp.file("before.txt"), after = tmp.file("after.txt");
  // The drawing selected among the DWG files (2), the list showing every file (5), written
  // through Save As (121) as "DXF Acad 2000" (3); the list is written before
  // and after, and View (2002) must still be enabled once the list was read again.
  write_file(tmp.file("script.txt"), "filter 2\nselect " + win + "/TEXT1.DWG\nfilter 5\nlisting " + before +
                                         "\nclick 121\nfilter 3\nclick 1\nwaitfor 2002\nlisting " + after + "\nwaitfor 2002\nclose\n");
  int status = 0;
  std::string output;
  ASSERT_TRUE(run_in_window(xvfb, tmp, {tmp.file("script.txt")}, home, &status, &output)) << output;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (777 & 0xff)) << output;
  ASSERT_EQ(access((win + "/TEXT1X.dxf").c_str(), F_OK), 0) << "the run wrote no output: " << output;
  EXPECT_EQ(read_file(before).find("TEXT1X.dxf"), std::string::npos) << read_file(before);
  EXPECT_NE(read_file(before).find("TEXT1.DWG"), std::string::npos) << read_file(before);
  EXPECT_NE(read_file(after).find("TEXT1X.dxf\n"), std::string::npos) << "the list was not read again:\n"
                                                                     << read_file(after);
}

// A change of mode in the drop-down list (657) moves the file list to the files the new mode
// takes: the fonts (3) give way to the DXF drawings (1) when the mode becomes "Replace Shx in
// Dxf/Dwg" (4), and come back with "Convert Shx --> Dxf/Dwg" (3).
TEST(DesktopWindow, TheFileListFollowsAChangeOfMode)
{
  TempFolder tmp;
  std::string xvfb, win, home;
  window_folder_with_text1(tmp, &xvfb, &win, &home);
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_EQ(symlink(mc_data_path("dxf/ascii/r12/entities-2d.dxf").c_str(), (win + "/plan.dxf").c_str()), 0);
  ASSERT_EQ(symlink(mc_data_path("shx/test_shape.shx").c_str(), (win + "/shapes.shx").c_str()), 0);
  std::string fonts = tmp.file("fonts.txt"), drawings = tmp.file("drawings.txt"), again = tmp.file("again.txt");
  // The drawing selected among the DWG files (2) opens the folder; then the fonts (3).
  write_file(tmp.file("script.txt"), "filter 2\nselect " + win + "/TEXT1.DWG\nfilter 3\nlisting " + fonts +
                                         "\nchoose 657 4\nlisting " + drawings +
                                         "\nchoose 657 3\nlisting " + again + "\nclose\n");
  int status = 0;
  std::string output;
  ASSERT_TRUE(run_in_window(xvfb, tmp, {tmp.file("script.txt")}, home, &status, &output)) << output;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (777 & 0xff)) << output;
  EXPECT_EQ(output.find("ui script:"), std::string::npos) << output;
  EXPECT_NE(read_file(fonts).find("shapes.shx"), std::string::npos) << read_file(fonts);
  EXPECT_EQ(read_file(fonts).find("TEXT1.DWG"), std::string::npos) << read_file(fonts);
  EXPECT_NE(read_file(drawings).find("plan.dxf"), std::string::npos) << read_file(drawings);
  EXPECT_EQ(read_file(drawings).find("shapes.shx"), std::string::npos) << read_file(drawings);
  EXPECT_NE(read_file(again).find("shapes.shx"), std::string::npos) << read_file(again);
}

}  // namespace
