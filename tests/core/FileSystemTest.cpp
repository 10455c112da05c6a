/*
 * Checks the file helpers. EnsureFolderChain creates the folders of a path below a base. The
 * whole-file read, write and append calls keep bytes unchanged and tell a missing file apart from
 * one that cannot be read.
 */
#include "FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::wstring Sep()
{
    return std::wstring(1, kPathSeparator);
}

TEST(FolderRoutine, CreatesEveryMissingLevelInOrder)
{
    const CTempFolder temp("folders");
    const std::wstring base = temp.Path().wstring();
    // The relative part starts and ends with a separator, so every level in it is a folder.
    const std::wstring relative = Sep() + L"Orvane" + Sep() + L"Lumora Lighting Control" + Sep();
    EnsureFolderChain(base, relative);
    EXPECT_TRUE(fs::is_directory(temp.Path() / "Orvane" / "Lumora Lighting Control"));
    // A second run finds everything in place and changes nothing.
    EnsureFolderChain(base, relative);
    EXPECT_TRUE(fs::is_empty(temp.Path() / "Orvane" / "Lumora Lighting Control"));
}

TEST(FolderRoutine, FilePathCreatesOnlyItsFolderUntilTheFolderExists)
{
    // The log's use: base and relative path of a file, without a separator between them.
    const CTempFolder temp("folders");
    // Here the last part is a file name. The first call makes only LOG, and the file itself
    // appears only on a call that finds its folder already there.
    const std::wstring base = temp.Path().wstring() + Sep();
    const std::wstring relative = L"LOG" + Sep() + L"trace.log";
    EnsureFolderChain(base, relative);
    EXPECT_TRUE(fs::is_directory(temp.Path() / "LOG"));
    EXPECT_FALSE(fs::exists(temp.Path() / "LOG" / "trace.log"));
    // With the folder there, opening the path succeeds and leaves an empty file.
    EnsureFolderChain(base, relative);
    EXPECT_TRUE(fs::is_regular_file(temp.Path() / "LOG" / "trace.log"));
    EXPECT_EQ(fs::file_size(temp.Path() / "LOG" / "trace.log"), 0u);
}

TEST(FolderRoutine, AFileInTheWayIsLeftAlone)
{
    const CTempFolder temp("folders");
    {
        // The stream is closed at the end of the statement, before the routine runs, so a regular
        // file named Orvane blocks the chain.
        std::ofstream(temp.Path() / "Orvane") << "x";
    }
    EnsureFolderChain(temp.Path().wstring(), Sep() + L"Orvane" + Sep() + L"Sub" + Sep());
    EXPECT_TRUE(fs::is_regular_file(temp.Path() / "Orvane"));
}

TEST(FileSystem, WholeFileReadTellsMissingFromUnreadable)
{
    const CTempFolder temp("files");
    std::string bytes = "old";
    EXPECT_EQ(ReadWholeFile(temp.File("none"), bytes), FileReadResult::NotFound);
    EXPECT_EQ(ReadWholeFile((temp.Path() / "nofolder" / "none").wstring(), bytes),
              FileReadResult::NotFound);
    // A folder exists but cannot be read as a file, so this is Failed rather than NotFound.
    EXPECT_EQ(ReadWholeFile(temp.Path().wstring(), bytes), FileReadResult::Failed);

    // Holds a NUL, a CRLF and a high byte, so any text-mode translation or C-string handling would
    // change the bytes read back.
    const std::string content("a\0b\r\n\xFF", 6);
    ASSERT_TRUE(WriteWholeFile(temp.File("f"), content));
    ASSERT_EQ(ReadWholeFile(temp.File("f"), bytes), FileReadResult::Read);
    EXPECT_EQ(bytes, content);
    ASSERT_TRUE(AppendToFile(temp.File("f"), "z"));
    ASSERT_EQ(ReadWholeFile(temp.File("f"), bytes), FileReadResult::Read);
    EXPECT_EQ(bytes, content + "z");
    // Writing does not create missing folders.
    EXPECT_FALSE(WriteWholeFile((temp.Path() / "nofolder" / "f").wstring(), content));
    EXPECT_FALSE(fs::exists(temp.Path() / "nofolder"));
}

}  // namespace
