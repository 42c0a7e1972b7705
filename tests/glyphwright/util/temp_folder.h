// A fresh folder below the system temporary folder, removed with its contents afterwards.
#pragma once
#include <cstdlib>
#include <string>
#include <unistd.h>

class TempFolder {
 public:
  TempFolder()
  {
    char tmpl[] = "/tmp/gwtestXXXXXX";
    const char* p = mkdtemp(tmpl);
    m_path = p ? p : "";
  }
  ~TempFolder()
  {
    if (!m_path.empty()) std::system(("rm -rf '" + m_path + "'").c_str());
  }
  const std::string& path() const { return m_path; }
  std::string file(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

inline void write_file(const std::string& path, const std::string& data)
{
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(data.data(), 1, data.size(), f);
  std::fclose(f);
}

inline std::string read_file(const std::string& path)
{
  std::string s;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}
