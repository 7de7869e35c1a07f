// What the page and its service worker (the site's, if it has one) both
// know: which answer for a data file is no file, how the worker's kept copy
// of one is marked, and how a new version is asked to take over.
'use strict';

// The first bytes that tell a web page from data.
const WebPageStartBytes = 256;

// A web page where a file was asked for: a host's own page for every
// address it lacks, a login page. It is no data file.
function isWebPage(contentType, start) {
  if (/^\s*text\/html\s*(;|$)/i.test(contentType ?? ''))
    return true;
  const text = new TextDecoder().decode(start.subarray(0, WebPageStartBytes));
  return /^\uFEFF?\s*<(!doctype\s+html|html[\s>])/i.test(text);
}

// Marks the worker's kept copy of a data file, answered where the server
// gave none in time.
const KeptCopyHeader = 'X-Kept-Copy';

// Asks the worker of a new version, which waits for the next start, to
// take over now.
const TakeOverMessage = 'take over';
