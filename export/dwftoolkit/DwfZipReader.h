// DwfZipReader: the members of a ZIP archive file through minizip: their names and sizes, and
// one member's bytes, refused when it is larger than a limit. The archive is opened once and its
// directory read once: a member is found by its name through an index and reached by its
// position, so reading every member of a package of many costs each member's own bytes only.
// Copies share the open archive. An inflation budget, when set, bounds the bytes all reads
// together may inflate: a member that would pass it is refused.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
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
  // The member's uncompressed size (0 when absent).
  std::uint64_t sizeOf(const std::string& name) const;

  // The bytes every later read together may inflate (shared by the copies); reads past it are
  // refused with an error that names the budget.
  void setInflationBudget(std::uint64_t bytes);
  // The budget of a package of `packageBytes`: `ratio` times its size, at least `floor`.
  static std::uint64_t inflationBudgetFor(std::uint64_t packageBytes, std::uint64_t ratio = 64,
                                          std::uint64_t floor = 64ull << 20);
  bool inflationBudgetSpent() const;

  struct Archive;

private:
  std::string m_path;
  std::vector<Member> m_members;
  std::unordered_map<std::string, std::size_t> m_index;  // '/' spelling -> member
  std::string m_password;
  std::shared_ptr<Archive> m_archive;
  mutable bool m_passwordRefused = false;
};
