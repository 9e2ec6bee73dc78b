#include "Host/HeadlessHost.h"

#include "Host/PhoneRequests.h"
#include "UIKit/UIKeyInput.h"
#include "UIKit/UIWindow.h"

#include <array>

HeadlessHost::HeadlessHost(std::string screenshotDir)
    : screenshotDir_(std::move(screenshotDir))
{
}

HeadlessHost::~HeadlessHost()
{
    if (launched_) {
        UIApplication::sharedApplication().setURLHandler(nullptr);
    }
}

void HeadlessHost::launch()
{
    UIApplication& application = UIApplication::sharedApplication();
    application.setURLHandler(recordOpenedURL);
    launched_ = true;
    application.finishLaunching();
    application.becomeActive();
}

const Surface& HeadlessHost::render()
{
    renderer_.render();
    return renderer_.surface();
}

bool HeadlessHost::saveScreenshot(const std::string& name)
{
    const std::string folder = screenshotDir_.empty() ? "." : screenshotDir_;
    return render().writePng(folder + "/" + name + ".png");
}

void HeadlessHost::send(Point point, int finger, UITouchPhase phase)
{
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    if (window == nullptr) {
        return;
    }
    const UIWindow::Finger report{finger, point, phase};
    window->sendTouches({&report, 1});
}

void HeadlessHost::touchDown(Point point, int finger)
{
    send(point, finger, UITouchPhase::Began);
}

void HeadlessHost::touchMove(Point point, int finger)
{
    send(point, finger, UITouchPhase::Moved);
}

void HeadlessHost::touchUp(Point point, int finger)
{
    send(point, finger, UITouchPhase::Ended);
}

void HeadlessHost::tap(Point point)
{
    touchDown(point);
    touchUp(point);
}

void HeadlessHost::drag(Point from, Point to, int steps)
{
    touchDown(from);
    for (int step = 1; step <= steps; ++step) {
        const double t = double(step) / steps;
        touchMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    touchUp(to);
}

namespace {

UIKeyInput* keyInput()
{
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    return window != nullptr ? dynamic_cast<UIKeyInput*>(window->firstResponder()) : nullptr;
}

}  // namespace

void HeadlessHost::typeText(const std::string& text)
{
    for (size_t at = 0; at < text.size();) {
        size_t next = at + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
            ++next;
        }
        // Looked up again for each character: return may move the focus to another field.
        if (UIKeyInput* input = keyInput()) {
            input->insertText(text.substr(at, next - at));
        }
        at = next;
    }
}

void HeadlessHost::pressDelete()
{
    if (UIKeyInput* input = keyInput()) {
        input->deleteBackward();
    }
}

void HeadlessHost::sendPair(Point center, double distance, UITouchPhase phase)
{
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    if (window == nullptr) {
        return;
    }
    const std::array<UIWindow::Finger, 2> fingers = {
        UIWindow::Finger{0, {center.x - distance / 2, center.y}, phase},
        UIWindow::Finger{1, {center.x + distance / 2, center.y}, phase},
    };
    window->sendTouches(fingers);
}

void HeadlessHost::pinch(Point center, double fromDistance, double toDistance, int steps)
{
    sendPair(center, fromDistance, UITouchPhase::Began);
    for (int step = 1; step <= steps; ++step) {
        sendPair(
            center, fromDistance + (toDistance - fromDistance) * step / steps, UITouchPhase::Moved);
    }
    sendPair(center, toDistance, UITouchPhase::Ended);
}

bool HeadlessHost::rotate(UIInterfaceOrientation orientation)
{
    return UIApplication::sharedApplication().deviceDidRotate(orientation);
}

void HeadlessHost::becomeActive()
{
    UIApplication::sharedApplication().becomeActive();
}

void HeadlessHost::resignActive()
{
    UIApplication::sharedApplication().resignActive();
}

void HeadlessHost::enterBackground()
{
    UIApplication::sharedApplication().enterBackground();
}

void HeadlessHost::enterForeground()
{
    UIApplication::sharedApplication().enterForeground();
}

void HeadlessHost::receiveMemoryWarning()
{
    UIApplication::sharedApplication().receiveMemoryWarning();
}

void HeadlessHost::terminate()
{
    UIApplication::sharedApplication().terminate();
}
