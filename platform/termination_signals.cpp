#include "platform/termination_signals.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <csignal>
#include <windows.h>

// There the console's events (Ctrl+C, its window closed, the user's logout or the machine's shutdown)
// come in a thread of the system's; the window session's end comes as a message to the windows.

namespace {

QPointer<TerminationSignals> instance;
HANDLE programEnded = nullptr; // set when the object goes: the console's handler may return

void deliver(int signalNumber) {
    QMetaObject::invokeMethod(
        instance.data(), [signalNumber] { TerminationSignals::deliverForWindows(signalNumber); },
        Qt::QueuedConnection);
}

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (!instance)
        return FALSE;
    const bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    deliver(interrupt ? SIGINT : SIGTERM);
    // The system ends the process once this returns from a closing event: it waits here, within the
    // few seconds the system gives, for the windows and the connection to close.
    if (!interrupt && programEnded)
        WaitForSingleObject(programEnded, 4500);
    return TRUE;
}

// WM_ENDSESSION: the process is ended as soon as the message is answered, so the program's end runs
// inside it.
class SessionEndFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG" || !instance)
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_ENDSESSION && msg->wParam) {
            TerminationSignals::deliverForWindows(SIGTERM);
            emit instance->sessionEnding();
        }
        return false;
    }
};
SessionEndFilter sessionEndFilter;

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    instance = this;
    programEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    QCoreApplication::instance()->installNativeEventFilter(&sessionEndFilter);
    reclaim();
}

void TerminationSignals::reclaim() {
    // The last handler installed is called first; one that answers TRUE ends the search.
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

TerminationSignals::~TerminationSignals() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(&sessionEndFilter);
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    instance = nullptr;
    if (programEnded)
        SetEvent(programEnded);
}

void TerminationSignals::deliverForWindows(int signalNumber) {
    if (!instance || instance->requested_)
        return;
    instance->requested_ = true;
    emit instance->received(signalNumber);
}

#else
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int pipeEnds[2] = {-1, -1};

extern "C" void onTerminationSignal(int signalNumber) {
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

void install(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0)
        return;
    ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    reclaim();
}

void TerminationSignals::reclaim() {
    if (pipeEnds[1] < 0)
        return;
    install(SIGTERM, onTerminationSignal);
    install(SIGINT, onTerminationSignal);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_)
        return;
    install(SIGTERM, SIG_DFL);
    install(SIGINT, SIG_DFL);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::readPipe() {
    unsigned char byte = 0;
    if (::read(pipeEnds[0], &byte, 1) != 1)
        return;
    requested_ = true;
    emit received(byte);
}

#endif

void TerminationSignals::quitApplication() {
    // Every loop, nested ones included, returns; a modal window opened after this returns at once.
    QCoreApplication::exit(0);
}
