#include "input/SourceData.h"

#include <algorithm>

#include "input/SourceDecoder.h"
#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "shop/Shop.h"

namespace {

// UTF-8: the 8-bit text encoding of this platform.
const char* const NoNumber = "В данных нет ни одного числа";
const char* const NotText = "Это не текстовый файл";
const char* const IsFolder = "Это папка, а не файл";

const char* MessageOf(TSourceError error)
{
    switch (error) {
    case seTooManyParts:
        return "Слишком много деталей";
    case seTooManyMachines:
        return "Слишком много станков";
    case seBadTime:
        return "Недопустимое время обработки";
    case seNone:
        break;
    }
    return "";
}

void ShowDataError(const char* text)
{
    Application->MessageBox(text, DataErrorCaption, MB_OK | MB_ICONWARNING);
}

// The first bytes of data and how they were decoded: enough to tell text
// from other data.
struct TDataStart {
    std::string Bytes;
    TSourceEncoding Encoding = enUndecided;
};

// A control character that text never holds; NUL aside, which programs
// writing C strings leave in text files, and the tab, line ends, vertical
// tab, form feed and Ctrl-Z the format knows.
bool IsBinaryControl(char c)
{
    unsigned char code = static_cast<unsigned char>(c);
    return (code >= 0x01 && code <= 0x08) || (code >= 0x0E && code <= 0x1F && code != 0x1A);
}

// 8-bit data whose first bytes hold such a character: every picture,
// program and office file starts so. UTF-16 and UTF-32 are text, by their
// mark or their zero bytes.
bool IsBinary(const TDataStart& start)
{
    std::string_view first = std::string_view(start.Bytes).substr(0, DecisionBytes);
    return start.Encoding == enBytes && std::any_of(first.begin(), first.end(), IsBinaryControl);
}

void Replace(const TSourceTable& table)
{
    ReleaseSchedule();
    ResetShop();
    LoadSourceTable(table);
}

// Why data given while a chart shows, scanned whole, is refused; null
// when it is not.
const char* RefusalOf(const TSourceScan& scan, const TDataStart& start)
{
    if (IsBinary(start))
        return NotText;
    if (scan.Error != seNone)
        return MessageOf(scan.Error);
    if (scan.Table.Lines == 0)
        return NoNumber;
    return nullptr;
}

bool ReplaceGiven(const TSourceScan& scan, const TDataStart& start)
{
    if (const char* refusal = RefusalOf(scan, start)) {
        ShowDataError(refusal);
        return false;
    }
    Replace(scan.Table);
    return true;
}

// fsOpened once the file is scanned; a read that fails on the way leaves
// no table, rather than a table of the file's start. With start, keeps the
// file's first bytes there, and stops as they show the file is no text: a
// video dropped by mistake is refused at once, however long.
TFileStatus ScanFile(const std::string& fileName, TSourceScan& scan, TDataStart* start = nullptr)
{
    TFileReader file(fileName);
    if (file.Status() != fsOpened)
        return file.Status();
    StartScan(scan);
    TSourceDecoder decoder;
    StartDecoding(decoder);
    char chunk[1 << 16];
    bool more = true;
    while (more) {
        size_t count = file.Read(chunk, sizeof chunk);
        if (start != nullptr && start->Bytes.empty())
            start->Bytes.assign(chunk, std::min(count, size_t(DecisionBytes)));
        more = DecodeBytes(decoder, scan, chunk, count) && count == sizeof chunk;
        if (start != nullptr && start->Encoding == enUndecided && decoder.Encoding != enUndecided) {
            start->Encoding = decoder.Encoding;
            more = more && !IsBinary(*start);
        }
    }
    if (file.Status() != fsOpened)
        return file.Status();
    FinishDecoding(decoder, scan);
    if (start != nullptr)
        start->Encoding = decoder.Encoding;
    return fsOpened;
}

}  // namespace

std::string SourceFileName()
{
    std::string name = Application->ExeName();
    // Without the executable's path there is nothing beside it to read.
    if (name.empty())
        return name;
    return ChangeFileExt(name, ".txt");
}

bool ReadSourceFile(const std::string& fileName)
{
    ResetShop();
    TSourceScan scan;
    TFileStatus status = ScanFile(fileName, scan);
    if (status != fsOpened) {
        ShowDataError(status == fsNoAccess ? FileNoAccess : FileNotFound);
        return false;
    }
    // Loaded before the error check, so a refused table still leaves in the parts what was scanned
    // of it.
    LoadSourceTable(scan.Table);
    if (scan.Error != seNone) {
        ShowDataError(MessageOf(scan.Error));
        return false;
    }
    return true;
}

// Data given in its place is taken or refused as data given later is: no
// chart comes of a picture dropped after a box.
bool ReadSourceData()
{
    std::string fileName = SourceFileName();
    return IsGivenFile(fileName) ? ReplaceGivenFile(fileName) : ReadSourceFile(fileName);
}

bool ReplaceSourceData(std::string_view bytes)
{
    TSourceScan scan = ScanSource(bytes);
    if (scan.Error != seNone) {
        ShowDataError(MessageOf(scan.Error));
        return false;
    }
    Replace(scan.Table);
    return true;
}

bool ReplaceGivenData(std::string_view bytes)
{
    TDataStart start{std::string(bytes.substr(0, DecisionBytes))};
    TSourceScan scan = ScanSource(bytes, &start.Encoding);
    return ReplaceGiven(scan, start);
}

bool ReplaceGivenFile(const std::string& fileName)
{
    if (DirectoryExists(fileName)) {
        ShowDataError(IsFolder);
        return false;
    }
    TSourceScan scan;
    TDataStart start;
    TFileStatus status = ScanFile(fileName, scan, &start);
    if (status != fsOpened) {
        ShowDataError(status == fsNoAccess ? FileNoAccess : FileNotFound);
        return false;
    }
    return ReplaceGiven(scan, start);
}
