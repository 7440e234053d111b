// The files tests' two ways of opening a file with CreateFileA: to read
// one that is there, shared; and to read and write, made as `creation` says.
#pragma once

#include <windows.h>

#include <string>

namespace kerneltest {

inline HANDLE openForReading(const std::string& path)
{
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
}

inline HANDLE create(const std::string& path, DWORD creation)
{
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

} // namespace kerneltest
