/*
 * Runs the packer as a child process and reads back what it leaves behind: its output, PNG
 * pictures and the resources of a module. Output passes through files in a temporary folder that
 * lasts as long as the call, so it is copied into the result before returning. Pictures become
 * plain vectors of colours that tests can change and write out again. Most failures are not thrown
 * but show as a status of -1, empty bytes or an empty picture, which the calling test has to
 * check.
 */
#include "pack_tool.h"

#include "kernel/pe_image.h"
#include "kernel/resource_directory.h"

#include <cairo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

// POSIX leaves this declaration to the program. It hands the test's own environment on to the
// child.
extern char** environ;

namespace packtest {
namespace {

// Follows the link to the running binary, so the result does not depend on the current directory.
std::string programFolder()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

// A named key gives its own text, id 2 gives BITMAP, and another id such as 10 gives "#10".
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

} // namespace

Outcome runPack(const std::vector<std::string>& arguments)
{
    Scratch logs;
    std::string out = logs.path("out"), err = logs.path("err");
    // posix_spawn does not search PATH, so the first word is the full path.
    std::vector<std::string> words = {programFolder() + "/woolblast-pack"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, which must not change or grow until the child
    // has started. The list has to end with a null.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files, unlike pipes, take any amount of output without a reader, so the child cannot block
    // while the parent waits for it.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    Outcome outcome;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal gives -1, as does one that could not be started, so neither
        // looks like an exit code of the tool.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = readText(out);
    outcome.err = readText(err);
    return outcome;
}

Scratch::Scratch()
{
    // mkdtemp replaces the six X in place, hence the writable string. If it fails the root stays
    // empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "packtest-XXXXXX").string();
    root_ = mkdtemp(pattern.data()) ? pattern : std::string();
}

Scratch::~Scratch()
{
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    if (!root_.empty())
        std::filesystem::remove_all(root_, ignored);
}

std::string shipped(const std::string& module)
{
    return programFolder() + "/" + module;
}

Png readPng(const std::string& path)
{
    Png png;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // A file that cannot be read or decoded leaves the picture at 0x0 with no pixels.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        png.width = cairo_image_surface_get_width(s);
        png.height = cairo_image_surface_get_height(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < png.height; ++y) {
            // Rows are found by the stride, which may be larger than the width times four. The
            // mask below drops the alpha byte.
            const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
            for (int x = 0; x < png.width; ++x)
                png.pixels.push_back(row[x] & 0xFFFFFF);
        }
    }
    cairo_surface_destroy(s);
    return png;
}

void writePng(const Png& png, const std::string& path)
{
    // RGB24 ignores the top byte of each pixel, so a written picture carries no transparency.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, png.width, png.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < png.height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < png.width; ++x)
            row[x] = png.pixels[size_t(y) * png.width + x];
    }
    // Cairo has to be told that the pixels were changed behind its back before it reads them
    // again.
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void writeText(const std::string& path, const std::string& text)
{
    writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string readText(const std::string& path)
{
    std::vector<uint8_t> bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::map<std::string, std::vector<uint8_t>> moduleResources(const std::string& path)
{
    std::map<std::string, std::vector<uint8_t>> found;
    std::vector<uint8_t> file = readBytes(path);
    // A file that does not map as a module gives an empty map.
    wb::PeImage image;
    if (!wb::mapPeImage(file.data(), file.size(), &image))
        return found;
    std::vector<wb::ResourceItem> items;
    if (wb::listResources(image, &items)) {
        // The bytes are copied into the map here, before the image is unmapped.
        for (const wb::ResourceItem& item : items)
            found[keyText(item.type) + " " + keyText(item.name)] = {item.data, item.data + item.size};
    }
    wb::unmapPeImage(&image);
    return found;
}

} // namespace packtest
