// The files a drop names. A file manager gives them as text: one file URI
// a line (text/uri-list, or plain text of the same lines), each name's
// bytes percent-encoded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The local file names, in order; none when the text is anything else
// (then the text is what was dropped), or names a file of another host.
std::vector<std::string> DroppedFileNames(std::string_view text);
