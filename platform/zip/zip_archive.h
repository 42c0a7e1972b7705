// A small layer over ZIP archives: list the members with their uncompressed sizes, and
// unpack every member into a folder. Member names are reduced to their last path element
// so that nothing is written outside the folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct zip_member
{
  std::string name;
  std::uint64_t size = 0;  // uncompressed
};

// 0 and the members, or -1 when the file cannot be opened as an archive or its directory
// is damaged.
int zip_list(const std::string& archive, std::vector<zip_member>& members);

// Unpacks every member of non-zero size into folder (which ends in "/"), overwriting files of
// the same name. A member larger than maxMemberBytes is refused. 0, or -1 on the first
// member that cannot be read (a damaged archive) or written.
int zip_extract_all(const std::string& archive, const std::string& folder, std::uint64_t maxMemberBytes);
