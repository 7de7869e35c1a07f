// The reader on real files, each in a folder of the test's own: through
// ReadSourceFile where the file's path is given, and through a copy of a
// probe program placed beside its file where the program finds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/SourceData.h"
#include "platform/Forms.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/input/ReadReport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ShopTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextEncodings.h"

#ifdef _WIN32
#include "platform/win32/WinApi.h"
#else
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

const char* const Caption = "Ошибка в исходных данных";
const char* const NotFound = "Файл с исходными данными не найден";
const char* const NoAccess = "Нет доступа к файлу с исходными данными";

// What stands where the reader looks for its data.
enum TSource {
    sFile,           // a file with the case's bytes
    sNone,
    sFolder,
    sFifo,           // without a writer: opening it the usual way waits forever
    sLinkToDevZero,  // endless zero bytes
    sLinkToFile,     // a symbolic link to a file with the case's bytes
    sUnreadable,     // a regular file whose reading fails
    sHeld,           // a file with the case's bytes, held open by another without sharing
};

struct FileCase {
    const char* name;
    TSource source;
    std::string bytes;
    bool result;
    MachineLines stored;
    const char* message;  // or nullptr
};

std::ostream& operator<<(std::ostream& os, const FileCase& c) { return os << c.name; }

const FileCase kFileCases[] = {
    {"WorkedExample", sFile, "; shop\r\n3 2 4\r\n\r\n2 5 1 ; second\r\n", true, {{3, 2, 4}, {2, 5, 1}},
     nullptr},
    {"DataAfterTheFirstChunk", sFile, std::string(100000, '\n') + "6 7\n", true, {{6, 7}}, nullptr},
    {"LineAcrossChunks", sFile,
     std::string("4") + std::string(200000, '\t') + "5 ;" + std::string(100000, '6') + "\n3", true,
     {{4, 5}, {3}}, nullptr},
    {"MissingFile", sNone, "", false, {}, NotFound},
    {"FolderInsteadOfFile", sFolder, "", false, {}, NotFound},
#ifdef _WIN32
    {"HeldByAnotherProgram", sHeld, "3 2 4\n", false, {}, NoAccess},
#else
    {"FifoWithoutWriter", sFifo, "", false, {}, NotFound},
    {"LinkToDevZero", sLinkToDevZero, "", false, {}, NotFound},
    {"LinkToAFile", sLinkToFile, "5 6\n", true, {{5, 6}}, nullptr},
    {"ReadFails", sUnreadable, "", false, {}, NoAccess},
#endif
    {"TooManyParts", sFile, "4\n1 2 3 4 5 6 7 8 9 10 11\n", false, {{4}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
     "Слишком много деталей"},
    {"TooManyMachines", sFile, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", false,
     {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}}, "Слишком много станков"},
    {"BadTime", sFile, "-3 4\n", false, {{-3, 4}}, "Недопустимое время обработки"},
    {"Utf8Mark", sFile, Utf8Mark + "3 2 4\n2 5 1\n", true, {{3, 2, 4}, {2, 5, 1}}, nullptr},
    {"Utf16Le", sFile, Utf16LeMark + Utf16Le(u"3 2 4\r\n2 5 1 ; второй станок\r\n"), true,
     {{3, 2, 4}, {2, 5, 1}}, nullptr},
    {"Utf16Be", sFile, Utf16BeMark + Utf16Be(u"3 2 4\r\n2 5 1 ; второй станок\r\n"), true,
     {{3, 2, 4}, {2, 5, 1}}, nullptr},
    {"Utf32Le", sFile, Utf32LeMark + Utf32Le(U"3\t2\t4\r\n2\t5\t1\r\n"), true, {{3, 2, 4}, {2, 5, 1}},
     nullptr},
    // Line ends and marks decided on the whole file, chunk after chunk.
    {"MacLineEndsAcrossChunks", sFile, "; shop\r" + std::string(100000, '\r') + "3\t2\t4\r2\t5\t1", true,
     {{3, 2, 4}, {2, 5, 1}}, nullptr},
    {"LineFeedAfterTheFirstChunk", sFile, "5 6\r7 8" + std::string(100000, ' ') + "\n", true, {{5, 67, 8}},
     nullptr},
    {"Utf16MacLineEnds", sFile, Utf16LeMark + Utf16Le(u"3\t2\t4\r2\t5\t1\r"), true, {{3, 2, 4}, {2, 5, 1}},
     nullptr},
    {"FilesJoined", sFile, Utf8Mark + "3 2 4\r\n" + Utf8Mark + "2 5 1\r\n", true, {{3, 2, 4}, {2, 5, 1}},
     nullptr},
    {"Utf16WithoutMarkRussianFirstLine", sFile, Utf16Le(u"; Время обработки\r\n3 2 4\r\n2 5 1\r\n"), true,
     {{3, 2, 4}, {2, 5, 1}}, nullptr},
    {"StrayNulsAtLineEnds", sFile, std::string("3 2 4\0\r\n2 5 1\0\r\n", 16), true, {{3, 2, 4}, {2, 5, 1}},
     nullptr},
};

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Puts the source in place; sHeld is held by the test itself.
void PlaceSource(const fs::path& path, const FileCase& c)
{
    switch (c.source) {
    case sFile:
    case sHeld:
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
    case sUnreadable:
        // The reading process's own memory, unmapped at the file's start.
        fs::create_symlink("/proc/self/mem", path);
        break;
#endif
    default:
        FAIL() << "not on this system";
    }
}

std::string ExpectedRead(bool result, const MachineLines& stored, const char* message)
{
    std::vector<TShownMessage> boxes;
    if (message != nullptr)
        boxes.push_back({message, Caption, MB_OK | MB_ICONWARNING});
    LoadTable(stored);
    return DescribeRead(result, boxes);
}

class ReadSourceFileTest : public testing::TestWithParam<FileCase> {
protected:
    void SetUp() override { HeadlessBackend() = THeadlessBackend(); }

    TempFolder folder_;
};

TEST_P(ReadSourceFileTest, ReadsOrShowsWhyNot)
{
    const FileCase& c = GetParam();
    fs::path name = folder_.Path() / Utf8Path("Исходные данные.txt");
    PlaceSource(name, c);
#ifdef _WIN32
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.source == sHeld) {
        held = CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
#endif

    bool result = ReadSourceFile(Utf8Of(name));
    std::string read = DescribeRead(result, HeadlessBackend().Messages);

    EXPECT_EQ(read, ExpectedRead(c.result, c.stored, c.message));
#ifdef _WIN32
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);
#endif
}

INSTANTIATE_TEST_SUITE_P(Source, ReadSourceFileTest, testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the program lies: the data file is the one beside it, whatever the
// current folder, with its extension replaced.
struct ExeCase {
    const char* name;
    const char* folder;   // UTF-8
    const char* exeName;  // Windows runs only what ends in .exe or another extension
};

std::ostream& operator<<(std::ostream& os, const ExeCase& c) { return os << c.name; }

#ifdef _WIN32
const char* const Plain = "Quorindel.exe";
#else
const char* const Plain = "Quorindel";
#endif

const ExeCase kExeCases[] = {
    // The extension is only looked for after the last separator.
    {"DottedFolder", "my.tools", Plain},
    {"ReplacesTheExtension", "my.tools", "Quorindel.bin"},
    {"FolderWithSpacesAndCyrillic", "Мои данные 2", Plain},
};

class ReadSourceDataTest : public testing::TestWithParam<ExeCase> {
protected:
    TempFolder root_;
};

TEST_P(ReadSourceDataTest, ReadsTheFileBesideTheProgram)
{
    const ExeCase& c = GetParam();
    fs::path folder = root_.Path() / Utf8Path(c.folder);
    fs::create_directory(folder);
    fs::path exe = folder / c.exeName;
    fs::copy_file(Utf8Path(READ_PROBE), exe);
    fs::permissions(exe, fs::perms::owner_all);
    WriteFile(folder / "Quorindel.txt", "3 2 4\n2 5 1\n");
    // Decoys: the name of the folder with .txt, and a file with the probe's own name.
    WriteFile(root_.Path() / Utf8Path(std::string(c.folder) + ".txt"), "9\n");
    WriteFile(folder / "read_probe.txt", "8\n");

    EXPECT_EQ(RunProgram(exe, PROGRAM_LAUNCHER), ExpectedRead(true, {{3, 2, 4}, {2, 5, 1}}, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Source, ReadSourceDataTest, testing::ValuesIn(kExeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
