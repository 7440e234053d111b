// The page's files live in the program's memory; a folder made durable is
// kept in the browser's storage instead of on a disk (the page keeps what
// lies in the settings folder, and nothing else needs to outlast the page).
#include "os/files.h"

#include <emscripten.h>

#include <cerrno>

EM_JS(int, wb_page_keep_folder, (const char* folder),
      { return WoolblastPage.keepFolder(Module.FS, UTF8ToString(folder)) ? 1 : 0; });

namespace wb::os {

bool syncFolder(const std::string& folder)
{
    if (wb_page_keep_folder(folder.c_str()))
        return true;
    errno = ENOSPC;
    return false;
}

} // namespace wb::os
