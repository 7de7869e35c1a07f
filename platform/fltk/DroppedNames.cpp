/*
 * Turns dropped text into local paths, or into an empty list that tells the caller to take the
 * text as text. Each line that is neither blank nor a comment has its scheme and host checked and
 * stripped, then its path percent-decoded. Either step can refuse, and one refusal discards the
 * names already gathered.
 */
#include "platform/fltk/DroppedNames.h"

#include <optional>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// %XX as its byte; a '%' without two hex digits, or a NUL, names no file.
std::optional<std::string> Decoded(std::string_view encoded)
{
    std::string name;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            name += encoded[i];
            continue;
        }
        // Both digits must lie within the text, so a trailing "%4" fails; "%41" gives 4 * 16 + 1 =
        // 65, 'A'.
        int high = i + 2 < encoded.size() ? HexValue(encoded[i + 1]) : -1;
        int low = high >= 0 ? HexValue(encoded[i + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0))
            return std::nullopt;
        name += char(high * 16 + low);
        i += 2;
    }
    return name;
}

// file:///path, file://localhost/path, or file:/path as some older
// desktops write it.
std::optional<std::string> LocalFileOf(std::string_view uri)
{
    constexpr std::string_view Scheme = "file:";
    if (uri.substr(0, Scheme.size()) != Scheme)
        return std::nullopt;
    std::string_view rest = uri.substr(Scheme.size());
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        size_t slash = rest.find('/');
        std::string_view host = rest.substr(0, slash);
        // Without a slash after the host there is no path. The slash itself is kept, so
        // "//localhost/a" leaves "/a".
        if (slash == rest.npos || (!host.empty() && host != "localhost"))
            return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest[0] != '/')
        return std::nullopt;
    return Decoded(rest);
}

}  // namespace

std::vector<std::string> DroppedFileNames(std::string_view text)
{
    std::vector<std::string> names;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == text.npos ? std::string_view() : text.substr(end + 1);
        // Lines may end in CR LF; a CR left on would become part of the file name.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#')  // a comment of text/uri-list
            continue;
        std::optional<std::string> name = LocalFileOf(line);
        if (!name)
            return {};
        names.push_back(*name);
    }
    return names;
}
