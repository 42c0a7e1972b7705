// Small routines of the front end.
#include "frontend/helpers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdlib.h>
#include <unistd.h>

#include "platform/fs/fs.h"
#include "platform/ini/profile.h"

namespace
{
std::string s_profileFile;
std::string s_profileSection = "Settings";

std::string helperHostPath(const std::string& path)
{
  std::string out = path;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}
}  // namespace

void profile_select_file(const std::string& file)
{
  s_profileFile = file;
}

void profile_select_section(const std::string& section)
{
  s_profileSection = section;
}

const std::string& profile_current_section()
{
  return s_profileSection;
}

int profile_read_text(const char* key, const char* defaultValue, char* out)
{
  int n = profile_get_string(s_profileSection.c_str(), key, "", out, 260, s_profileFile.c_str());
  if (n > 0) return n;
  std::snprintf(out, 260, "%s", defaultValue ? defaultValue : "");
  return int(std::strlen(out));
}

int profile_read_int(const char* key, int defaultValue)
{
  return profile_get_int(s_profileSection.c_str(), key, defaultValue, s_profileFile.c_str());
}

int profile_write_key(const char* key, const char* value)
{
  if (!key) return 0;
  return profile_write_string(s_profileSection.c_str(), key, value, s_profileFile.c_str());
}

int profile_delete_key(const char* key)
{
  return profile_write_key(key, nullptr);
}

void profile_flush()
{
  profile_write_string(nullptr, nullptr, nullptr, nullptr);
}

void trim_blanks(char* text)
{
  if (!text || !*text) return;
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
  size_t start = 0;
  while (text[start] == ' ') ++start;
  if (start) std::memmove(text, text + start, length - start + 1);
}

int is_folder_writable(const std::string& folder)
{
  // A fresh name made exclusively: runs into one folder at the same time do not meet, and
  // a probe left behind by a run that was killed blocks nothing.
  std::string probe = helperHostPath(add_trailing_backslash(folder)) + "MAPWR-XXXXXX.CAD";
  int fd = mkstemps(&probe[0], 4);
  if (fd < 0) return 0;
  close(fd);
  return fs_delete_file(probe.c_str()) == 0 ? 1 : 0;
}

int delete_folder(const std::string& folder)
{
  if (folder.size() < 3) return 0;
  std::string base = helperHostPath(add_trailing_backslash(folder));
  fs_find_data found;
  if (fs_find_handle walk = fs_find_first((base + "*.*").c_str(), &found)) {
    do {
      if (!found.is_folder || found.is_link) fs_delete_file((base + found.name).c_str());
    } while (fs_find_next(walk, &found));
    fs_find_close(walk);
  }
  errno = 0;
  return fs_remove_folder(base.c_str()) == 0 ? 0 : (errno ? errno : -1);
}

std::string get_temp_folder()
{
  char value[260];
  profile_read_text("TmpDir", "", value);
  if (value[0]) {
    std::string folder = add_trailing_backslash(value);
    if (fs_is_folder(helperHostPath(folder).c_str()) && is_folder_writable(folder)) return folder;
  }
  char system[4096];
  if (fs_temp_folder(system, sizeof system) != 0) return std::string("/tmp/");
  return add_trailing_backslash(system);
}

std::string folder_of_path(const std::string& path)
{
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string add_trailing_backslash(const std::string& folder)
{
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
  return folder + "/";
}

void split_path(const std::string& path, std::string& folder, std::string& base, std::string& extension)
{
  folder = folder_of_path(path);
  std::string name = path.substr(folder.size());
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) dot = name.size();
  base = name.substr(0, dot);
  extension = name.substr(dot);
}

bool file_exists(const std::string& path)
{
  std::FILE* file = std::fopen(helperHostPath(path).c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return !fs_is_folder(helperHostPath(path).c_str());
}

TextTransform build_text_transform(double xScale, double yScale, double zScale, double x, double y, double z,
                                   double rotation)
{
  double c = std::cos(rotation), s = std::sin(rotation);
  TextTransform t = {{{c * xScale, -s * yScale, 0.0, x}, {s * xScale, c * yScale, 0.0, y}, {0.0, 0.0, zScale, z}}};
  return t;
}

void transform_point(const TextTransform& t, double p[3])
{
  double in[3] = {p[0], p[1], p[2]};
  for (int row = 0; row < 3; ++row)
    p[row] = t.m[row][0] * in[0] + t.m[row][1] * in[1] + t.m[row][2] * in[2] + t.m[row][3];
}

bool arc_from_bulge(const double start[2], const double end[2], double bulge, double centre[2], double& radius,
                    double& startAngle, double& endAngle)
{
  double dx = end[0] - start[0], dy = end[1] - start[1];
  double chord = std::sqrt(dx * dx + dy * dy);
  if (bulge == 0.0 || chord == 0.0) return false;
  // The included angle is 4 atan(bulge); the centre lies on the chord's normal.
  double sagitta = bulge * chord / 2.0;
  radius = (chord * chord / 4.0 + sagitta * sagitta) / (2.0 * std::fabs(sagitta));
  double offset = (chord * chord / 4.0 - sagitta * sagitta) / (2.0 * sagitta);
  double mx = (start[0] + end[0]) / 2.0, my = (start[1] + end[1]) / 2.0;
  centre[0] = mx - dy / chord * offset;
  centre[1] = my + dx / chord * offset;
  double a0 = std::atan2(start[1] - centre[1], start[0] - centre[0]);
  double a1 = std::atan2(end[1] - centre[1], end[0] - centre[0]);
  // A negative bulge runs clockwise: the arc from end to start counter-clockwise.
  startAngle = bulge > 0 ? a0 : a1;
  endAngle = bulge > 0 ? a1 : a0;
  return true;
}

unsigned decode_unicode_escape(const char* text)
{
  if (!text || text[0] != '\\' || (text[1] != 'U' && text[1] != 'u') || text[2] != '+') return 0;
  unsigned value = 0;
  for (int i = 3; i < 7; ++i) {
    char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = unsigned(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = unsigned(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = unsigned(c - 'A' + 10);
    else
      return 0;
    value = value * 16 + digit;
  }
  return value;
}
