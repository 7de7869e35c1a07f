// The reader on real files: a copy of a probe program placed beside its
// source file reads it and prints what it stored and showed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Forms.h"
#include "tests/input/ReadReport.h"
#include "tests/support/ShopTable.h"

namespace fs = std::filesystem;

namespace {

const char* const Caption = "Ошибка в исходных данных";

struct FileCase {
    const char* name;
    const char* exeName;
    std::optional<std::string> file;  // the bytes of <exe without extension>.txt
    bool fileIsFolder;
    bool result;
    MachineLines stored;
    const char* message;  // or nullptr
};

std::ostream& operator<<(std::ostream& os, const FileCase& c) { return os << c.name; }

const FileCase kCases[] = {
    {"ReadsTheFileBesideItself", "Quorindel", "; shop\r\n3 2 4\r\n\r\n2 5 1 ; second\r\n", false, true,
     {{3, 2, 4}, {2, 5, 1}}, nullptr},
    {"ReplacesTheExtension", "Quorindel.bin", "7\n", false, true, {{7}}, nullptr},
    {"DataAfterTheFirstChunk", "Quorindel", std::string(100000, '\n') + "6 7\n", false, true, {{6, 7}},
     nullptr},
    {"MissingFile", "Quorindel", std::nullopt, false, false, {}, "Файл с исходными данными не найден"},
    {"FolderInsteadOfFile", "Quorindel", std::nullopt, true, false, {}, "Файл с исходными данными не найден"},
    {"TooManyParts", "Quorindel", "4\n1 2 3 4 5 6 7 8 9 10 11\n", false, false,
     {{4}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, "Слишком много деталей"},
    {"TooManyMachines", "Quorindel", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", false, false,
     {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}}, "Слишком много станков"},
    {"BadTime", "Quorindel", "-3 4\n", false, false, {{-3, 4}}, "Недопустимое время обработки"},
};

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Runs a program and returns what it printed, or why it failed.
std::string RunProgram(const fs::path& program)
{
    std::string output;
    std::string command = "'";
    command += program.string();
    command += "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "cannot start " + program.string();
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, count);
    int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        output += "\nexit status " + std::to_string(status);
    return output;
}

class ReadSourceFileTest : public testing::TestWithParam<FileCase> {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::path(testing::TempDir()) / "quorindel-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_P(ReadSourceFileTest, ReadsOrShowsWhyNot)
{
    const FileCase& c = GetParam();
    // A dotted folder: the extension is only looked for after the last "/".
    fs::path folder = root_ / "my.tools";
    fs::create_directory(folder);
    fs::path exe = folder / c.exeName;
    fs::copy_file(READ_PROBE, exe);
    fs::permissions(exe, fs::perms::owner_all);
    fs::path source = folder / "Quorindel.txt";
    if (c.file)
        WriteFile(source, *c.file);
    if (c.fileIsFolder)
        fs::create_directory(source);
    WriteFile(root_ / "my.txt", "9\n");

    std::vector<TShownMessage> boxes;
    if (c.message != nullptr)
        boxes.push_back({c.message, Caption, MB_OK | MB_ICONWARNING});
    LoadTable(c.stored);

    EXPECT_EQ(RunProgram(exe), DescribeRead(c.result, boxes));
}

INSTANTIATE_TEST_SUITE_P(Source, ReadSourceFileTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
