// The reader on real files: a copy of a probe program placed beside its
// source file reads it and prints what it stored and showed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Forms.h"
#include "tests/input/ReadReport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ShopTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextEncodings.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

const char* const Caption = "Ошибка в исходных данных";
const char* const NotFound = "Файл с исходными данными не найден";

// What stands where the program looks for its data.
enum TSource {
    sFile,           // a file with the case's bytes
    sNone,
    sFolder,
    sFifo,           // without a writer: opening it the usual way waits forever
    sLinkToDevZero,  // endless zero bytes
    sLinkToFile,     // a symbolic link to a file with the case's bytes
};

struct FileCase {
    const char* name;
    const char* folder;   // UTF-8
    const char* exeName;  // Windows runs only what ends in .exe or another extension
    TSource source;
    std::string bytes;
    bool result;
    MachineLines stored;
    const char* message;  // or nullptr
};

std::ostream& operator<<(std::ostream& os, const FileCase& c) { return os << c.name; }

#ifdef _WIN32
const char* const Plain = "Quorindel.exe";
#else
const char* const Plain = "Quorindel";
#endif

const FileCase kCases[] = {
    // A dotted folder: the extension is only looked for after the last separator.
    {"ReadsTheFileBesideItself", "my.tools", Plain, sFile, "; shop\r\n3 2 4\r\n\r\n2 5 1 ; second\r\n",
     true, {{3, 2, 4}, {2, 5, 1}}, nullptr},
    {"ReplacesTheExtension", "my.tools", "Quorindel.bin", sFile, "7\n", true, {{7}}, nullptr},
    {"FolderWithSpacesAndCyrillic", "Мои данные 2", Plain, sFile, "3 2 4\n2 5 1\n", true,
     {{3, 2, 4}, {2, 5, 1}}, nullptr},
    {"DataAfterTheFirstChunk", "my.tools", Plain, sFile, std::string(100000, '\n') + "6 7\n", true,
     {{6, 7}}, nullptr},
    {"MissingFile", "my.tools", Plain, sNone, "", false, {}, NotFound},
    {"FolderInsteadOfFile", "my.tools", Plain, sFolder, "", false, {}, NotFound},
#ifndef _WIN32
    {"FifoWithoutWriter", "my.tools", Plain, sFifo, "", false, {}, NotFound},
    {"LinkToDevZero", "my.tools", Plain, sLinkToDevZero, "", false, {}, NotFound},
    {"LinkToAFile", "my.tools", Plain, sLinkToFile, "5 6\n", true, {{5, 6}}, nullptr},
#endif
    {"TooManyParts", "my.tools", Plain, sFile, "4\n1 2 3 4 5 6 7 8 9 10 11\n", false,
     {{4}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, "Слишком много деталей"},
    {"TooManyMachines", "my.tools", Plain, sFile, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", false,
     {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}}, "Слишком много станков"},
    {"BadTime", "my.tools", Plain, sFile, "-3 4\n", false, {{-3, 4}}, "Недопустимое время обработки"},
    {"Utf8Mark", "my.tools", Plain, sFile, Utf8Mark + "3 2 4\n2 5 1\n", true, {{3, 2, 4}, {2, 5, 1}},
     nullptr},
    {"Utf16Le", "my.tools", Plain, sFile, Utf16LeMark + Utf16Le(u"3 2 4\r\n2 5 1 ; второй станок\r\n"), true,
     {{3, 2, 4}, {2, 5, 1}}, nullptr},
    {"Utf16Be", "my.tools", Plain, sFile, Utf16BeMark + Utf16Be(u"3 2 4\r\n2 5 1 ; второй станок\r\n"), true,
     {{3, 2, 4}, {2, 5, 1}}, nullptr},
};

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

void PlaceSource(const fs::path& path, const FileCase& c)
{
    switch (c.source) {
    case sFile:
        WriteFile(path, c.bytes);
        break;
    case sNone:
        break;
    case sFolder:
        fs::create_directory(path);
        break;
#ifndef _WIN32
    case sFifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
    case sLinkToDevZero:
        fs::create_symlink("/dev/zero", path);
        break;
    case sLinkToFile:
        WriteFile(path.parent_path() / "elsewhere.dat", c.bytes);
        fs::create_symlink(path.parent_path() / "elsewhere.dat", path);
        break;
#endif
    default:
        FAIL() << "not on this system";
    }
}

class ReadSourceFileTest : public testing::TestWithParam<FileCase> {
protected:
    TempFolder root_;
};

TEST_P(ReadSourceFileTest, ReadsOrShowsWhyNot)
{
    const FileCase& c = GetParam();
    fs::path folder = root_.Path() / Utf8Path(c.folder);
    fs::create_directory(folder);
    fs::path exe = folder / c.exeName;
    fs::copy_file(READ_PROBE, exe);
    fs::permissions(exe, fs::perms::owner_all);
    PlaceSource(folder / "Quorindel.txt", c);
    // Decoys: the name of the folder with .txt, and a file with the probe's own name.
    WriteFile(root_.Path() / Utf8Path(std::string(c.folder) + ".txt"), "9\n");
    WriteFile(folder / "read_probe.txt", "8\n");

    std::vector<TShownMessage> boxes;
    if (c.message != nullptr)
        boxes.push_back({c.message, Caption, MB_OK | MB_ICONWARNING});
    LoadTable(c.stored);

    EXPECT_EQ(RunProgram(exe), DescribeRead(c.result, boxes));
}

INSTANTIATE_TEST_SUITE_P(Source, ReadSourceFileTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
