// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// What a Windows test script sees of the session it runs in, through the
// system's own functions, as the installer and the game see it:
//
//   session_probe runs PATH       exits 0 when a process of this session runs
//                                 the program PATH, or, for a PATH that ends
//                                 in "\*", a program in that folder or below
//                                 (compared as Windows does, whatever the
//                                 case); 1 when none does
//   session_probe texts TITLE     prints the texts of the visible windows
//                                 titled TITLE and of their controls, one a
//                                 line; exits 1 when there is no such window
//   session_probe press TITLE ID  presses the button ID of a window titled
//                                 TITLE, as a click on it does; exits 1 when
//                                 no such window has that button, enabled
//   session_probe settext TITLE ID TEXT
//                                 replaces the text of the control ID, at any
//                                 depth in a window titled TITLE, as typing
//                                 does: its window is told of the change;
//                                 exits 1 when there is no such control
//
// Text is printed in UTF-8. Exit status 2: bad arguments.

#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring &text) {
    if (text.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring windowText(HWND window) {
    // Asked by message, so the text of a control of another process comes too.
    const LRESULT n = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(size_t(n) + 1, L'\0');
    const LRESULT got = SendMessageW(window, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()));
    text.resize(size_t(got));
    return text;
}

// The full path of the program the process runs, or nothing when it cannot be
// looked at.
std::wstring imagePath(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return {};
    std::wstring path(32768, L'\0');
    DWORD size = DWORD(path.size());
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    if (!running || !QueryFullProcessImageNameW(process, 0, path.data(), &size))
        size = 0;
    CloseHandle(process);
    path.resize(size);
    return path;
}

// A path in the form Windows compares: long names.
std::wstring longPath(const std::wstring &path) {
    std::wstring out(32768, L'\0');
    const DWORD n = GetLongPathNameW(path.c_str(), out.data(), DWORD(out.size()));
    if (n == 0 || n >= out.size())
        return path;
    out.resize(n);
    return out;
}

bool sameText(const std::wstring &a, const std::wstring &b) {
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// Whether the program `path` is `wanted`, or, for a `wanted` that ends in "\*",
// is in that folder or below it; any case, as Windows compares paths.
bool matches(const std::wstring &path, const std::wstring &wanted) {
    const std::wstring program = longPath(path);
    if (wanted.size() >= 2 && wanted.compare(wanted.size() - 2, 2, L"\\*") == 0) {
        const std::wstring folder = longPath(wanted.substr(0, wanted.size() - 2)) + L"\\";
        return program.size() > folder.size() && sameText(program.substr(0, folder.size()), folder);
    }
    return sameText(program, longPath(wanted));
}

int runs(const std::wstring &program) {
    std::vector<DWORD> pids(4096);
    DWORD bytes = 0;
    while (EnumProcesses(pids.data(), DWORD(pids.size() * sizeof(DWORD)), &bytes) &&
           bytes == pids.size() * sizeof(DWORD))
        pids.resize(pids.size() * 2);
    pids.resize(bytes / sizeof(DWORD));
    for (DWORD pid : pids) {
        const std::wstring path = imagePath(pid);
        if (!path.empty() && matches(path, program))
            return 0;
    }
    return 1;
}

// A title less the spaces around it (some captions end with one).
std::wstring trimmed(const std::wstring &text) {
    const size_t first = text.find_first_not_of(L' ');
    return first == std::wstring::npos
               ? std::wstring()
               : text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// The visible top-level windows titled `title` (a dialog and the boxes it
// opens may share one), topmost first.
std::vector<HWND> windowsTitled(const std::wstring &title) {
    struct Search {
        const std::wstring *title;
        std::vector<HWND> found;
    } search{&title, {}};
    const std::wstring wanted = trimmed(title);
    search.title = &wanted;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            if (IsWindowVisible(window) && trimmed(windowText(window)) == *s->title)
                s->found.push_back(window);
            return TRUE;
        },
        LPARAM(&search));
    return search.found;
}

int texts(const std::wstring &title) {
    const std::vector<HWND> windows = windowsTitled(title);
    for (HWND window : windows) {
        std::printf("%s\n", utf8(windowText(window)).c_str());
        EnumChildWindows(
            window,
            [](HWND child, LPARAM) -> BOOL {
                if (IsWindowVisible(child)) {
                    const std::string text = utf8(windowText(child));
                    if (!text.empty())
                        std::printf("%s\n", text.c_str());
                }
                return TRUE;
            },
            0);
    }
    return windows.empty() ? 1 : 0;
}

int press(const std::wstring &title, int id) {
    for (HWND window : windowsTitled(title)) {
        const HWND button = GetDlgItem(window, id);
        if (!button || !IsWindowVisible(button) || !IsWindowEnabled(button))
            continue;
        // As a click does: the button tells its window it was clicked.
        return PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(button)) ? 0 : 1;
    }
    return 1;
}

// The visible control `id` among the descendants of `window` (a page of a
// wizard is a dialog inside the window), or none.
HWND controlAnyDepth(HWND window, int id) {
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            if (GetDlgCtrlID(child) == s->id && IsWindowVisible(child)) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&search));
    return search.found;
}

int setText(const std::wstring &title, int id, const std::wstring &text) {
    for (HWND window : windowsTitled(title)) {
        if (const HWND control = controlAnyDepth(window, id))
            // An edit control tells its window of a new text (EN_CHANGE) as it
            // does of typing.
            return SendMessageW(control, WM_SETTEXT, 0, LPARAM(text.c_str())) ? 0 : 1;
    }
    return 1;
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    const std::wstring what = argc > 1 ? argv[1] : L"";
    if (what == L"runs" && argc == 3)
        return runs(argv[2]);
    if (what == L"texts" && argc == 3)
        return texts(argv[2]);
    if (what == L"press" && argc == 4)
        return press(argv[2], _wtoi(argv[3]));
    if (what == L"settext" && argc == 5)
        return setText(argv[2], _wtoi(argv[3]), argv[4]);
    std::fprintf(stderr, "usage: session_probe runs PATH | texts TITLE | press TITLE ID | "
                         "settext TITLE ID TEXT\n");
    return 2;
}
