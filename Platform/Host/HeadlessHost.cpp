/*
 * Drives the application with no display, turning each call into an event and drawing only when a
 * picture is asked for. Touches and gestures go through Fingers, while typing and the
 * application's state changes call their target directly and then end a run loop turn here. Call
 * launch first, since it installs the handler for opened addresses and brings the application up;
 * the destructor takes that handler out again.
 */
#include "Host/HeadlessHost.h"

#include "Host/Fingers.h"
#include "Foundation/RunLoop.h"
#include "Host/PhoneRequests.h"
#include "UIKit/UIKeyInput.h"
#include "UIKit/UIWindow.h"

HeadlessHost::HeadlessHost(std::string screenshotDir)
    : screenshotDir_(std::move(screenshotDir))
{
}

HeadlessHost::~HeadlessHost()
{
    // The URL handler is shared by the whole application, so a host that never launched leaves
    // alone whatever another has installed.
    if (launched_) {
        UIApplication::sharedApplication().setURLHandler(nullptr);
    }
}

void HeadlessHost::launch()
{
    UIApplication& application = UIApplication::sharedApplication();
    // The handler goes in before launching, so an address opened during finishLaunching is already
    // recorded.
    application.setURLHandler(recordOpenedURL);
    launched_ = true;
    application.finishLaunching();
    application.becomeActive();
    RunLoop::main().endTurn();
}

const Surface& HeadlessHost::render()
{
    // The result is ignored: when nothing changed, nothing is painted and the surface still holds
    // the last picture.
    renderer_.render();
    return renderer_.surface();
}

bool HeadlessHost::saveScreenshot(const std::string& name)
{
    // An empty folder means the working directory, so the name "home" gives "./home.png".
    const std::string folder = screenshotDir_.empty() ? "." : screenshotDir_;
    return render().writePng(folder + "/" + name + ".png");
}

void HeadlessHost::touchDown(Point point, int finger)
{
    Fingers::send(point, finger, UITouchPhase::Began);
}

void HeadlessHost::touchMove(Point point, int finger)
{
    Fingers::send(point, finger, UITouchPhase::Moved);
}

void HeadlessHost::touchUp(Point point, int finger)
{
    Fingers::send(point, finger, UITouchPhase::Ended);
}

void HeadlessHost::tap(Point point, int finger)
{
    touchDown(point, finger);
    touchUp(point, finger);
}

void HeadlessHost::drag(Point from, Point to, int steps)
{
    Fingers::drag(from, to, steps);
}

namespace {

// Each event the host delivers is a turn of the run loop of its own.
void endTurn()
{
    RunLoop::main().endTurn();
}

// Null when there is no key window, when nothing has the focus or when the first responder takes
// no text; dynamic_cast passes a null responder through as null.
UIKeyInput* keyInput()
{
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    return window != nullptr ? dynamic_cast<UIKeyInput*>(window->firstResponder()) : nullptr;
}

}  // namespace

void HeadlessHost::typeText(const std::string& text)
{
    // Splits the text at UTF-8 character boundaries: bytes of the form 10xxxxxx continue the
    // character before them. For the bytes C3 A9, next starts at 1, A9 & C0 is 80, so next becomes
    // 2 and both bytes are inserted together. Each round takes at least one byte, so malformed
    // text still comes to an end.
    for (size_t at = 0; at < text.size();) {
        size_t next = at + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
            ++next;
        }
        // Looked up again for each character: return may move the focus to another field.
        if (UIKeyInput* input = keyInput()) {
            input->insertText(text.substr(at, next - at));
        }
        endTurn();
        at = next;
    }
}

void HeadlessHost::pressDelete()
{
    if (UIKeyInput* input = keyInput()) {
        input->deleteBackward();
    }
    endTurn();
}

void HeadlessHost::pinch(Point center, double fromDistance, double toDistance, int steps)
{
    Fingers::pinch(center, fromDistance, toDistance, steps);
}

bool HeadlessHost::rotate(UIInterfaceOrientation orientation)
{
    // The answer is kept until the turn has ended, which happens whether or not the screen turned.
    const bool turned = UIApplication::sharedApplication().deviceDidRotate(orientation);
    endTurn();
    return turned;
}

void HeadlessHost::becomeActive()
{
    UIApplication::sharedApplication().becomeActive();
    endTurn();
}

void HeadlessHost::resignActive()
{
    UIApplication::sharedApplication().resignActive();
    endTurn();
}

void HeadlessHost::enterBackground()
{
    UIApplication::sharedApplication().enterBackground();
    endTurn();
}

void HeadlessHost::enterForeground()
{
    UIApplication::sharedApplication().enterForeground();
    endTurn();
}

void HeadlessHost::receiveMemoryWarning()
{
    UIApplication::sharedApplication().receiveMemoryWarning();
    endTurn();
}

void HeadlessHost::terminate()
{
    UIApplication::sharedApplication().terminate();
    endTurn();
}
