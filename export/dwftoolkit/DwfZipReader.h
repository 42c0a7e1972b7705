// DwfZipReader: the members of a ZIP archive file through minizip: their names and sizes, and
// one member's bytes, refused when it is larger than a limit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class DwfZipReader
{
public:
  struct Member
  {
    std::string name;
    std::uint64_t size = 0;  // uncompressed
    bool encrypted = false;  // protected by the archive's password
  };
  // False with `error` when the file is no ZIP archive or its directory is damaged.
  bool open(const std::string& path, std::string& error);
  const std::vector<Member>& members() const { return m_members; }
  // The password of protected members (none: they are refused).
  void setPassword(const std::string& password) { m_password = password; }
  // False when the member is missing, larger than maxBytes, damaged, or protected and the
  // password (or its absence) does not open it; passwordRefused() then tells the last.
  bool read(const std::string& name, std::string& bytes, std::uint64_t maxBytes, std::string& error) const;
  bool passwordRefused() const { return m_passwordRefused; }
  // The member's name as the archive spells it, matching '/' and '\' alike; empty when absent.
  std::string find(const std::string& name) const;

private:
  std::string m_path;
  std::vector<Member> m_members;
  std::string m_password;
  mutable bool m_passwordRefused = false;
};
