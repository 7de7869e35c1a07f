// What the page's script (Page.js) and the program's side of it agree on.
// page-constants writes these into the script as the page is built.
#pragma once

// What the page's next event is.
enum TPageEvent { peResize = 1, peData = 2 };

// What became of opening a file the page has no number for.
constexpr int PageFileNotFound = -1;  // 404, 410, a web page answered in its place
constexpr int PageFileNoAccess = -2;  // any other failure
