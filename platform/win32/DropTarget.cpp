#include "platform/win32/DropTarget.h"

#include <ole2.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "platform/win32/WideText.h"

namespace {

FORMATETC FormatOf(CLIPFORMAT format) { return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// What a drop brings, the first that it has: files, or else text.
constexpr CLIPFORMAT DroppedFormats[] = {CF_HDROP, CF_UNICODETEXT, CF_TEXT};

bool OffersAny(IDataObject* data)
{
    return std::ranges::any_of(DroppedFormats, [data](CLIPFORMAT format) {
        FORMATETC wanted = FormatOf(format);
        return data->QueryGetData(&wanted) == S_OK;
    });
}

// Nothing when the drop brings none of them.
bool ReadDropped(IDataObject* data, TDropped& dropped)
{
    for (CLIPFORMAT format : DroppedFormats) {
        FORMATETC wanted = FormatOf(format);
        STGMEDIUM medium{};
        if (data->GetData(&wanted, &medium) != S_OK)
            continue;
        bool read = false;
        if (void* bytes = GlobalLock(medium.hGlobal)) {
            size_t size = GlobalSize(medium.hGlobal);
            if (format == CF_HDROP) {
                dropped.FileNames = FileNamesOf(static_cast<HDROP>(medium.hGlobal));
            } else if (format == CF_UNICODETEXT) {
                const auto* text = static_cast<const wchar_t*>(bytes);
                std::wstring copy(text, wcsnlen(text, size / sizeof(wchar_t)));
                dropped.Text = Narrow(copy);
            } else {
                const auto* text = static_cast<const char*>(bytes);
                dropped.Text.assign(text, strnlen(text, size));
            }
            read = format != CF_HDROP || !dropped.FileNames.empty();
            GlobalUnlock(medium.hGlobal);
        }
        ReleaseStgMedium(&medium);
        if (read)
            return true;
    }
    return false;
}

class TDropTarget final : public IDropTarget {
public:
    explicit TDropTarget(HWND window) : window_(window) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (id == IID_IUnknown || id == IID_IDropTarget) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return ULONG(left);
    }

    // Not while a box has the window disabled: the drop would open a box
    // above it.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        takes_ = IsWindowEnabled(window_) && OffersAny(data);
        *effect = takes_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        *effect = takes_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        auto* dropped = new TDropped;
        if (!takes_ || !ReadDropped(data, *dropped) ||
            !PostMessageW(window_, DroppedMessage(), 0, reinterpret_cast<LPARAM>(dropped))) {
            delete dropped;
            *effect = DROPEFFECT_NONE;
            return S_OK;
        }
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }

private:
    HWND window_;
    LONG references_ = 1;
    bool takes_ = false;
};

}  // namespace

UINT DroppedMessage()
{
    static const UINT message = RegisterWindowMessageW(L"Quorindel.Dropped");
    return message;
}

bool RegisterDropTarget(HWND window)
{
    static const bool oleStarted = SUCCEEDED(OleInitialize(nullptr));
    if (!oleStarted)
        return false;
    auto* target = new TDropTarget(window);
    bool registered = SUCCEEDED(RegisterDragDrop(window, target));
    target->Release();  // OLE holds it while the window is registered
    return registered;
}

void RevokeDropTarget(HWND window) { RevokeDragDrop(window); }

std::vector<std::string> FileNamesOf(HDROP drop)
{
    std::vector<std::string> names;
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(length);
        names.push_back(Narrow(name));
    }
    return names;
}
