// The page's program has the one backend the browser has.
#include "program/backend_table.h"

#include "web/web_backend.h"

#include <cstring>

namespace wb {

const char* const defaultBackend = "web";

const Backend* findBackend(const char* name)
{
    static const Backend page = {"web", web::runsHere, web::make, web::finish};
    return std::strcmp(name, page.name) == 0 ? &page : nullptr;
}

const char* backendNames()
{
    return "web";
}

} // namespace wb
