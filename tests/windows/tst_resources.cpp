// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Windows executable carries for the system: the icon, the manifest
// and the version information, read back from the built program with the
// system's own resource functions.

#include <QtTest>

#include "windows_api.h"

#include <vector>

namespace {

// Native separators are used because the Win32 calls take backslash paths. The QString is static
// so its UTF-16 buffer stays alive for the pointer returned on every call.
const wchar_t *Program() {
    static const QString path = QDir::toNativeSeparators(QStringLiteral(PROGRAM));
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

#pragma pack(push, 2)
// The 2-byte packing matches the stored icon group layout. With natural alignment each entry would
// pad from 14 to 16 bytes, and the entries in IconGroup would start at offset 8 instead of 6, so
// every field read after the header would shift.
struct GroupEntry { // GRPICONDIRENTRY
    BYTE width, height, colours, reserved;
    WORD planes, bitsPerPixel;
    DWORD bytes;
    WORD id;
};
// The entries array is declared with one element but holds count entries. Later entries are read
// past it, inside the resource buffer.
struct IconGroup { // GRPICONDIR
    WORD reserved, type, count;
    GroupEntry entries[1];
};
#pragma pack(pop)

// An absent resource yields an empty array, so the callers' size and contains checks fail instead
// of dereferencing null. The bytes are copied out of the loaded module.
QByteArray resource(HMODULE m, const wchar_t *name, const wchar_t *type) {
    HRSRC r = FindResourceW(m, name, type);
    if (!r)
        return {};
    HGLOBAL g = LoadResource(m, r);
    return QByteArray(static_cast<const char *>(LockResource(g)), qsizetype(SizeofResource(m, r)));
}

// The string table is looked up under one fixed language and code page key, which must agree with
// the Translation pair checked in theVersionIsThePrograms. A failed lookup returns a readable
// marker, so QCOMPARE prints a clear mismatch.
QString versionText(const std::vector<char> &info, const QString &field) {
    void *value = nullptr;
    UINT size = 0;
    const QString path = QStringLiteral("\\StringFileInfo\\081604E4\\") + field;
    if (!VerQueryValueW(info.data(), reinterpret_cast<const wchar_t *>(path.utf16()), &value,
                        &size))
        return QStringLiteral("(missing)");
    return QString::fromWCharArray(static_cast<const wchar_t *>(value));
}

} // namespace

class TstResources : public QObject {
    Q_OBJECT

    HMODULE program_ = nullptr;

private Q_SLOTS:
    // Loading as a data file and image resource maps the resources without running the program or
    // resolving its imports. Every test reads from program_.
    void initTestCase() {
        program_ = LoadLibraryExW(Program(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        QVERIFY2(program_, qPrintable(QStringLiteral("cannot open %1").arg(PROGRAM)));
    }
    void cleanupTestCase() { FreeLibrary(program_); }

    void theIconHasSixSizesInFullColour() {
        const QByteArray group = resource(program_, L"MAINICON", RT_GROUP_ICON);
        QVERIFY(group.size() >= int(sizeof(IconGroup)));
        const auto *g = reinterpret_cast<const IconGroup *>(group.constData());
        QList<int> sides;
        for (int i = 0; i < g->count; ++i) {
            const GroupEntry &e = g->entries[i];
            // In the icon directory a width byte of 0 stands for 256 pixels, because 256 does not
            // fit in a byte.
            sides << (e.width ? e.width : 256);
            QCOMPARE(e.bitsPerPixel, WORD(32));
            // Each image is there, as a bitmap (not PNG-compressed).
            const QByteArray picture = resource(program_, MAKEINTRESOURCEW(e.id), RT_ICON);
            // The size recorded in the group entry must equal the size of the RT_ICON resource
            // that its id points to.
            QCOMPARE(qsizetype(e.bytes), picture.size());
            QVERIFY(!picture.startsWith("\x89PNG"));
        }
        // The directory order is not fixed, so the sides are sorted before comparing.
        std::sort(sides.begin(), sides.end());
        QCOMPARE(sides, (QList<int>{16, 32, 48, 64, 128, 256}));
    }

    // The awareness Qt asks for at start, so the two agree: Qt scales the windows itself.
    void theManifestAsksForThemedControlsAsTheInvokerAwareOfEachScreensScale() {
        // The checks below are exact substrings, so attribute order, spacing and quoting in the
        // manifest all matter.
        const QByteArray manifest = resource(program_, MAKEINTRESOURCEW(1), RT_MANIFEST);
        QVERIFY(
            manifest.contains("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
        QVERIFY(manifest.contains("level=\"asInvoker\" uiAccess=\"false\""));
        QVERIFY(manifest.contains(">true/pm</dpiAware>"));
        QVERIFY(manifest.contains(">PerMonitorV2, PerMonitor</dpiAwareness>"));
        // The manifest must carry no supportedOS compatibility entries.
        QVERIFY(!manifest.contains("supportedOS"));
    }

    void theVersionIsThePrograms() {
        DWORD nothing = 0;
        const DWORD size = GetFileVersionInfoSizeW(Program(), &nothing);
        QVERIFY(size > 0);
        std::vector<char> info(size);
        QVERIFY(GetFileVersionInfoW(Program(), 0, size, info.data()));

        VS_FIXEDFILEINFO *fixedInfo = nullptr;
        UINT n = 0;
        QVERIFY(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixedInfo), &n));
        const QString version = QStringLiteral("%1.%2.%3.%4")
                                    .arg(HIWORD(fixedInfo->dwFileVersionMS))
                                    .arg(LOWORD(fixedInfo->dwFileVersionMS))
                                    .arg(HIWORD(fixedInfo->dwFileVersionLS))
                                    .arg(LOWORD(fixedInfo->dwFileVersionLS));
        // VERSION supplies the first parts, and the fourth part is expected to be zero.
        const QString expected = QStringLiteral(VERSION ".0");
        QCOMPARE(version, expected);
        QCOMPARE(fixedInfo->dwProductVersionMS, fixedInfo->dwFileVersionMS);
        QCOMPARE(fixedInfo->dwProductVersionLS, fixedInfo->dwFileVersionLS);

        WORD *translation = nullptr;
        // Translation holds WORD pairs: the language first, then the code page.
        QVERIFY(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void **>(&translation), &n));
        QCOMPARE(translation[0], WORD(0x0816)); // Portuguese (Portugal)
        QCOMPARE(translation[1], WORD(1252));
        QCOMPARE(versionText(info, QStringLiteral("ProductName")),
                 QStringLiteral("Morvik Vexilaris 2"));
        QCOMPARE(versionText(info, QStringLiteral("FileDescription")),
                 QStringLiteral("Morvik Vexilaris 2"));
        QCOMPARE(versionText(info, QStringLiteral("FileVersion")), expected);
        QCOMPARE(versionText(info, QStringLiteral("ProductVersion")), expected);
    }
};

QTEST_GUILESS_MAIN(TstResources)
#include "tst_resources.moc"
