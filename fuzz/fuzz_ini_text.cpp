// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as an INI file: the store's own reading of it agrees with
// QSettings on every plain top-level value, as the number it holds or as no
// number at all, and setting one value changes that value alone, as QSettings
// reads the edited file.

#include "ini_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

QTemporaryDir *folder = nullptr;

[[noreturn]] void fail(const char *why, const QString &detail = QString()) {
    // A NUL would end the line early.
    std::fprintf(stderr, "%s %s\n", why,
                 qPrintable(QString(detail).replace(QChar(0), QStringLiteral("\\0"))));
    std::abort();
}

// What QSettings holds at the top level of the file, read from a file name
// never used before, so its per-process cache has nothing to give back.
QVariantMap readWithQSettings(const QByteArray &bytes) {
    static unsigned counter = 0;
    const QString name = folder->filePath(QStringLiteral("f%1.ini").arg(++counter));
    {
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly))
            fail("cannot write the fuzz file");
        f.write(bytes);
    }
    QVariantMap values;
    {
        const QSettings s(name, QSettings::IniFormat);
        for (const QString &key : s.childKeys()) {
            if (!key.isEmpty()) // a name QSettings cannot look up
                values.insert(key, s.value(key));
        }
    }
    QFile::remove(name);
    return values;
}

// The name of a plain key, as this program stores them: QSettings reads it
// as written.
bool plainKey(const QString &key) {
    for (const QChar c : key) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-' && c != u'.')
            return false;
    }
    return !key.isEmpty();
}

// Whether some line writes its name with a %-escape, which QSettings decodes
// and the store, which writes plain names only, keeps as written: such a name
// may read as another in QSettings ("%32" as "2"), so the names of that file
// are not compared. A '%' anywhere before a line's first '=' counts.
bool escapesAName(const QByteArray &bytes) {
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == '\n' || bytes[i] == '\r') {
            const QByteArrayView line = QByteArrayView(bytes).sliced(lineStart, i - lineStart);
            const qsizetype equals = line.indexOf('=');
            if (line.first(equals < 0 ? line.size() : equals).contains('%'))
                return true;
            lineStart = i + 1;
        }
    }
    return false;
}

std::optional<qlonglong> number(const QString &text) {
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok, 10);
    return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

// The store takes a value for a number exactly where QSettings reads it as
// text that is one, and for the same number. (It keeps no other meaning of a
// value: QSettings' escapes of variants and lists are text to it, and no
// number.)
bool agrees(const std::optional<QString> &ours, const QVariant &theirs) {
    const std::optional<qlonglong> mine = ours ? number(*ours) : std::nullopt;
    if (theirs.typeId() == QMetaType::QString)
        return mine == number(theirs.toString());
    return !mine || theirs.typeId() != QMetaType::QStringList;
}

// The values by their names less leading blanks and byte-order marks.
// QSettings keeps such characters in the name on the file's first line (after
// its own mark) but skips them at the start of any later line: a section put
// before such a name changes how QSettings names it, though not one byte of
// it changes.
QVariantMap withoutLeadingMarks(const QVariantMap &values) {
    QVariantMap renamed;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QString name = it.key();
        while (!name.isEmpty() && (name.front().isSpace() || name.front() == QChar(0xfeff)))
            name.remove(0, 1);
        renamed.insert(name, it.value());
    }
    return renamed;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    static QCoreApplication app(*argc, *argv);
    const QString root =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    folder = new QTemporaryDir(root + QStringLiteral("/morvik-fuzz-ini-XXXXXX"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const mv::IniText text(bytes);
    if (escapesAName(bytes))
        return 0; // read for safety alone (the sanitizers watch it)
    const QVariantMap qt = readWithQSettings(bytes);
    for (auto it = qt.cbegin(); it != qt.cend(); ++it) {
        const std::optional<QString> ours = text.value(it.key());
        if (plainKey(it.key()) && !agrees(ours, it.value()))
            fail("a value reads otherwise than QSettings reads it:",
                 it.key() + QStringLiteral(": ours ") + ours.value_or(QStringLiteral("(none)")) +
                     QStringLiteral(", QSettings' ") + it.value().typeName() + QStringLiteral(" ") +
                     it.value().toStringList().join(u'|'));
    }

    const QString name = QStringLiteral("TotalRespostas");
    const auto stored = text.storedName(name);
    const QVariantMap qtLessMarks = withoutLeadingMarks(qt);
    // QSettings keeps a second byte-order mark in the first name; the store
    // reads a total written there all the same.
    if (stored && !qtLessMarks.contains(*stored))
        fail("a value QSettings does not see:", *stored);
    if (!stored && std::any_of(qt.keyBegin(), qt.keyEnd(), [&](const QString &k) {
            return k.compare(name, Qt::CaseInsensitive) == 0;
        }))
        fail("a value QSettings sees was missed");

    mv::IniText edited = text;
    const QString target = stored.value_or(name);
    if (!edited.set(target, -7))
        fail("cannot set the value");
    // QSettings reads a first line that begins with a second byte-order
    // mark, a blank, a control character or "=" otherwise than the same line
    // further down; a section put before it may rename what it holds (never a
    // total: those are found by the store itself, above). Other files keep
    // every other value as QSettings reads it.
    const QByteArrayView body = QByteArrayView(bytes).startsWith("\xef\xbb\xbf")
                                    ? QByteArrayView(bytes).sliced(3)
                                    : QByteArrayView(bytes);
    if (!body.isEmpty() && (static_cast<unsigned char>(body.front()) <= ' ' ||
                            body.front() == '=' || body.startsWith("\xef\xbb\xbf")))
        return 0;
    QVariantMap expected = qtLessMarks;
    // Two names that differ only in such leading characters become one here,
    // and which of their values it keeps says nothing of the edit.
    if (expected.size() != qt.size())
        return 0;
    expected.insert(target, QStringLiteral("-7"));
    const QVariantMap after = withoutLeadingMarks(readWithQSettings(edited.bytes()));
    if (after.keys() != expected.keys())
        fail("the edit changed which values the file holds");
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (after.value(it.key()) != it.value())
            fail("the edit changed another value:", it.key());
    }
    return 0;
}
