// Kernel calls: modules and resources, files, temporary files, memory
// queries, the debugger output and the calendar clock.
#pragma once

#include "wintypes.h"

#include <cstdarg>

// ---- Modules and resources -------------------------------------------------

// Finds a bare module name in the --data folder, beside the executable, in
// ../share/woolblast from there, then in the installed data folder; never in
// the current directory. Null when none can be read.
HMODULE LoadLibraryA(LPCSTR fileName);
BOOL FreeLibrary(HMODULE module);
// Null gives the executable itself: the address of its loaded ELF header;
// the resource calls given it (or null) serve the resources embedded in it.
HMODULE GetModuleHandleA(LPCSTR moduleName);
// Copies the module's full path; returns the characters copied (0 on failure).
// A short buffer gets what fits, terminated, and the result is its size with
// ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

// Names and types are strings or MAKEINTRESOURCE ids.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)

// ---- Files -------------------------------------------------------------------

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_FLAG_WRITE_THROUGH 0x80000000u

typedef struct _SECURITY_ATTRIBUTES SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;
typedef struct _OVERLAPPED OVERLAPPED, *LPOVERLAPPED;

// CREATE_NEW is exclusive (an existing file or link fails with
// ERROR_FILE_EXISTS) and makes the file for its owner only;
// FILE_FLAG_WRITE_THROUGH writes through to the disk. Only ordinary files
// open: a directory, pipe or device fails with ERROR_ACCESS_DENIED.
HANDLE CreateFileA(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security, DWORD creation,
                   DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped);
BOOL CloseHandle(HANDLE object);
BOOL DeleteFileA(LPCSTR fileName);

// Writes what the handle's file holds through to the disk.
BOOL FlushFileBuffers(HANDLE file);

#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_DEVICE 0x00000040u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400u
// What is at the path, itself (a symbolic link, even a dangling one, is a
// reparse point, with the folder or device bit of what it leads to); a pipe,
// socket or device is a device; INVALID_FILE_ATTRIBUTES when nothing is.
DWORD GetFileAttributesA(LPCSTR fileName);

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_WRITE_THROUGH 0x00000008u
// Renames a file within its file system in one step: whoever opens the new
// name sees the old file or the new one, never a mix. With
// MOVEFILE_REPLACE_EXISTING it replaces an ordinary file or a symbolic link
// (the link itself, not what it points to); anything else there (a folder,
// a pipe, a device) fails with ERROR_ACCESS_DENIED. MOVEFILE_WRITE_THROUGH
// returns once the rename is on the disk.
BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags);
// Puts the replacement file in the replaced one's place in one step, as a
// rename, and keeps who may read and write it: the replacement takes the
// replaced file's permissions. The replaced file must be an ordinary file
// (ERROR_FILE_NOT_FOUND when nothing is there, ERROR_ACCESS_DENIED for
// anything else, a link included); no backup, no flags. Returns once the
// rename is on the disk.
BOOL ReplaceFileA(LPCSTR replacedFileName, LPCSTR replacementFileName, LPCSTR backupFileName, DWORD replaceFlags,
                  LPVOID exclude, LPVOID reserved);
// The path of the file a handle has open, every link on the way followed
// (flags 0): its length, or the size needed with the terminating zero when
// the buffer is too small.
DWORD GetFinalPathNameByHandleA(HANDLE file, LPSTR filePath, DWORD size, DWORD flags);

// The old 16-bit file calls that the palette loader uses.
#define OF_READ 0x00000000
HFILE _lopen(LPCSTR path, int mode);
UINT _lread(HFILE file, LPVOID buffer, UINT bytes);
HFILE _lclose(HFILE file);

// $TMPDIR (else /tmp), with a trailing slash.
DWORD GetTempPathA(DWORD size, LPSTR buffer);
// With unique 0, makes a new empty file "<prefix up to 3 chars>XXXX.TMP" in the
// folder, exclusively and readable and writable by its owner only, and
// returns its number. With a nonzero unique, only forms that name from the
// number's low 16 bits and creates nothing: create it with CreateFileA
// (CREATE_NEW, which never opens an existing file or link) and write through
// that handle, trying another number while it fails with ERROR_FILE_EXISTS.
UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefix, UINT unique, LPSTR tempFileName);

#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u
// The system's text for an error code (FORMAT_MESSAGE_FROM_SYSTEM, with
// FORMAT_MESSAGE_IGNORE_INSERTS): the host's own words (strerror's on Linux)
// for the error behind it, ending in "\r\n" as the platform's do; the
// characters written, or 0 for an unknown code or a short buffer.
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size,
                     va_list* arguments);

DWORD GetLastError(void);
void SetLastError(DWORD error);

int lstrlenA(LPCSTR text);

// ---- Drives ------------------------------------------------------------------

#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6
// The root is a path; the layer answers for the file system that holds it.
UINT GetDriveTypeA(LPCSTR rootPathName);

// ---- Memory ------------------------------------------------------------------

typedef struct _SYSTEM_INFO {
    WORD wProcessorArchitecture;
    WORD wReserved;
    DWORD dwPageSize;
    LPVOID lpMinimumApplicationAddress;
    LPVOID lpMaximumApplicationAddress;
    ULONG_PTR dwActiveProcessorMask;
    DWORD dwNumberOfProcessors;
    DWORD dwProcessorType;
    DWORD dwAllocationGranularity;
    WORD wProcessorLevel;
    WORD wProcessorRevision;
} SYSTEM_INFO, *LPSYSTEM_INFO;
void GetSystemInfo(LPSYSTEM_INFO info);

typedef struct _MEMORY_BASIC_INFORMATION {
    LPVOID BaseAddress;
    LPVOID AllocationBase;
    DWORD AllocationProtect;
    SIZE_T RegionSize;
    DWORD State;
    DWORD Protect;
    DWORD Type;
} MEMORY_BASIC_INFORMATION, *PMEMORY_BASIC_INFORMATION;

#define MEM_COMMIT 0x00001000u
#define MEM_RESERVE 0x00002000u
#define MEM_FREE 0x00010000u
#define MEM_PRIVATE 0x00020000u
#define MEM_MAPPED 0x00040000u
#define MEM_IMAGE 0x01000000u
#define PAGE_NOACCESS 0x01u
#define PAGE_READONLY 0x02u
#define PAGE_READWRITE 0x04u
#define PAGE_WRITECOPY 0x08u
#define PAGE_EXECUTE 0x10u
#define PAGE_EXECUTE_READ 0x20u
#define PAGE_EXECUTE_READWRITE 0x40u
#define PAGE_EXECUTE_WRITECOPY 0x80u
#define PAGE_GUARD 0x100u

// Returns the bytes written into the record (sizeof on success, 0 on failure).
// A region runs from the address's page to the end of its mapping; private
// writable mappings of a file are PAGE_WRITECOPY (copied on first write).
SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION buffer, SIZE_T length);
// Changes every page the range touches; the old protection is the region's
// at the address, as VirtualQuery reports it.
BOOL VirtualProtect(LPVOID address, SIZE_T size, DWORD newProtect, LPDWORD oldProtect);

// ---- Debugger output and clock ------------------------------------------------

// Written to standard error only when WOOLBLAST_DEBUG is set.
void OutputDebugStringA(LPCSTR text);

typedef struct _FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
} FILETIME, *LPFILETIME;
// 100-nanosecond intervals since 1601, from the layer's calendar clock.
void GetSystemTimeAsFileTime(LPFILETIME time);

// ---- Finding files -----------------------------------------------------------

typedef struct _WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;
// The names in one folder that match the last part of `fileName`, where "*"
// stands for any characters and "?" for one, letters of either case alike;
// the attributes are GetFileAttributesA's, the times the file's last change.
// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when none matches;
// FindNextFileA fails with ERROR_NO_MORE_FILES after the last.
HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData);
BOOL FindNextFileA(HANDLE findFile, LPWIN32_FIND_DATAA findData);
BOOL FindClose(HANDLE findFile);
