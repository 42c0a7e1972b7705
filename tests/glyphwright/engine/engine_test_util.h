// Helpers of the engine tests: fixture paths, file access and compile/parse shortcuts.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/shp_compiler.h"
#include "glyphwright/engine/shx_reader.h"
#include "tests/support/test_data.h"

inline std::string fixture_path(const std::string& name)
{
  return mc_source_dir() + "/tests/glyphwright/engine/fixtures/" + name;
}

inline std::string read_text(const std::string& path)
{
  std::string out;
  EXPECT_EQ(read_whole_file(path.c_str(), &out), 0) << path;
  return out;
}

inline std::vector<uint8_t> as_bytes(const std::string& text)
{
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Compiles source text; fails the test on an error.
inline std::vector<uint8_t> compile_ok(const std::string& source)
{
  std::vector<uint8_t> out;
  gw_compile_info info{};
  std::string error;
  EXPECT_EQ(compile_shp_text(source, &out, &info, &error), 0) << error;
  return out;
}

// Parses SHX bytes with definitions into a fresh slot; returns the result code.
inline int parse_into(const std::vector<uint8_t>& bytes, font_slot* slot, std::string* error = nullptr)
{
  font_slot_clear(slot);
  std::string local;
  return parse_shx_image(bytes.data(), bytes.size(), slot, 1, error ? error : &local);
}

// A temporary folder for one test, removed with its files at the end.
class temp_folder {
 public:
  temp_folder()
  {
    char pattern[] = "/tmp/gw_engine_XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made ? made : "/tmp";
  }
  ~temp_folder()
  {
    std::string command = "rm -rf '" + path_ + "'";
    if (path_ != "/tmp") (void)std::system(command.c_str());
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline bool file_present(const std::string& path)
{
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

inline void write_text(const std::string& path, const std::string& text)
{
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// The hand-written fixtures of every kind.
inline const std::vector<std::string>& fixture_names()
{
  static const std::vector<std::string> names = {"shapes.shp", "textfont10.shp", "textfont11.shp",
                                                 "unifont.shp", "bigfont.shp", "bigfont_ext.shp"};
  return names;
}
