#include "platform/keyboard_layout.h"

#include "platform/language.h"

#include <QGuiApplication>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <windows.h>
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#define LEDGER_HAS_X11 1
#include <QtGui/qguiapplication_platform.h>
// X11 headers last: their macros (None, Bool, Status) would clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace keyboard_layout {

std::optional<Layout> forMarker(const QString& marker) {
    if (marker == language_option::kArabicWriting)
        return Layout::ArabicAlgeria;
    if (marker == language_option::kFrenchWriting)
        return Layout::FrenchFrance;
    return std::nullopt;
}

namespace {

QStringList xkbCodes(Layout layout) {
    return layout == Layout::ArabicAlgeria ? QStringList{QStringLiteral("ara"), QStringLiteral("ar")}
                                           : QStringList{QStringLiteral("fr")};
}

QString groupNamePrefix(Layout layout) {
    return layout == Layout::ArabicAlgeria ? QStringLiteral("Arabic") : QStringLiteral("French");
}

} // namespace

std::optional<int> xkbGroupOf(Layout layout, const QString& symbols, const QStringList& groupNames) {
    // Each layout part of the symbols reads "code", "code(variant)" or "code(variant):group".
    static const QRegularExpression part(QStringLiteral("^([a-z]+)(\\([^)]*\\))?(:(\\d+))?$"));
    const QStringList codes = xkbCodes(layout);
    int nextGroup = 0;
    const QStringList parts = symbols.split('+', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QRegularExpressionMatch m = part.match(parts[i]);
        // The first part is the keyboard model (pc, ...) and carries no group.
        if (!m.hasMatch() || (i == 0 && parts.size() > 1 && m.captured(1) == QLatin1String("pc")))
            continue;
        if (m.captured(1) == QLatin1String("inet") || m.captured(1) == QLatin1String("group") ||
            m.captured(1) == QLatin1String("compose") || m.captured(1) == QLatin1String("level3"))
            continue;
        const int group = m.captured(4).isEmpty() ? nextGroup : m.captured(4).toInt() - 1;
        nextGroup = group + 1;
        if (codes.contains(m.captured(1)))
            return group;
    }
    const QString prefix = groupNamePrefix(layout);
    for (int i = 0; i < groupNames.size(); ++i)
        if (groupNames[i].startsWith(prefix, Qt::CaseInsensitive))
            return i;
    return std::nullopt;
}

#ifdef LEDGER_HAS_X11
namespace {

QString atomName(Display* display, Atom atom) {
    if (atom == 0)
        return {};
    char* name = XGetAtomName(display, atom);
    if (!name)
        return {};
    const QString text = QString::fromLatin1(name);
    XFree(name);
    return text;
}

bool activateX11(Layout layout) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (!keyboard)
        return false;
    keyboard->dpy = display;
    QString symbols;
    QStringList groups;
    if (XkbGetNames(display, XkbSymbolsNameMask | XkbGroupNamesMask, keyboard) == Success &&
        keyboard->names) {
        symbols = atomName(display, keyboard->names->symbols);
        for (int i = 0; i < XkbNumKbdGroups; ++i)
            groups << atomName(display, keyboard->names->groups[i]);
    }
    XkbFreeKeyboard(keyboard, 0, True);
    const std::optional<int> group = xkbGroupOf(layout, symbols, groups);
    if (!group)
        return false;
    XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(*group));
    XFlush(display);
    return true;
}

} // namespace
#endif

bool activate(Layout layout) {
#ifdef Q_OS_WIN
    wchar_t identifier[KL_NAMELENGTH];
    swprintf(identifier, KL_NAMELENGTH, L"%08X", static_cast<unsigned>(layout));
    HKL handle = LoadKeyboardLayoutW(identifier, KLF_ACTIVATE);
    return handle && ActivateKeyboardLayout(handle, KLF_SETFORPROCESS);
#elif defined(LEDGER_HAS_X11)
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    return activateX11(layout);
#else
    Q_UNUSED(layout);
    return false;
#endif
}

void activateForMarker(const QString& marker) {
    if (const std::optional<Layout> layout = forMarker(marker))
        activate(*layout);
}

} // namespace keyboard_layout
