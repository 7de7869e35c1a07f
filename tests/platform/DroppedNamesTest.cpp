// The files an X11 drop names, as file managers write them, and text that
// names none and so is the data dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fltk/DroppedNames.h"

namespace {

TEST(DroppedFileNamesTest, TakesLocalFileUrisAndNothingElse)
{
    using Names = std::vector<std::string>;
    const struct {
        const char* text;
        Names names;
    } cases[] = {
        {"file:///tmp/a.txt\r\n", {"/tmp/a.txt"}},
        {"file:///tmp/a.txt", {"/tmp/a.txt"}},
        {"file:///home/u/%D0%94%D0%B0%D0%BD%D0%BD%D1%8B%D0%B5%20(1)%2C%27.txt\n", {"/home/u/Данные (1),'.txt"}},
        {"file://localhost/tmp/a.txt\r\n", {"/tmp/a.txt"}},
        {"file:/tmp/a.txt\n", {"/tmp/a.txt"}},
        {"# from a file manager\r\nfile:///tmp/a.txt\r\nfile:///tmp/b%41.txt\r\n\r\n", {"/tmp/a.txt", "/tmp/bA.txt"}},
        {"file:///tmp/100%25.txt\n", {"/tmp/100%.txt"}},
        // Text, which is the data dropped.
        {"3 2 4\n2 5 1\n", {}},
        {"file:///tmp/a.txt\n3 2 4\n", {}},
        {"", {}},
        {"http://example.com/a.txt\n", {}},
        {"file://server/share/a.txt\n", {}},
        {"file://", {}},
        {"file:relative.txt", {}},
        {"file:///tmp/bad%2", {}},
        {"file:///tmp/bad%zz.txt", {}},
        {"file:///tmp/nul%00.txt", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DroppedFileNames(c.text), c.names) << c.text;
}

}  // namespace
