// While a shared-memory segment is attached, the server's refusal of it is
// noted and goes no further; every other X error reaches the handler that
// was there, which is back once the attaching is over.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/shm.h>
#include <X11/extensions/shmproto.h>

#include "platform/fltk/ShmAttachErrors.h"

namespace {

int heard = 0;

int Hear(Display*, XErrorEvent*)
{
    ++heard;
    return 0;
}

// The handler Xlib calls now.
XErrorHandler Installed()
{
    XErrorHandler handler = XSetErrorHandler(nullptr);
    XSetErrorHandler(handler);
    return handler;
}

constexpr int ShmOpcode = 130;
constexpr unsigned char ShmFirstError = 150;

TEST(ShmAttachErrorsTest, NotesTheRefusalAlonePassingEveryOtherErrorOn)
{
    struct {
        const char* What;
        unsigned char Code, Request, Minor;
        bool Refusal;
    } const cases[] = {
        {"the segment refused", BadAccess, ShmOpcode, X_ShmAttach, true},
        {"the probe's picture refused", BadAccess, ShmOpcode, X_ShmPutImage, true},
        {"another error of the attach", BadValue, ShmOpcode, X_ShmAttach, false},
        {"the extension's own error", ShmFirstError + BadShmSeg, ShmOpcode, X_ShmPutImage, false},
        {"BadAccess to a core request", BadAccess, X_CreatePixmap, 0, false},
        {"BadAccess to another extension", BadAccess, ShmOpcode + 1, X_ShmAttach, false},
    };
    XErrorHandler before = XSetErrorHandler(Hear);
    for (const auto& c : cases) {
        heard = 0;
        {
            TShmAttachErrors errors(ShmOpcode);
            EXPECT_FALSE(errors.Refused()) << c.What;
            XErrorEvent error{};
            error.type = 0;
            error.error_code = c.Code;
            error.request_code = c.Request;
            error.minor_code = c.Minor;
            Installed()(nullptr, &error);
            EXPECT_EQ(errors.Refused(), c.Refusal) << c.What;
            EXPECT_EQ(heard, c.Refusal ? 0 : 1) << c.What;
            // A refusal noted stops nothing else from going on.
            error.error_code = BadMatch;
            Installed()(nullptr, &error);
            EXPECT_EQ(heard, c.Refusal ? 1 : 2) << c.What;
            EXPECT_EQ(errors.Refused(), c.Refusal) << c.What;
        }
        ASSERT_EQ(Installed(), &Hear) << c.What << ": the handler that was there is not back";
    }
    XSetErrorHandler(before);
}

}  // namespace
