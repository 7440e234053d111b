// The system's words for the error codes the layer gives: the host's own
// (strerror's), for the error number behind the code, as a player on the
// host reads them from its other programs.
#include "kernel/last_error.h"
#include "os/errors.h"

#include <cstring>
#include <string>

DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD, LPSTR buffer, DWORD size, va_list*)
{
    if (flags != (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS) || source || !buffer)
        return wb::failWith(ERROR_INVALID_PARAMETER);
    const int number = wb::errnoBehind(messageId);
    if (number == 0 && messageId != ERROR_SUCCESS)
        return wb::failWith(ERROR_MR_MID_NOT_FOUND);
    // Ended as Windows ends its messages.
    const std::string text = wb::os::errorText(number) + "\r\n";
    if (text.size() + 1 > size)
        return wb::failWith(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return DWORD(text.size());
}
