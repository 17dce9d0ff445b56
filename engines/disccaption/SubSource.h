#pragma once
// Reads the ".sub" of a VobSub pair into memory: the file beside the ".idx", or the entry of the
// same name inside a ".rar" of the same base name. Archive entries are never written to disk.
#include <string>
#include <vector>

namespace NmDiscCaption {

// Far above a whole film's sub-pictures; keeps a wrong file from taking all memory.
constexpr long long kMaxSubBytes = 512LL * 1024 * 1024;

// 0 or an EnVobSubErr code.
int ReadSubFile(const std::string& a_Path, std::vector<unsigned char>& a_Bytes);
// a_EntryName is matched against each entry's last path element, ignoring case. 0, or
// kVobSubErr_OpenRar when the archive cannot be read, kVobSubErr_ProcessRar when it holds no such
// entry or the entry cannot be read whole.
int ReadSubFromRar(const std::string& a_RarPath, const std::string& a_EntryName, std::vector<unsigned char>& a_Bytes);

// Whole small text file (the ".idx"), with the same size cap. 0 or kVobSubErr_OpenIdx.
int ReadTextFile(const std::string& a_Path, long long a_MaxBytes, std::string& a_Text);

bool IsRegularFile(const std::string& a_Path);

} // namespace NmDiscCaption
