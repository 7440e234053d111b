// Loading modules: where a name is looked for, what the handle is, and the
// reference count behind LoadLibraryA and FreeLibrary.
#include "kernel_helpers.h"

#include "faults.h"
#include "program/data_folders.h"
#include "kernel/modules.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>

using namespace kerneltest;

namespace {

// Plants copies of one module so that the path found tells which folder was searched. The
// fixture's name exists beside the program, in the current folder and in the given one;
// "GivenOnly.dll" is in the last two, and "CwdOnly.dll" in the current folder alone. A test has to
// enter `current` and set the given folder itself; SetUp does neither.
class ModuleSearch : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A module planted in the current folder under every name looked for.
        for (const char* name : {fixtureName, "CwdOnly.dll", "GivenOnly.dll"})
            std::filesystem::copy_file(fixturePath(), current.file(name));
        // The fixture beside the program has a namesake in the given folder.
        std::filesystem::copy_file(fixturePath(), given.file(fixtureName));
        std::filesystem::copy_file(fixturePath(), given.file("GivenOnly.dll"));
        std::filesystem::create_directory(current.file("sub"));
        std::filesystem::copy_file(fixturePath(), current.file("sub/Nested.dll"));
    }
    // The data folder set by a test outlives it, so it is cleared here; otherwise later tests
    // would search a folder that has been removed.
    void TearDown() override { wb::setDataFolder(nullptr); }

    ScratchFolder current;
    ScratchFolder given;
};

} // namespace

TEST(DataFolders, GivenFolderThenBesideThenShareThenConfigured)
{
    // The configured folder depends on the build, so it is taken from the end of the list instead
    // of being written out.
    const std::string configured = wb::dataFolders("").back();
    EXPECT_EQ(wb::dataFolders("/opt/wb/bin"),
              (std::vector<std::string>{"/opt/wb/bin", "/opt/wb/bin/" WB_DATA_FROM_PROGRAM, configured}));
    wb::setDataFolder("/art");
    // A given folder goes in front and the rest keep their order.
    EXPECT_EQ(wb::dataFolders("/opt/wb/bin"),
              (std::vector<std::string>{"/art", "/opt/wb/bin", "/opt/wb/bin/" WB_DATA_FROM_PROGRAM, configured}));
    wb::setDataFolder(nullptr);
    // With no program folder, both entries built from it drop out and the configured one remains.
    EXPECT_EQ(wb::dataFolders(""), std::vector<std::string>{configured});
    // Checks that the path ends in "/woolblast", which is 10 characters long: in
    // "/usr/share/woolblast", of length 20, it is found at 20 - 10 = 10.
    EXPECT_EQ(configured.rfind("/woolblast"), configured.size() - 10);
}

TEST_F(ModuleSearch, GivenFolderFirstAndNeverTheCurrentFolder)
{
    // From here on the planted copies are in the current folder, so a search that fell back to it
    // would find them and fail the checks below.
    CurrentFolder inside(current.path());
    EXPECT_EQ(wb::locateModule(fixtureName), fixturePath());
    EXPECT_EQ(wb::locateModule("CwdOnly.dll"), "");
    // No folder is given yet, so the copy in the current folder is the one that could be found by
    // mistake.
    EXPECT_EQ(wb::locateModule("GivenOnly.dll"), "");
    wb::setDataFolder(given.path().c_str());
    // The same name now resolves to the given folder's copy, ahead of the one beside the program.
    EXPECT_EQ(wb::locateModule(fixtureName), given.file(fixtureName));
    EXPECT_EQ(wb::locateModule("GivenOnly.dll"), given.file("GivenOnly.dll"));
    EXPECT_EQ(wb::locateModule("CwdOnly.dll"), "");
    // A name with a folder is only ever that file.
    EXPECT_EQ(wb::locateModule("sub/Nested.dll"), "sub/Nested.dll");
    // Even "./" counts as naming a folder: the current folder's copy is taken although the given
    // folder has one of the same name, and the name comes back as it was passed.
    EXPECT_EQ(wb::locateModule("./GivenOnly.dll"), "./GivenOnly.dll");
    // The file exists in both folders but not under "sub", so falling back to a search by the bare
    // name would wrongly find it.
    EXPECT_EQ(wb::locateModule("sub/GivenOnly.dll"), "");
    // A folder of the module's name is no module.
    std::filesystem::create_directory(given.file("Folder.dll"));
    EXPECT_EQ(wb::locateModule("Folder.dll"), "");
}

TEST_F(ModuleSearch, LoadLibraryReportsWhereItFoundTheModule)
{
    CurrentFolder inside(current.path());
    // Loaded before the folder is given; afterwards the same name would lead to the namesake
    // there.
    HMODULE beside = LoadLibraryA(fixtureName);
    wb::setDataFolder(given.path().c_str());
    HMODULE inGiven = LoadLibraryA("GivenOnly.dll");
    HMODULE named = LoadLibraryA("./KernelFixture.dll");
    ASSERT_TRUE(beside && inGiven && named);
    // Both sides are compared with links resolved, because the module's path is reported in that
    // form.
    EXPECT_EQ(moduleFile(beside), canonical(fixturePath()));
    EXPECT_EQ(moduleFile(inGiven), canonical(given.file("GivenOnly.dll")));
    EXPECT_EQ(moduleFile(named), canonical(current.file(fixtureName)));
    // The two files have the same name and the same bytes but lie in different folders, so they
    // must count as two modules. Matching loaded modules by bare name would return the first one
    // again.
    EXPECT_NE(named, beside);
    for (HMODULE module : {beside, inGiven, named})
        EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(LoadLibraryA("CwdOnly.dll"), nullptr) << "a module planted in the current folder";

    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("Nowhere.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

TEST(Modules, ExecutableIsItsOwnElfImage)
{
    HMODULE self = GetModuleHandleA(nullptr);
    ASSERT_NE(self, nullptr);
    // The program's handle points at an ELF header, not at "MZ". The literal is split because a
    // hex escape takes in every hex digit after it, and the E would otherwise become part of
    // "\x7f".
    EXPECT_EQ(std::memcmp(self,
                          "\x7f"
                          "ELF",
                          4),
              0);
    // The address of a function of this program lies inside that image.
    auto here = reinterpret_cast<uintptr_t>(&moduleFile);
    EXPECT_GT(here, reinterpret_cast<uintptr_t>(self));
    EXPECT_EQ(moduleFile(nullptr), canonical("/proc/self/exe"));
    EXPECT_EQ(moduleFile(self), canonical("/proc/self/exe"));
    // Freeing the program's own handle succeeds but unloads nothing: the next lookup still returns
    // the same address.
    EXPECT_TRUE(FreeLibrary(self));
    EXPECT_EQ(GetModuleHandleA(nullptr), self);
}

TEST(Modules, InjectedFaultsFailTheCalls)
{
    // Each fault is set for one call, and the repeated load and find show that the same request
    // works once it is spent. The module and the resource have to be obtained this way before the
    // calls that need them can be tested.
    wb::injectFault("LoadLibraryA", 0, 1);
    EXPECT_EQ(LoadLibraryA(fixtureName), nullptr);
    HMODULE module = LoadLibraryA(fixtureName);
    ASSERT_NE(module, nullptr);
    wb::injectFault("FindResourceA", 0, 1);
    EXPECT_EQ(FindResourceA(module, "HELLO", "WAV"), nullptr);
    HRSRC found = FindResourceA(module, "HELLO", "WAV");
    ASSERT_NE(found, nullptr);
    wb::injectFault("LoadResource", 0, 1);
    EXPECT_EQ(LoadResource(module, found), nullptr);
    wb::injectFault("SizeofResource", 0, 1);
    // Zero is how SizeofResource reports failure; the true size, 5, is checked after the faults
    // are cleared.
    EXPECT_EQ(SizeofResource(module, found), 0u);
    wb::injectFault("GetModuleHandleA", 0, 1);
    EXPECT_EQ(GetModuleHandleA(nullptr), nullptr);
    wb::clearFaults();
    EXPECT_EQ(SizeofResource(module, found), 5u);
    EXPECT_TRUE(FreeLibrary(module));
}
