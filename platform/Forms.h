// The application object and the form: the frame every program window and
// every modal box of this library goes through.
#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"

// Message box flags and results, with the values of the system they stand for.
constexpr int MB_OK = 0x00;
constexpr int MB_ICONSTOP = 0x10;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONMASK = 0xF0;
constexpr int IDOK = 1;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
// Files dropped on a form, their names UTF-8, and text dropped on it.
using TDropFilesEvent = std::function<void(TObject* Sender, const std::vector<std::string>& FileNames)>;
using TDropTextEvent = std::function<void(TObject* Sender, const std::string& Text)>;

class TApplication;

// The picture of the application and its windows.
struct TIcon {
    int Width = 0;
    int Height = 0;
    std::vector<TColor> Pixels;  // rows top to bottom
};

class TForm : public TControl {
public:
    explicit TForm(TApplication* owner);
    ~TForm() override;

    // Width and Height are the window's outer size, its frame included; the
    // controls are laid out in the client area inside the frame.
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientSize(int width, int height)
    {
        clientWidth_ = width;
        clientHeight_ = height;
    }

    std::string Caption;
    TColor Color = clBtnFace;
    TFont Font;
    TNotifyEvent OnResize;
    TCloseEvent OnClose;
    // The menu a right click, the Menu key or Shift+F10 opens; its items'
    // shortcuts work while the form has the keyboard.
    TPopupMenu* PopupMenu = nullptr;
    // Without them the form takes no drop.
    TDropFilesEvent OnDropFiles;
    TDropTextEvent OnDropText;

    // Takes ownership of a control placed on the form and returns it.
    template <class TControlClass>
    TControlClass* InsertControl(std::unique_ptr<TControlClass> control)
    {
        TControlClass* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
    // Takes ownership of a component that is no control (a menu) and
    // returns it.
    template <class TComponentClass>
    TComponentClass* InsertComponent(std::unique_ptr<TComponentClass> component)
    {
        TComponentClass* raw = component.get();
        components_.push_back(std::move(component));
        return raw;
    }

    // The display's events. Each lays out the controls or asks OnClose as
    // the library does, and shows an exception a handler raises instead of
    // letting it escape into the event loop; a resize's from the loop, once
    // the display has handled the resize.
    void DispatchResize(int clientWidth, int clientHeight);
    // False when OnClose refused with caNone.
    bool DispatchClose();
    // The user's commands, each shown again afterwards: a menu item
    // chosen, a key that may be an item's shortcut (false when none takes
    // it), files or text dropped.
    void DispatchMenuClick(TMenuItem& item);
    bool DispatchShortCut(TShortCut shortCut);
    void DispatchDropFiles(const std::vector<std::string>& fileNames);
    void DispatchDropText(const std::string& text);

private:
    void AlignControls();
    template <class THandler>
    bool DispatchCommand(const THandler& handler);

    TApplication* owner_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<std::unique_ptr<TObject>> components_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
};

class TApplication : public TObject {
public:
    std::string Title;
    TIcon Icon;
    // The name the desktop knows the program's windows by: the class of
    // X11's WM_CLASS, which a menu entry's StartupWMClass names, and the
    // Windows window class.
    std::string WindowClass;

    // Connects to the display.
    void Initialize();

    // Creates a form as the library does: the reference names the instance
    // before its constructor runs and is cleared again if that throws; the
    // first form created becomes the main form.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference)
    {
        void* memory = ::operator new(sizeof(TFormClass));
        reference = static_cast<TFormClass*>(memory);
        try {
            new (memory) TFormClass(this);
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        forms_.emplace_back(reference);
        if (mainForm_ == nullptr)
            mainForm_ = reference;
    }

    TForm* MainForm() const { return mainForm_; }
    // The first form made for the application, from the start of its
    // construction: the main form to be. A display sizes everything to it,
    // also a box its constructor shows.
    TForm* FirstForm() const { return firstForm_; }

    // Shows the main form and runs the event loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The standard exception display: a stop box captioned with the Title,
    // with the exception's message, or "Недостаточно памяти" for running out
    // of memory.
    void ShowException(const std::exception& e);
    // An exception of a handler the display is inside of, shown as
    // ShowException does when the event loop next runs: a box opened within
    // the handling of a resize may get no input (under Wine). Not queued
    // while a box of the same text waits or is open.
    void PostException(const std::exception& e);
    // Shows each exception posted, in turn; the event loop calls it.
    void ShowPostedExceptions();
    int MessageBox(const std::string& text, const std::string& caption, int flags);
    // The full path of the running executable. Tests put an application
    // in a folder of their own by giving another.
    virtual std::string ExeName() const;

private:
    friend class TForm;

    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    TForm* firstForm_ = nullptr;
    bool terminated_ = false;
    std::deque<std::string> postedExceptions_;  // the boxes' texts
    bool showingPosted_ = false;
    std::string openPosted_;  // the text of the posted box on screen
};

extern TApplication* Application;
