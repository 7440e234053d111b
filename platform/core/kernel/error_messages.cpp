// The system's words for the error codes the layer gives.
#include "kernel/last_error.h"

#include <cstring>

namespace {

// Null means there is no text for the code, which FormatMessageA reports as
// ERROR_MR_MID_NOT_FOUND. The texts are literals without a line end; the caller adds it.
const char* messageFor(DWORD code)
{
    switch (code) {
    case ERROR_SUCCESS:
        return "The operation completed successfully.";
    case ERROR_FILE_NOT_FOUND:
        return "The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND:
        return "The system cannot find the path specified.";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "The system cannot open the file.";
    case ERROR_ACCESS_DENIED:
        return "Access is denied.";
    case ERROR_INVALID_HANDLE:
        return "The handle is invalid.";
    case ERROR_NOT_ENOUGH_MEMORY:
        return "Not enough memory resources are available to process this command.";
    case ERROR_GEN_FAILURE:
        return "A device attached to the system is not functioning.";
    case ERROR_FILE_EXISTS:
        return "The file exists.";
    case ERROR_INVALID_PARAMETER:
        return "The parameter is incorrect.";
    case ERROR_BUFFER_OVERFLOW:
        return "The file name is too long.";
    case ERROR_DISK_FULL:
        return "There is not enough space on the disk.";
    case ERROR_ALREADY_EXISTS:
        return "Cannot create a file when that file already exists.";
    case ERROR_CANT_RESOLVE_FILENAME:
        return "The name of the file cannot be resolved by the system.";
    default:
        return nullptr;
    }
}

} // namespace

// Returns the characters written, not counting the null, or 0 with the last error set.
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD, LPSTR buffer, DWORD size, va_list*)
{
    // The flags must match exactly. A request to allocate the buffer, for instance, would make
    // `buffer` the address of a pointer, and copying text there would overwrite it.
    if (flags != (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS) || source || !buffer)
        return wb::failWith(ERROR_INVALID_PARAMETER);
    const char* text = messageFor(messageId);
    if (!text)
        return wb::failWith(ERROR_MR_MID_NOT_FOUND);
    // Counts the line end but not the null: "Access is denied." has 17 characters, so `length` is
    // 19 and the buffer must hold at least 20.
    const size_t length = std::strlen(text) + 2;
    if (length + 1 > size)
        return wb::failWith(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(buffer, text, length - 2);
    // Three bytes: the line end and the literal's own null.
    std::memcpy(buffer + length - 2, "\r\n", 3);
    return DWORD(length);
}
