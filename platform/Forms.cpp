#include "platform/Forms.h"

#include <algorithm>

#include "platform/Backend.h"
#include "platform/SysUtils.h"

TShownArea TBackend::ShownArea(TForm& form) { return {form.ClientWidth(), form.ClientHeight(), 1}; }

static TApplication TheApplication;
TApplication* Application = &TheApplication;

TForm::TForm(TApplication* owner) : owner_(owner)
{
    if (owner_ != nullptr && owner_->firstForm_ == nullptr)
        owner_->firstForm_ = this;
}

TForm::~TForm()
{
    // Also runs when a derived form's constructor throws, so a failed first form leaves no
    // dangling pointer and the next one can take its place.
    if (owner_ != nullptr && owner_->firstForm_ == this)
        owner_->firstForm_ = nullptr;
}

void TForm::AlignControls()
{
    for (auto& control : controls_)
        if (control->Align == alClient)
            control->SetBounds(0, 0, ClientWidth(), ClientHeight());
}

void TForm::DispatchResize(int clientWidth, int clientHeight)
{
    // The size goes first: AlignControls reads it, and OnResize then finds the controls already at
    // their new bounds.
    SetClientSize(clientWidth, clientHeight);
    AlignControls();
    try {
        if (OnResize)
            OnResize(this);
    } catch (const std::exception& e) {
        owner_->PostException(e);
    }
    Backend().Invalidate(*this);
}

bool TForm::DispatchClose()
{
    // Without a handler, or with one that leaves the action alone, the close goes ahead.
    TCloseAction action = caHide;
    try {
        if (OnClose)
            OnClose(this, action);
    } catch (const std::exception& e) {
        owner_->ShowException(e);
        return false;
    }
    if (action == caNone)
        return false;
    // Whatever the action, short of caNone, closing the main form ends the application.
    if (owner_->MainForm() == this)
        owner_->Terminate();
    return true;
}

// A command's handler: an exception it raises is shown at once, as a
// click's is, and the form is shown again, whatever the handler drew.
template <class THandler>
bool TForm::DispatchCommand(const THandler& handler)
{
    bool handled = false;
    try {
        handled = handler();
    } catch (const std::exception& e) {
        (owner_ != nullptr ? owner_ : Application)->ShowException(e);
        handled = true;
    }
    if (handled)
        Backend().Invalidate(*this);
    return handled;
}

void TForm::DispatchMenuClick(TMenuItem& item)
{
    DispatchCommand([&] {
        item.Click();
        return true;
    });
}

bool TForm::DispatchShortCut(TShortCut shortCut)
{
    return DispatchCommand([&] { return PopupMenu != nullptr && PopupMenu->IsShortCut(shortCut); });
}

void TForm::DispatchDropFiles(const std::vector<std::string>& fileNames)
{
    DispatchCommand([&] {
        if (OnDropFiles && !fileNames.empty())
            OnDropFiles(this, fileNames);
        return true;
    });
}

void TForm::DispatchDropText(const std::string& text)
{
    DispatchCommand([&] {
        if (OnDropText)
            OnDropText(this, text);
        return true;
    });
}

void TApplication::Initialize() { Backend().Open(); }

void TApplication::Run()
{
    // Terminate may have come before Run; the loop then never starts.
    if (mainForm_ != nullptr && !terminated_)
        Backend().Run(*mainForm_);
}

void TApplication::Terminate()
{
    terminated_ = true;
    Backend().Quit();
}

namespace {

std::string ExceptionText(const std::exception& e)
{
    // The library's own text for it is English, and says nothing to the user.
    bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
    return outOfMemory ? "Недостаточно памяти" : e.what();
}

}  // namespace

void TApplication::ShowException(const std::exception& e)
{
    MessageBox(ExceptionText(e), Title, MB_OK | MB_ICONSTOP);
}

void TApplication::PostException(const std::exception& e)
{
    // A failure on every step of a drag is one box: it is shown again only
    // once that box is closed and the form is drawn anew.
    std::string text = ExceptionText(e);
    bool waiting = std::find(postedExceptions_.begin(), postedExceptions_.end(), text) != postedExceptions_.end();
    if (waiting || text == openPosted_)
        return;
    postedExceptions_.push_back(std::move(text));
    Backend().ShowPostedExceptionsLater();
}

void TApplication::ShowPostedExceptions()
{
    // The loop of a box already on screen may call again: that box's own
    // turn shows the rest once it is closed.
    if (showingPosted_)
        return;
    showingPosted_ = true;
    while (!postedExceptions_.empty()) {
        std::string text = std::move(postedExceptions_.front());
        postedExceptions_.pop_front();
        openPosted_ = text;
        MessageBox(text, Title, MB_OK | MB_ICONSTOP);
        openPosted_.clear();
    }
    showingPosted_ = false;
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    return Backend().MessageBox(text, caption, flags);
}

std::string TApplication::ExeName() const { return ExecutableName(); }
