/*
 * Turns a pack into a folder of files and back, with the manifest as the link between the two.
 * Writing saves each resource, gathers its manifest line and puts the manifest out last. Reading
 * parses the manifest into entries first, then pairs bitmaps with palettes, and then loads the
 * files in manifest order. Faults go into a shared problem list, and most of them do not stop the
 * work, so one run can show many.
 */
#include "folder.h"

#include "files.h"
#include "picture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace pack {
namespace {

// Upper-case letters, digits and '_' (as the game names them), or "#" and
// a number for an id.
bool isResourceKey(const std::string& key)
{
    if (key.empty())
        return false;
    if (key[0] == '#') {
        // At most five digits reach stoul, so it cannot overflow; the last test then turns away
        // numbers such as 65536, which do not fit in 16 bits.
        return key.size() > 1 && key.size() <= 6 && key.find_first_not_of("0123456789", 1) == std::string::npos &&
               std::stoul(key.substr(1)) <= 0xFFFF;
    }
    // A digit may not come first, so "A1" passes and "1A" does not.
    return (key[0] >= 'A' && key[0] <= 'Z') || key[0] == '_'
               ? key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos
               : false;
}

// A file of the folder itself: no folders, nothing hidden.
bool isPlainFileName(const std::string& name)
{
    // The test for a leading dot also turns away "." and "..".
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos;
}

std::string extensionFor(const std::string& type)
{
    if (type == "WAV")
        return ".wav";
    if (type == "MIDI")
        return ".mid";
    return ".bin";
}

// Gives "ID12" for the id "#12" and leaves other names as they are. The name must not be empty.
std::string fileStem(const std::string& name)
{
    return name[0] == '#' ? "ID" + name.substr(1) : name;
}

// Writes one resource and adds its manifest line only once its file is on disk. A bitmap with a
// colour table gives two files and two lines; if just the palette fails, the BITMAP line is
// already in.
bool writeResource(const Resource& r, const std::string& folder, std::string* lines, Problems& problems)
{
    std::string stem = fileStem(r.name);
    if (r.type != "BITMAP") {
        std::string file = stem + extensionFor(r.type);
        if (!writeFile(folder + "/" + file, r.data)) {
            report(problems, folder + "/" + file, "extract", "cannot be written");
            return false;
        }
        *lines += r.type + " " + r.name + " " + file + "\n";
        return true;
    }
    Picture picture;
    if (!decodeDib(r.data, &picture)) {
        report(problems, r.origin, "picture", "not a bitmap the game's loader reads");
        return false;
    }
    std::string file = stem + ".png";
    if (!writePng(picture, folder + "/" + file)) {
        report(problems, folder + "/" + file, "extract", "cannot be written");
        return false;
    }
    *lines += "BITMAP " + r.name + " " + file + "\n";
    // The PNG keeps colours but not the order of the colour table, so the table goes to its own
    // file. It is empty for a 24-bit bitmap, which then gets no PALETTE line.
    std::vector<uint32_t> palette = dibPalette(r.data);
    if (!palette.empty()) {
        std::string paletteFile = stem + ".pal";
        if (!writePalette(palette, folder + "/" + paletteFile)) {
            report(problems, folder + "/" + paletteFile, "extract", "cannot be written");
            return false;
        }
        *lines += "PALETTE " + r.name + " " + paletteFile + "\n";
    }
    return true;
}

// One well-formed manifest line; its number is kept so that a later fault can still point to it.
struct Entry {
    int line;
    std::string type, name, file;
};

// The manifest's module line and entries, every fault of form reported.
bool readManifest(const std::string& folder, std::string* module, std::vector<Entry>* entries, Problems& problems)
{
    std::string where = folder + "/" + manifestName;
    std::ifstream in(where);
    if (!in) {
        report(problems, where, "manifest", "missing: a pack folder names its files in " + std::string(manifestName));
        return false;
    }
    bool ok = true;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        std::string at = where + ":" + std::to_string(number);
        if (w.empty() || w[0][0] == '#')
            continue;
        // Only the first module line is taken. A second one has two words, so it falls to the next
        // branch and is reported as a bad line.
        if (w[0] == "module" && w.size() == 2 && module->empty()) {
            *module = w[1];
        } else if (w.size() != 3) {
            report(problems, at, "manifest line", "\"" + text + "\" is not TYPE NAME FILE");
            ok = false;
        } else if (!isResourceKey(w[0]) || !isResourceKey(w[1])) {
            report(problems, at, "resource name",
                   "\"" + w[0] + " " + w[1] + "\": types and names are upper-case letters, digits and _, or #number");
            ok = false;
        } else if (!isPlainFileName(w[2])) {
            report(problems, at, "file name", "\"" + w[2] + "\" is not a file of the pack folder itself");
            ok = false;
        } else {
            entries->push_back({number, w[0], w[1], w[2]});
        }
    }
    if (module->empty()) {
        report(problems, where, "manifest", "no \"module NAME.dll\" line");
        ok = false;
    }
    return ok;
}

// Builds the DIB for one bitmap entry. A null palette leaves the colour list empty, which makes
// encodeDib write 24 bits a pixel instead of 8.
bool readPicture(const std::string& folder, const Entry& bitmap, const Entry* palette, Resource* r, Problems& problems)
{
    Picture picture;
    std::string fault;
    if (!readPng(folder + "/" + bitmap.file, &picture, &fault)) {
        report(problems, bitmap.file, "picture", fault);
        return false;
    }
    std::vector<uint32_t> colours;
    if (palette && !readPalette(folder + "/" + palette->file, &colours, &fault)) {
        report(problems, palette->file, "palette", fault);
        return false;
    }
    if (!encodeDib(picture, colours, &r->data, &fault)) {
        // encodeDib fails only on a colour the palette lacks, so the message names the palette
        // file as well as the picture.
        report(problems, bitmap.file, "palette", fault + " (" + (palette ? palette->file : std::string()) + ")");
        return false;
    }
    return true;
}

} // namespace

// Goes on after a resource that fails, so the folder and manifest may be incomplete when this
// returns false; nothing already written is removed.
bool writeFolder(const Pack& pack, const std::string& folder, Problems& problems)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        report(problems, folder, "extract", "the folder cannot be made: " + error.message());
        return false;
    }
    // The first line starts with '#', so readManifest skips it; the module line is the one it
    // requires.
    std::string lines = "# The resources of " + pack.module +
                        ", one a line: type, name, file. Pack again with: woolblast-pack build FOLDER " + pack.module +
                        "\nmodule " + pack.module + "\n";
    bool ok = true;
    for (const Resource& r : pack.resources) {
        if (!isResourceKey(r.type) || !isResourceKey(r.name)) {
            report(problems, r.origin, "resource name", "cannot be written in a manifest; left out");
            ok = false;
            continue;
        }
        // The call stands before "&& ok" so that it still runs after an earlier resource has
        // failed.
        ok = writeResource(r, folder, &lines, problems) && ok;
    }
    std::vector<uint8_t> manifest(lines.begin(), lines.end());
    if (!writeFile(folder + "/" + manifestName, manifest)) {
        report(problems, folder + "/" + manifestName, "extract", "cannot be written");
        return false;
    }
    return ok;
}

// Expects an empty pack: with a module name already set, readManifest would report the module line
// as malformed. On false, the pack holds just the resources that could be read.
bool readFolder(const std::string& folder, Pack* pack, Problems& problems)
{
    std::vector<Entry> entries;
    bool ok = readManifest(folder, &pack->module, &entries, problems);
    // The map points into entries, which must not grow or move from here on.
    std::map<std::string, const Entry*> palettes;
    std::set<std::pair<std::string, std::string>> seen;
    for (const Entry& e : entries) {
        std::string type = e.type == "PALETTE" ? "BITMAP" : e.type;
        // Palettes are kept apart from the other entries, so BITMAP CAT and PALETTE CAT may stand
        // together, while two lines of BITMAP CAT are a fault. emplace leaves the first entry in
        // place and returns false in second for a repeat.
        if (e.type == "PALETTE" ? !palettes.emplace(e.name, &e).second : !seen.emplace(type, e.name).second) {
            report(problems, std::string(manifestName) + ":" + std::to_string(e.line), "resource name",
                   e.type + " " + e.name + " is named twice");
            ok = false;
        }
    }
    // Palette entries are passed over here because each is read along with the bitmap of its name.
    for (const Entry& e : entries) {
        if (e.type == "PALETTE")
            continue;
        std::error_code error;
        if (!std::filesystem::is_regular_file(folder + "/" + e.file, error)) {
            report(problems, e.file, "file", "missing (the manifest names it for " + e.type + " " + e.name + ")");
            ok = false;
            continue;
        }
        // The file name becomes the origin, so later checks can report a problem against the file
        // the user edits.
        Resource r{e.type, e.name, {}, e.file};
        if (e.type == "BITMAP") {
            auto palette = palettes.find(e.name);
            if (!readPicture(folder, e, palette == palettes.end() ? nullptr : palette->second, &r, problems)) {
                ok = false;
                continue;
            }
        } else if (!readFile(folder + "/" + e.file, &r.data)) {
            report(problems, e.file, "file", "cannot be read");
            ok = false;
            continue;
        }
        pack->resources.push_back(std::move(r));
    }
    // A palette with no bitmap was never opened above, so it is reported here. The set holds every
    // bitmap the manifest names, even one that failed to load, so a broken picture does not bring
    // a second complaint about its palette.
    for (const auto& [name, entry] : palettes) {
        if (!seen.contains({"BITMAP", name})) {
            report(problems, entry->file, "palette", "names BITMAP " + name + ", which the manifest does not hold");
            ok = false;
        }
    }
    return ok;
}

} // namespace pack
