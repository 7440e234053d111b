#include "module_file.h"

#include "files.h"
#include "run_tool.h"

#include "kernel/pe_image.h"
#include "kernel/resource_directory.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#ifndef WB_MODULE_MACHINE
#error "WB_MODULE_MACHINE names the machine the game's modules are linked for"
#endif

namespace pack {
namespace {

std::string keyText(const wb::ResourceKey& key)
{
    if (!key.isId)
        return key.text;
    if (key.id == 2)
        return "BITMAP";
    // Appended rather than "#" + ...: GCC 12 warns falsely about that at -O3.
    std::string text = "#";
    return text += std::to_string(key.id);
}

// Names the resource compiler reads back unchanged.
std::string rcKey(const std::string& key)
{
    return key[0] == '#' ? key.substr(1) : key;
}

// A bitmap resource is a packed DIB; the compiler takes it from a BMP file
// and drops the 14-byte file header, which this puts in front.
std::vector<uint8_t> bmpFileOf(const std::vector<uint8_t>& dib)
{
    uint32_t headerSize = dib.size() >= 4 ? uint32_t(dib[0] | dib[1] << 8 | dib[2] << 16 | uint32_t(dib[3]) << 24) : 0;
    uint32_t bits = dib.size() >= 16 ? uint32_t(dib[14] | dib[15] << 8) : 0;
    uint32_t used = dib.size() >= 36 ? uint32_t(dib[32] | dib[33] << 8 | dib[34] << 16 | uint32_t(dib[35]) << 24) : 0;
    uint32_t colours = bits <= 8 ? (used ? used : 1u << bits) : 0;
    uint32_t pixelsAt = 14 + headerSize + 4 * colours;
    uint32_t fileSize = uint32_t(14 + dib.size());
    std::vector<uint8_t> file = {'B', 'M'};
    for (uint32_t v : {fileSize, 0u, pixelsAt}) {
        for (int i = 0; i < 4; ++i)
            file.push_back(uint8_t(v >> (8 * i)));
    }
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

// As the game's build links its modules: SOURCE_DATE_EPOCH when given, else
// 0, so the same files always give the same module.
bool linkTimeStamp(std::string* stamp)
{
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    *stamp = epoch ? epoch : "0";
    return !stamp->empty() && stamp->size() <= 10 && stamp->find_first_not_of("0123456789") == std::string::npos &&
           std::stoull(*stamp) <= 0xFFFFFFFFull;
}

} // namespace

bool readModule(const std::string& path, Pack* pack, Problems& problems)
{
    std::vector<uint8_t> bytes;
    if (!readFile(path, &bytes)) {
        report(problems, path, "module", "cannot be read");
        return false;
    }
    wb::PeImage image;
    if (!wb::mapPeImage(bytes.data(), bytes.size(), &image)) {
        report(problems, path, "module", "not a PE32 resource module the game loads");
        return false;
    }
    std::vector<wb::ResourceItem> items;
    bool listed = wb::listResources(image, &items);
    // In the order their data lies in the file, which is the order the module
    // was packed in: packing them again in that order gives the same file.
    std::stable_sort(items.begin(), items.end(),
                     [](const wb::ResourceItem& a, const wb::ResourceItem& b) { return a.data < b.data; });
    std::string module = std::filesystem::path(path).filename().string();
    pack->module = module;
    pack->resources.clear();
    for (const wb::ResourceItem& item : items) {
        Resource r{keyText(item.type), keyText(item.name), {item.data, item.data + item.size}, {}};
        r.origin = module + " " + r.type + " " + r.name;
        pack->resources.push_back(std::move(r));
    }
    wb::unmapPeImage(&image);
    if (!listed)
        report(problems, path, "module", "its resource directory is damaged");
    return listed;
}

bool writeModule(const Pack& pack, const std::string& path, Problems& problems)
{
    TempFolder work;
    if (!work.made()) {
        report(problems, path, "module", "no temporary folder to build it in");
        return false;
    }
    // Files of our own naming, so the script never quotes a name from outside.
    std::string script;
    for (size_t i = 0; i < pack.resources.size(); ++i) {
        const Resource& r = pack.resources[i];
        bool bitmap = r.type == "BITMAP";
        std::string file = "r";
        file += std::to_string(i) + (bitmap ? ".bmp" : ".bin");
        if (!writeFile(work.path() + "/" + file, bitmap ? bmpFileOf(r.data) : r.data)) {
            report(problems, path, "module", "cannot write " + work.path() + "/" + file);
            return false;
        }
        script += rcKey(r.name) + " " + rcKey(r.type) + " \"" + file + "\"\n";
    }
    std::string rc = work.path() + "/module.rc", res = work.path() + "/module.res", dll = work.path() + "/module.dll";
    std::vector<uint8_t> text(script.begin(), script.end());
    if (!writeFile(rc, text)) {
        report(problems, path, "module", "cannot write " + rc);
        return false;
    }
    if (!runTool(resourceCompiler(), {"/nologo", "/I", work.path(), "/FO", res, "--", rc})) {
        report(problems, path, "module", "the resource compiler " + resourceCompiler() + " failed");
        return false;
    }
    std::string stamp;
    if (!linkTimeStamp(&stamp)) {
        report(problems, "SOURCE_DATE_EPOCH", "link time stamp", "\"" + stamp + "\" is not a whole number of seconds");
        return false;
    }
    if (!runTool(linker(), {"/nologo", "/TIMESTAMP:" + stamp, "/DLL", "/NOENTRY", "/MACHINE:" WB_MODULE_MACHINE,
                            "/OUT:" + dll, res})) {
        report(problems, path, "module", "the linker " + linker() + " failed");
        return false;
    }
    // What the linker wrote must read back, through the game's reader, as
    // exactly what was packed.
    Pack written;
    if (!readModule(dll, &written, problems))
        return false;
    for (const Resource& r : pack.resources) {
        const Resource* back = findResource(written, r.type, r.name);
        if (!back || back->data != r.data) {
            report(problems, path, "module", r.type + " " + r.name + " does not read back as it was packed");
            return false;
        }
    }
    std::error_code error;
    std::filesystem::copy_file(dll, path, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        report(problems, path, "module", "cannot be written: " + error.message());
        return false;
    }
    return true;
}

} // namespace pack
