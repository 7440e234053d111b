/*
 * Reads and writes whole files as byte vectors, and ties a uniquely named temporary folder to the
 * life of an object. A folder that could not be made shows as an empty path, which the destructor
 * leaves alone.
 */
#include "files.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pack {

bool readFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the stream, so an error that shows only then is still caught by the test
    // below.
    file.close();
    return !file.fail();
}

TempFolder::TempFolder()
{
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "woolblast-pack-XXXXXX").string();
    if (error)
        return;
    // mkdtemp fills in the X's in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()))
        path_ = pattern;
}

TempFolder::~TempFolder()
{
    if (made()) {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
}

} // namespace pack
