// The page's program has the one backend the browser has.
#include "program/backend_table.h"

#include "web/web_backend.h"

namespace wb {

std::span<const Backend> builtBackends()
{
    static const Backend backends[] = {
        {"web", web::runsHere, web::make, web::finish},
    };
    return backends;
}

} // namespace wb
